// The artifact passives' table: one row for each of the three artifacts' passives
// (talents/passive_row.hpp), in the order of their icons. The scene builds each passive's icon and
// burst area from its row and lets its factory add the components; the two bursts are the types of
// the one pair of templates in talents/artifact_bursts.hpp, named below.
#pragma once

#include "talents/artifact_bursts.hpp"
#include "talents/passive_row.hpp"

namespace ck {

// The crystal arrow's factory (crystal_arrow.cpp).
void add_水晶箭(const PassiveParts& parts);

// What is wrong with the passives' table, one line for each row at fault naming it: a key without
// a factory, a key used twice, a burst without a radius. Empty when the table is sound.
std::string check_passives(std::span<const PassiveRow* const> rows);

namespace passives {

// Each row: {key, layers it fires at, damage factor by level, the hero's value its damage is a
// share of, 100 for a percentage or 1 for a multiple, its flag, its controller's place, its icon's
// colour, {burst sprite, colour, radius, seconds shown}, the crystal
// arrow's window in seconds, factory}.
// clang-format off
// Charges when the hero is hit; bursts for a percentage of his maximum health.
inline constexpr PassiveRow 血气爆炸{"血气爆炸", 25, kBloodBurstRatio, &人物属性::p_maxhp, 100,
    &TalentStaste::神器被动_血气爆炸, order::神器被动_血气爆炸_20,
    {0.85f, 0.2f, 0.2f, 1}, {"effect_blood_burst", {0.9f, 0.15f, 0.15f, 0.55f}, 4, 0.6f}, 0,
    &add_burst<血气爆炸>};
// Charges with every skill cast; bursts for a multiple of his maximum mana.
inline constexpr PassiveRow 魔力爆发{"魔力爆发", 10, kManaBurstRatio, &人物属性::p_maxmp, 1,
    &TalentStaste::神器被动_魔力爆发, order::神器被动_魔力爆发_21,
    {0.3f, 0.5f, 1, 1}, {"effect_mana_burst", {0.3f, 0.45f, 1, 0.55f}, 5, 0.6f}, 0,
    &add_burst<魔力爆发>};
// Charges with every shot; then for 3 seconds every shot adds a crystal arrow that strikes for a
// percentage of his total attack.
inline constexpr PassiveRow 水晶箭{"水晶箭", 15, kCrystalArrowRatio, &人物属性::total_atk, 100,
    &TalentStaste::神器被动_水晶箭, order::水晶箭_22, {0.5f, 0.85f, 1, 1}, {}, 3,
    &add_水晶箭};
// clang-format on

}  // namespace passives

// The passives in the order of their icons (kPassiveIcons of the scene: the three artifacts).
inline constexpr const PassiveRow* kArtifactPassives[] = {&passives::血气爆炸, &passives::魔力爆发,
                                                          &passives::水晶箭};

using 神器被动_血气爆炸_20 = BurstController<passives::血气爆炸>;
using 神器被动_血气爆炸_自己 = BurstArea<passives::血气爆炸>;
using 神器被动_魔力爆发_21 = BurstController<passives::魔力爆发>;
using 神器被动_魔力爆发_自己 = BurstArea<passives::魔力爆发>;

}  // namespace ck
