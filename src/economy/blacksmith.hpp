// The blacksmith. Its panel has three tabs: forging one of the three artifacts (which gives the
// hero a fixed bonus, switches the artifact's passive on and opens its ascension panel),
// ascending a forged artifact level by level up to 10, and smelting star stones into star marks.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/execution_order.hpp"
#include "economy/item_records.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"
#include "talents/passive_table.hpp"

namespace ck {

// What forging takes besides the coins, and what every ascension step takes besides the ore and
// the star marks of its level; the highest level.
inline constexpr std::int32_t kForgeOre = 5;
inline constexpr std::int32_t kForgeLegendaryStones = 10;
inline constexpr float kStepAwakeningPoints = 150;
inline constexpr float kStepCoins = 5000;
inline constexpr std::int32_t kTopLevel = 10;

// Shows one tab of the blacksmith's panel and hides the other two.
class 铁匠铺面板管理 : public engine::Component {
 public:
  engine::ObjectRef 锻造, 升阶, 熔炼;

  void 打开锻造() { 打开(锻造); }
  void 打开升阶() { 打开(升阶); }
  void 打开熔炼() { 打开(熔炼); }

 private:
  void 打开(engine::ObjectRef tab);
};

// The forge of one artifact; each is forged at most once a run.
class 锻造神器 : public engine::Component {
 public:
  enum class 神器 : int { 血气壁垒 = 0, 贤者之石 = 1, 屠龙者 = 2 };

  神器 神器名字 = 神器::血气壁垒;
  Item_SO* 魔矿石 = nullptr;
  Item_SO* 传说星石 = nullptr;
  engine::ObjectRef 神器被动图标;  // carries the passive's controller
  engine::ObjectRef 神器升阶;      // the artifact's ascension panel
  float need_coin = 0;

  void 开始锻造();
};

// One artifact, in the order of 锻造神器::神器: its name (on its forge and its ascension panel),
// the forge's announcement, its passive (its record's name, its layers and window, its ratio by
// level), the bonus of forging it and of each ascension step to one of the hero's values, and the
// ascension panel's lines.
struct ArtifactRow {
  std::string_view name;
  std::string_view forged;        // the announcement when it is forged
  const PassiveRow& passive;      // its passive's row
  float 人物属性::*attribute;     // the hero's extra value that gains
  float bonus;                    // at forging; also what its panel counts from
  const float (&gains)[9];        // the hero's gain at levels 2 to 10
  std::string_view gain_line;     // the artifact's attribute with its total
  std::string_view passive_line;  // what the passive does: {0} its layers, {1} its window
  std::string_view ratio_line;    // the current ratio, with the last level's in red

  // What the passive does, with its row's numbers.
  std::string passive_text() const;
};

// The hero's gain by the level reached (index 0 is level 2); the passives' damage ratios by level
// are the passives' own tables (talents/passive_records.hpp).
inline constexpr float kHealthGain[9] = {5000, 5000, 5000, 5000, 6000, 6000, 6000, 7000, 10000};
inline constexpr float kManaGain[9] = {100, 100, 100, 100, 150, 150, 200, 200, 200};
inline constexpr float kAttackGain[9] = {200, 200, 200, 200, 300, 300, 300, 400, 400};

// clang-format off
inline constexpr ArtifactRow kArtifacts[] = {
    {"血气壁垒", "获得神器：红色壁垒！", passives::血气爆炸, &人物属性::p_extra_hp, 5000,
     kHealthGain, "额外生命值+{0}",
     "\n-神器被动：被攻击时充能，到达{0}层时，会释放血气爆炸，对周围敌人造成伤害。\n-当前伤害 = 最大生命值 *",
     "{0}% <color=red>(50%) </color>"},
    {"贤者之石", "获得神器：贤者之石！", passives::魔力爆发, &人物属性::p_extra_mp, 200,
     kManaGain, "额外魔法值+{0}",
     "\n-神器被动：释放技能时充能，到达{0}层后，会释放魔力爆发，对周围敌人造成伤害。\n-当前伤害 = 最大魔法值 *",
     "{0} <color=red>(15) </color>"},
    {"屠龙者", "获得神器：屠龙者！", passives::水晶箭, &人物属性::p_extra_atk, 500,
     kAttackGain, "额外攻击+{0}",
     "\n射击时充能，到达{0}层后，会释放水晶箭，对周围敌人造成伤害，持续{1}S。 \n-当前伤害 = 攻击力 *",
     "{0}% <color=red>(300%) </color>"},
};
// clang-format on

// An artifact's ascension panel. Each step costs magic ore, star marks, 150 awakening points and
// 5000 coins, sets the passive's ratio for the new level and adds that level's gain to the hero.
class 神器升阶面板 : public engine::Component {
 public:
  PassiveSkill_SO* 神器被动 = nullptr;
  Item_SO* 魔矿石 = nullptr;
  std::int32_t 所需魔矿石数量 = 0;  // for the next step
  Item_SO* 星之痕 = nullptr;
  std::int32_t 所需星之痕数量 = 0;  // for the next step
  engine::Ref<engine::Text> lv;
  engine::Ref<engine::Text> des;
  engine::Ref<engine::Text> 材料;

  void update(float dt);
  // Bound to the ascension button.
  void 吞噬升阶();

 protected:
  explicit 神器升阶面板(const ArtifactRow& row) : row_(row), total_(row.bonus) {}
  // The extra value the artifact has given the hero so far, for display.
  float total() const { return total_; }

 private:
  const ArtifactRow& row_;
  float total_;

  bool 验证() const;
  void 计算吞噬材料();
};

// The Blood Bulwark's ascension: blood-burst ratio and extra health.
class 吞噬 : public 神器升阶面板 {
 public:
  static constexpr int execution_order = order::吞噬;
  吞噬();
  float allhp() const { return total(); }
};

// The Philosopher's Stone's ascension: mana-burst ratio and extra mana.
class 升阶_贤者之石 : public 神器升阶面板 {
 public:
  static constexpr int execution_order = order::升阶_贤者之石;
  升阶_贤者之石();
  float allmp() const { return total(); }
};

// The Dragonslayer's ascension: crystal-arrow ratio and extra attack.
class 升阶_屠龙者 : public 神器升阶面板 {
 public:
  static constexpr int execution_order = order::升阶_屠龙者;
  升阶_屠龙者();
  float allatk() const { return total(); }
};

// Smelting one kind of star stone into star marks.
class 熔炼 : public engine::Component {
 public:
  static constexpr int execution_order = order::熔炼;
  Item_SO* item = nullptr;  // the star stone smelted here
  Item_SO* 星之痕 = nullptr;
  engine::Ref<engine::Text> num;
  engine::Ref<engine::Text> des;

  void update(float dt);
  // Bound to the smelt button.
  void 熔炼生成星之痕();
};

}  // namespace ck
