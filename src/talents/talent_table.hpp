// The talent table: one row for each talent of the tree (talents/talent_row.hpp), in the tree's
// order. Prices climb from coins alone for the three roots, through common and rare star stones
// for tier I, to epic, legendary and mythic ones for tier II and the masteries, so that a 30-wave
// run reaches the masteries near its end. The two lines of the allies (the blessings and the
// clones), five tiers each, sit on the panel's second page: their first tiers are roots for coins
// alone, dearer than the hero's own roots because they pay back only over many kills or for
// legendary stones; their later tiers climb the same stone ladder a step or two higher than the
// hero's tier II talents.
//
// The scene, the astrologer's panel, the autoplay and the font's glyph lists loop over
// kTalentTree; the once-only talents are the types of the one template OnceTalent, named below.
#pragma once

#include <array>

#include "allies/blessings.hpp"
#include "allies/hero_clone.hpp"
#include "talents/once_talents.hpp"
#include "talents/regeneration_talents.hpp"
#include "talents/talent_row.hpp"

namespace ck {

// The factory of a talent whose component needs nothing wired, and of one that names its hero.
template <class T>
void add_plain(engine::GameObject& effect, const TalentWiring&) {
  effect.add_component<T>();
}
template <class T>
void add_with_player(engine::GameObject& effect, const TalentWiring& wiring) {
  T& talent = effect.add_component<T>();
  const engine::ObjectRef& hero = wiring.hero;
  wiring.links.push_back([&talent, &hero] { talent.player = hero; });
}
// The talents whose components are authored with more (talent_table.cpp).
void add_天籁I(engine::GameObject& effect, const TalentWiring& wiring);
void add_绝对防御(engine::GameObject& effect, const TalentWiring& wiring);
void add_魔法之魂(engine::GameObject& effect, const TalentWiring& wiring);
void add_玩家分身I(engine::GameObject& effect, const TalentWiring& wiring);

namespace talents {

// The star stones, by their item records' names.
inline constexpr const char* kCommonStone = "普通星石";
inline constexpr const char* kRareStone = "稀有星石";
inline constexpr const char* kEpicStone = "史诗星石";
inline constexpr const char* kLegendStone = "传说星石";
inline constexpr const char* kMythStone = "神话星石";

// Each row: {key, name, description, numbers, prerequisite, coins, star stones, {branch, lane,
// row}, place on the autoplay's path, factory}, and for a once-only talent its effect: {its type's
// place, which hero, {{the hero's value, the number added to it}...}, the flag it sets, the flag
// it clears, whether number 0 is its skills' extra mana}.
using H = TalentHero;
using F = TalentStaste;  // the flags
using A = 人物属性;      // the hero's attributes

// clang-format off
// ---- body: health, regeneration, the potions and the last stand --------------------------------
inline constexpr TalentRow 体魄{"体魄", "体魄", "生命值上限 +{0}。", {200}, nullptr, 200, {}, {0, 1, 0}, 3,
    &add_once<体魄>, {order::体魄, H::instance, {{{&A::p_extra_hp, 0}}}}};
inline constexpr TalentRow 坚韧{"坚韧", "坚韧", "每秒回复{0}点生命值。", {10}, "体魄", 600,
    {{{kCommonStone, 2}}}, {0, 0, 1}, 7, &add_plain<ck::坚韧>};
inline constexpr TalentRow 野性呼吸I{"野性呼吸I", "野性呼吸I", "生命回复提升至每秒最大生命值的{0}%。", {3},
    "体魄", 800, {{{kCommonStone, 3}, {kRareStone, 1}}}, {0, 1, 1}, 12,
    &add_once<野性呼吸I>, {order::野性呼吸I, H::instance, {}, &F::野性呼吸I}};
inline constexpr TalentRow 成长{"成长", "成长", "此后每次升级，生命值上限 +{0}，攻击力 +{1}。", {10, 2}, "体魄",
    800, {{{kCommonStone, 3}}}, {0, 2, 1}, 9, &add_once<成长>, {order::成长, H::instance, {}, &F::成长}};
// Numbers: the period in seconds, the heal in percent of the maximum health, and the half-width of
// the square around the hero where the potions appear.
inline constexpr TalentRow 天籁I{"天籁I", "天籁I", "每{0}秒在身边出现一个血瓶，拾取回复{1}%最大生命值。",
    {10, 5, 4}, "坚韧", 1200, {{{kCommonStone, 4}, {kRareStone, 2}}}, {0, 0, 2}, 20, &add_天籁I};
inline constexpr TalentRow 野性呼吸II{"野性呼吸II", "野性呼吸II", "生命回复提升至每秒最大生命值的{0}%。",
    {4.5f}, "野性呼吸I", 2000, {{{kRareStone, 3}, {kEpicStone, 1}}}, {0, 1, 2}, 19,
    &add_once<野性呼吸II>, {order::野性呼吸II, H::instance, {}, &F::野性呼吸II, &F::野性呼吸I}};
inline constexpr TalentRow 野蛮I{"野蛮I", "野蛮I", "每次升级，额外攻击力为基础生命值的{0}%。", {0.5f}, "成长",
    1200, {{{kCommonStone, 4}, {kRareStone, 2}}}, {0, 2, 2}, 21,
    &add_once<野蛮I>, {order::野蛮I, H::instance, {}, &F::野蛮I}};
inline constexpr TalentRow 天籁II{"天籁II", "天籁II", "血瓶改为每{0}秒出现一个，拾取回复{1}%最大生命值。",
    {8, 10}, "天籁I", 2500, {{{kRareStone, 3}, {kEpicStone, 2}}}, {0, 0, 3}, 22,
    &add_once<天籁II>, {order::天籁II, H::instance, {}, &F::天籁II, &F::天籁I}};
// Numbers: the share of the maximum health that starts a save (percent), the save's seconds and
// the cooldown's.
inline constexpr TalentRow 绝对防御{"绝对防御", "绝对防御", "生命值降至{0}%以下时，{1}秒内生命值保持全满。冷却{2}秒。",
    {25, 3, 30}, "野性呼吸II", 4000, {{{kEpicStone, 2}, {kLegendStone, 1}}}, {0, 1, 3}, 24,
    &add_绝对防御};
inline constexpr TalentRow 野蛮II{"野蛮II", "野蛮II", "每次升级，额外攻击力为基础生命值的{0}%。", {1.5f},
    "野蛮I", 2500, {{{kRareStone, 3}, {kEpicStone, 2}}}, {0, 2, 3}, 23,
    &add_once<野蛮II>, {order::野蛮II, H::instance, {}, &F::野蛮II, &F::野蛮I}};
// ---- battle: attack, attack speed, critical hits, the arrow's talents --------------------------
inline constexpr TalentRow 锋利{"锋利", "锋利", "攻击力 +{0}。", {50}, nullptr, 300, {}, {1, 1, 0}, 1,
    &add_once<锋利>, {order::锋利, H::player, {{{&A::p_extra_atk, 0}}}}};
inline constexpr TalentRow 嗜血I{"嗜血I", "嗜血I", "普通攻击命中时，回复伤害{0}%的生命值。", {3}, "锋利", 1000,
    {{{kCommonStone, 3}, {kRareStone, 1}}}, {1, 0, 1}, 10,
    &add_once<嗜血I>, {order::嗜血I, H::instance_named, {}, &F::嗜血I}};
inline constexpr TalentRow 战意{"战意", "战意", "攻击速度 +{0}%。", {10}, "锋利", 600, {{{kCommonStone, 2}}},
    {1, 1, 1}, 4, &add_once<战意>, {order::战意, H::player, {{{&A::p_extra_speed, 0}}}}};
inline constexpr TalentRow 鹰眼{"鹰眼", "鹰眼", "暴击率 +{0}%，暴击伤害 +{1}%。", {2, 20}, "锋利", 800,
    {{{kCommonStone, 3}}}, {1, 2, 1}, 6,
    &add_once<鹰眼>, {order::鹰眼, H::player, {{{&A::额外暴击率, 0}, {&A::额外暴击伤害, 1}}}}};
inline constexpr TalentRow 嗜血II{"嗜血II", "嗜血II", "普通攻击命中时，回复伤害{0}%的生命值。", {6}, "嗜血I",
    2200, {{{kRareStone, 3}, {kEpicStone, 1}}}, {1, 0, 2}, 18,
    &add_once<嗜血II>, {order::嗜血II, H::instance_named, {}, &F::嗜血II, &F::嗜血I}};
inline constexpr TalentRow 迅捷I{"迅捷I", "迅捷I", "攻击速度 +{0}%。", {20}, "战意", 1000,
    {{{kCommonStone, 3}, {kRareStone, 1}}}, {1, 1, 2}, 8,
    &add_once<迅捷I>, {order::迅捷I, H::instance_named, {{{&A::p_extra_speed, 0}}}}};
// Numbers: the monster's health share at or below which it is struck harder (percent), and how
// much harder (percent of the hit).
inline constexpr TalentRow 弱点感知I{"弱点感知I", "弱点感知I", "攻击生命值不高于{0}%的怪物时，额外造成{1}%伤害。",
    {70, 20}, "鹰眼", 1200, {{{kCommonStone, 4}, {kRareStone, 2}}}, {1, 2, 2}, 11,
    &add_once<弱点感知I>, {order::弱点感知I, H::instance_named, {}, &F::弱点感知I}};
inline constexpr TalentRow 迅捷II{"迅捷II", "迅捷II", "攻击速度再 +{0}%。", {35}, "迅捷I", 2200,
    {{{kRareStone, 3}, {kEpicStone, 1}}}, {1, 1, 3}, 16,
    &add_once<迅捷II>, {order::迅捷II, H::instance_named, {{{&A::p_extra_speed, 0}}}}};
inline constexpr TalentRow 弱点感知II{"弱点感知II", "弱点感知II", "攻击生命值不高于{0}%的怪物时，额外造成{1}%伤害。",
    {70, 30}, "弱点感知I", 2500, {{{kRareStone, 3}, {kEpicStone, 2}}}, {1, 2, 3}, 17,
    &add_once<弱点感知II>, {order::弱点感知II, H::instance_named, {}, &F::弱点感知II, &F::弱点感知I}};
// ---- magic: mana, the skills' cooldowns and the masteries --------------------------------------
inline constexpr TalentRow 启灵{"启灵", "启灵", "魔法值上限 +{0}。", {50}, nullptr, 200, {}, {2, 1, 0}, 5,
    &add_once<启灵>, {order::启灵, H::instance, {{{&A::p_extra_mp, 0}}}}};
inline constexpr TalentRow 智慧{"智慧", "智慧", "每秒回复{0}点魔法值。", {2}, "启灵", 600, {{{kCommonStone, 2}}},
    {2, 0, 1}, 13, &add_with_player<ck::智慧>};
inline constexpr TalentRow 明镜I{"明镜I", "明镜I", "魔法回复提升至每秒最大魔法值的{0}%。", {3}, "启灵", 800,
    {{{kCommonStone, 3}, {kRareStone, 1}}}, {2, 1, 1}, 14,
    &add_once<明镜I>, {order::明镜I, H::instance, {}, &F::明镜I}};
inline constexpr TalentRow 魔眼I{"魔眼I", "魔眼I", "雷暴、紫流星、冲击波伤害提升，每次施放多消耗{0}点魔法值。", {50},
    "启灵", 1200, {{{kCommonStone, 4}, {kRareStone, 2}}}, {2, 2, 1}, 26,
    &add_once<魔眼I>, {order::魔眼I, H::instance, {}, &F::魔眼I, nullptr, true}};
// Numbers: the chance in percent, and the seconds taken off each cooldown.
inline constexpr TalentRow 涌动I{"涌动I", "涌动I", "施放技能时，{0}%几率使其他技能冷却减少{1}秒。", {30, 1}, "智慧",
    1200, {{{kCommonStone, 4}, {kRareStone, 2}}}, {2, 0, 2}, 25,
    &add_once<涌动I>, {order::涌动I, H::instance, {}, &F::涌动I}};
inline constexpr TalentRow 明镜II{"明镜II", "明镜II", "魔法回复提升至每秒最大魔法值的{0}%。", {4.5f}, "明镜I",
    2000, {{{kRareStone, 3}, {kEpicStone, 1}}}, {2, 1, 2}, 27,
    &add_once<明镜II>, {order::明镜II, H::instance, {}, &F::明镜II, &F::明镜I}};
inline constexpr TalentRow 魔眼II{"魔眼II", "魔眼II", "雷暴、紫流星、冲击波伤害大幅提升，每次施放多消耗{0}点魔法值。",
    {150}, "魔眼I", 2500, {{{kRareStone, 3}, {kEpicStone, 2}}}, {2, 2, 2}, 29,
    &add_once<魔眼II>, {order::魔眼II, H::instance, {}, &F::魔眼II, &F::魔眼I, true}};
inline constexpr TalentRow 涌动II{"涌动II", "涌动II", "施放技能时，{0}%几率使其他技能冷却减少{1}秒。", {50, 1},
    "涌动I", 2500, {{{kRareStone, 3}, {kEpicStone, 2}}}, {2, 0, 3}, 28,
    &add_once<涌动II>, {order::涌动II, H::instance, {}, &F::涌动II, &F::涌动I}};
// Number: the seconds between two resets.
inline constexpr TalentRow 魔法之魂{"魔法之魂", "魔法之魂", "每隔一段时间，随机重置一个已解锁技能的冷却。", {20},
    "明镜II", 5000, {{{kEpicStone, 2}, {kLegendStone, 1}, {kMythStone, 1}}}, {2, 1, 3}, 30,
    &add_魔法之魂};
// Number: the chance in percent that a shot releases a skill.
inline constexpr TalentRow 奥术大师{"奥术大师", "奥术大师", "普通攻击时，{0}%几率向目标释放紫流星、雷暴或冲击波。",
    {15}, "魔眼II", 5000, {{{kEpicStone, 2}, {kLegendStone, 2}}}, {2, 2, 3}, 31,
    &add_once<奥术大师>, {order::奥术大师, H::instance, {}, &F::奥术大师}};
// ---- blessings: kills turn into permanent bonuses ----------------------------------------------
// Numbers: each tier's kills, as the blessings' own row moves the threshold.
inline constexpr TalentRow 勇气与信念I{"勇气与信念I", "勇气与信念I",
    "每击杀{0}只怪物获得一次祝福，从三种加成中任选一种，永久生效。", {blessing_tiers::勇气与信念I.threshold}, nullptr, 700, {}, {3, 0, 0}, 2,
    &add_plain<ck::勇气与信念I>};
inline constexpr TalentRow 勇气与信念II{"勇气与信念II", "勇气与信念II", "获得祝福所需的击杀数减少{0}。", {blessing_tiers::勇气与信念II.threshold},
    "勇气与信念I", 2500, {{{kCommonStone, 4}, {kRareStone, 2}}}, {3, 0, 1}, 32,
    &add_plain<ck::勇气与信念II>};
inline constexpr TalentRow 勇气与信念III{"勇气与信念III", "勇气与信念III", "获得祝福所需的击杀数再减少{0}。", {blessing_tiers::勇气与信念III.threshold},
    "勇气与信念II", 3500, {{{kRareStone, 3}, {kEpicStone, 1}}}, {3, 0, 2}, 33,
    &add_plain<ck::勇气与信念III>};
inline constexpr TalentRow 勇气与信念IV{"勇气与信念IV", "勇气与信念IV",
    "祝福的加成数值翻倍，尚未选择的祝福同样生效。", {}, "勇气与信念III", 6000,
    {{{kEpicStone, 2}, {kLegendStone, 2}}}, {3, 0, 3}, 35, &add_plain<ck::勇气与信念IV>};
inline constexpr TalentRow 勇气与信念V{"勇气与信念V", "勇气与信念V", "获得祝福所需的击杀数再减少{0}。", {blessing_tiers::勇气与信念V.threshold},
    "勇气与信念IV", 8000, {{{kEpicStone, 3}, {kLegendStone, 2}, {kMythStone, 1}}}, {3, 0, 4}, 38,
    &add_plain<ck::勇气与信念V>};
// ---- clones: the hero's magic clones, summoned for mana and legendary stones -------------------
inline constexpr const auto& kClones = clone_detail::kCloneTiers;
// Numbers: each tier's summoning rules, from the clones' own rows.
inline constexpr TalentRow 玩家分身I{"玩家分身I", "玩家分身I",
    "解锁魔法分身：消耗{0}魔法值和{1}颗传说星石，召唤一个分身原地助战{2}秒。分身的生命值和攻击力随最"
    "大魔法值提升。", {kClones[0].mana, kClones[0].stones, clone_detail::kCloneLifetime}, nullptr, 900, {}, {4, 0, 0}, 15, &add_玩家分身I};
inline constexpr TalentRow 玩家分身II{"玩家分身II", "玩家分身II",
    "召唤消耗{0}魔法值，分身的生命值、攻击力和攻速大幅提升。", {kClones[1].mana}, "玩家分身I", 3000,
    {{{kRareStone, 3}, {kEpicStone, 1}}}, {4, 0, 1}, 34, &add_plain<ck::玩家分身II>};
inline constexpr TalentRow 玩家分身III{"玩家分身III", "玩家分身III",
    "召唤消耗{0}魔法值和{1}颗传说星石，分身更加强大。可同时存在的分身恢复为{2}个。",
    {kClones[2].mana, kClones[2].stones, kClones[2].limit}, "玩家分身II", 4500,
    {{{kEpicStone, 2}, {kLegendStone, 1}}}, {4, 0, 2}, 36, &add_plain<ck::玩家分身III>};
inline constexpr TalentRow 玩家分身IV{"玩家分身IV", "玩家分身IV", "可同时存在的分身数量+{0}。", {kClones[3].limit}, "玩家分身III",
    6000, {{{kEpicStone, 2}, {kLegendStone, 2}}}, {4, 0, 3}, 37, &add_plain<ck::玩家分身IV>};
inline constexpr TalentRow 玩家分身V{"玩家分身V", "玩家分身V",
    "召唤消耗{0}魔法值和{1}颗传说星石，可同时存在{2}个分身，分身极其强大。",
    {kClones[4].mana, kClones[4].stones, kClones[4].limit}, "玩家分身IV", 9000,
    {{{kLegendStone, 3}, {kMythStone, 2}}}, {4, 0, 4}, 39, &add_plain<ck::玩家分身V>};
// clang-format on

}  // namespace talents

// The tree, in the order of its records (a talent's ID is its place here, from 1).
inline constexpr const TalentRow* kTalentTree[] = {
    &talents::体魄,         &talents::坚韧,        &talents::野性呼吸I,    &talents::成长,
    &talents::天籁I,        &talents::野性呼吸II,  &talents::野蛮I,        &talents::天籁II,
    &talents::绝对防御,     &talents::野蛮II,      &talents::锋利,         &talents::嗜血I,
    &talents::战意,         &talents::鹰眼,        &talents::嗜血II,       &talents::迅捷I,
    &talents::弱点感知I,    &talents::迅捷II,      &talents::弱点感知II,   &talents::启灵,
    &talents::智慧,         &talents::明镜I,       &talents::魔眼I,        &talents::涌动I,
    &talents::明镜II,       &talents::魔眼II,      &talents::涌动II,       &talents::魔法之魂,
    &talents::奥术大师,     &talents::勇气与信念I, &talents::勇气与信念II, &talents::勇气与信念III,
    &talents::勇气与信念IV, &talents::勇气与信念V, &talents::玩家分身I,    &talents::玩家分身II,
    &talents::玩家分身III,  &talents::玩家分身IV,  &talents::玩家分身V};

// The once-only talents: one template, a type each, each with its own place in the order.
using 体魄 = OnceTalent<talents::体魄>;
using 启灵 = OnceTalent<talents::启灵>;
using 锋利 = OnceTalent<talents::锋利>;
using 战意 = OnceTalent<talents::战意>;
using 鹰眼 = OnceTalent<talents::鹰眼>;
using 迅捷I = OnceTalent<talents::迅捷I>;
using 迅捷II = OnceTalent<talents::迅捷II>;
using 成长 = OnceTalent<talents::成长>;
using 野性呼吸I = OnceTalent<talents::野性呼吸I>;
using 野性呼吸II = OnceTalent<talents::野性呼吸II>;
using 明镜I = OnceTalent<talents::明镜I>;
using 明镜II = OnceTalent<talents::明镜II>;
using 野蛮I = OnceTalent<talents::野蛮I>;
using 野蛮II = OnceTalent<talents::野蛮II>;
using 嗜血I = OnceTalent<talents::嗜血I>;
using 嗜血II = OnceTalent<talents::嗜血II>;
using 弱点感知I = OnceTalent<talents::弱点感知I>;
using 弱点感知II = OnceTalent<talents::弱点感知II>;
using 涌动I = OnceTalent<talents::涌动I>;
using 涌动II = OnceTalent<talents::涌动II>;
using 天籁II = OnceTalent<talents::天籁II>;
using 奥术大师 = OnceTalent<talents::奥术大师>;
using 魔眼I = OnceTalent<talents::魔眼I>;
using 魔眼II = OnceTalent<talents::魔眼II>;

}  // namespace ck
