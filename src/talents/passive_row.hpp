// One row of the artifact passives' table: everything the game knows of one passive besides its
// record. Its key names the record and is the caption under its icon; its numbers are the layers
// it fires at and the hero's value its damage is a share of; its colours and its burst are how it
// looks; its factory adds its components. The rows are in talents/passive_table.hpp; the damage
// factor by level is the records' own table (talents/passive_records.hpp).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/execution_order.hpp"
#include "engine/math.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"
#include "talents/passive_records.hpp"
#include "talents/talent_flags.hpp"

namespace ck {

// What the scene builds for a passive, for its factory to put its components on.
struct PassiveParts {
  engine::GameObject& icon;          // the passive's icon, hidden until the forge shows it
  engine::GameObject* area;          // the burst area around the hero, for a burst; else none
  PassiveSkill_SO& record;           // the passive's record
  engine::Ref<engine::Text> layers;  // the icon's layer counter
};

using PassiveFactory = void (*)(const PassiveParts& parts);

// The area a burst passive shows around the hero when it fires.
struct BurstLook {
  const char* sprite = nullptr;  // none: the passive has no burst
  engine::Color colour{};
  float radius = 0;
  float shown_seconds = 0;  // how long it stays out catching monsters
};

struct PassiveRow {
  const char* key;           // the record's name and the icon's caption
  std::int32_t layers;       // the layers it fires at
  const float (&ratio)[10];  // the damage factor by level, which ascension sets
  float 人物属性::*basis;    // the hero's value its damage is a share of
  float divisor;             // 100: the factor is a percentage; 1: a multiple
  bool TalentStaste::*on;    // the flag its controller's start sets: it counts from then on
  order::Place controller;   // its controller's place in the order
  engine::Color icon_colour;
  BurstLook burst;
  float window = 0;  // the crystal arrow: seconds every shot fires one, once charged
  PassiveFactory add = nullptr;
};

}  // namespace ck
