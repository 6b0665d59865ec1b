// Blessings. Once the Courage-and-Faith line (勇气与信念I..V) is learned, every monster death
// counts a kill and pays extra coins and experience; every time the kills reach the threshold a
// blessing panel opens in the middle of the screen with three of the seven kinds of permanent
// bonus, and the player picks one.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"

namespace ck {

enum class 祝福类型 : int {
  生命值 = 0,
  魔法值 = 1,
  攻击值 = 2,
  攻速值 = 3,
  爆伤值 = 4,
  金币值 = 5,
  经验值 = 6,
};

class 勇气与信念管理器 : public engine::Component {
 public:
  static constexpr int execution_order = order::勇气与信念管理器;
  static inline 勇气与信念管理器* instance = nullptr;

  bool 勇气与信念 = false;  // the line is learned; kills count only while it is set
  float 杀敌数 = 0;         // kills toward the next blessing
  float 额外金币基数 = 0;   // coins added to every kill's reward
  float 额外经验基数 = 0;   // share of a kill's experience paid again
  // The bonus of one blessing of each kind, written by the tiers.
  float 祝福_生命值 = 0;
  float 祝福_魔法值 = 0;
  float 祝福_攻击值 = 0;
  float 祝福_攻速值 = 0;  // percent
  float 祝福_爆伤值 = 0;  // percent
  float 祝福_额外金币值 = 0;
  float 祝福_额外经验值 = 0;
  float 祝福所需数量 = 0;  // kills per blessing
  // The threshold never goes below this: at 0 or less a panel would open every frame for ever,
  // and the divine-blessing exchange lowers it with no bound of its own.
  float 最少所需数量 = 10;
  engine::ObjectRef 祝福选择面板;  // no rule uses it
  engine::Ref<engine::Text> 杀敌数显示;
  const engine::Template* prefab = nullptr;  // the blessing panel
  engine::ObjectRef canvas;

  void awake() { engine::claim_instance(instance, this); }
  void on_destroy() { engine::release_instance(instance, this); }
  // Shows the kills and opens at most one panel per frame; surplus kills carry over.
  void update(float dt);
  // Places a new panel at the centre of the canvas.
  void 生成一个祝福选项();
  // Lowers the threshold by `kills`, never below the floor.
  void 降低所需数量(float kills);
};

// One offer on a blessing panel.
class 祝福选择 : public engine::Component {
 public:
  static constexpr int execution_order = order::祝福选择;
  祝福类型 a = 祝福类型::生命值;
  engine::Ref<engine::Text> 显示文本;
  engine::ObjectRef 祝福选择面板;  // the panel's root, destroyed once a choice is made

  // The offer's text with the manager's current value, so a tier learned meanwhile shows.
  void update(float dt);

  void 选择生命值() { 选择(祝福类型::生命值); }
  void 选择魔法值() { 选择(祝福类型::魔法值); }
  void 选择攻击值() { 选择(祝福类型::攻击值); }
  void 选择攻速值() { 选择(祝福类型::攻速值); }
  void 选择爆伤值() { 选择(祝福类型::爆伤值); }
  void 选择金币值() { 选择(祝福类型::金币值); }
  void 选择经验值() { 选择(祝福类型::经验值); }

 private:
  // Adds the manager's current value of `kind` where it goes, then closes the panel. Each choice
  // reads the value now, so a tier learned while the panel was open counts.
  void 选择(祝福类型 kind);
};

// One kind of blessing: its offer's button method, its text (formatted with the manager's value
// times `shown_scale`), the manager's value of one blessing, and where choosing it adds that
// value: to one of the hero's values, or to one of the manager's bases.
struct BlessingKindRow {
  祝福类型 kind;
  std::string_view method_name;
  void (祝福选择::*choose)();
  std::string_view text;
  float 勇气与信念管理器::*value;
  float shown_scale;
  float 人物属性::*hero = nullptr;
  float 勇气与信念管理器::*base = nullptr;
};

// The seven kinds, in the order of 祝福类型.
// clang-format off
inline constexpr BlessingKindRow kBlessingKinds[] = {
    {祝福类型::生命值, "选择生命值", &祝福选择::选择生命值, "生命值上限：{0}",
     &勇气与信念管理器::祝福_生命值, 1, &人物属性::p_extra_hp},
    {祝福类型::魔法值, "选择魔法值", &祝福选择::选择魔法值, "魔法值上限：{0}",
     &勇气与信念管理器::祝福_魔法值, 1, &人物属性::p_extra_mp},
    {祝福类型::攻击值, "选择攻击值", &祝福选择::选择攻击值, "攻击力提升：{0}",
     &勇气与信念管理器::祝福_攻击值, 1, &人物属性::p_extra_atk},
    {祝福类型::攻速值, "选择攻速值", &祝福选择::选择攻速值, "攻速提升：{0}%",
     &勇气与信念管理器::祝福_攻速值, 1, &人物属性::p_extra_speed},
    {祝福类型::爆伤值, "选择爆伤值", &祝福选择::选择爆伤值, "爆伤提升：{0}%",
     &勇气与信念管理器::祝福_爆伤值, 1, &人物属性::额外暴击伤害},
    {祝福类型::金币值, "选择金币值", &祝福选择::选择金币值, "金币掉落：{0}",
     &勇气与信念管理器::祝福_额外金币值, 1, nullptr, &勇气与信念管理器::额外金币基数},
    {祝福类型::经验值, "选择经验值", &祝福选择::选择经验值, "经验提升：{0}%",
     &勇气与信念管理器::祝福_额外经验值, 100, nullptr, &勇气与信念管理器::额外经验基数},
};
// clang-format on

consteval bool blessing_kinds_in_order() {
  for (std::size_t i = 0; i < std::size(kBlessingKinds); ++i)
    if (static_cast<std::size_t>(kBlessingKinds[i].kind) != i) return false;
  return true;
}
static_assert(blessing_kinds_in_order());

// On the panel template: shows three different offers of the seven, each set equally likely.
class 祝福面板初始化 : public engine::Component {
 public:
  static constexpr int execution_order = order::祝福面板初始化;
  std::vector<engine::ObjectRef> 祝福列表;  // the seven offers, hidden in the template

  void start() { 随机祝福选项(); }
  void 随机祝福选项();
};

// One tier of the Courage-and-Faith line: how it moves the threshold, then the bonus of one
// blessing of each kind (written, not added: a higher tier replaces the values of the lower
// ones), its place in the order of component types and the factory of its component.
struct BlessingTierRow {
  std::string_view key;
  bool sets_threshold;  // tier I sets it; the others lower it by `threshold`
  float threshold;
  float values[std::size(kBlessingKinds)];  // by 祝福类型
  int place;
  void (*add)(engine::GameObject& effect);
};

template <const BlessingTierRow& Tier>
void add_blessing_tier(engine::GameObject& effect);

// Learned in order, the threshold goes 120, 100, 85, 85, 70; tier IV doubles the values.
// clang-format off
namespace blessing_tiers {
inline constexpr BlessingTierRow
    勇气与信念I{"勇气与信念I", true, 120, {300, 50, 25, 1, 2, 1, 0.2f}, order::勇气与信念I,
                &add_blessing_tier<勇气与信念I>},
    勇气与信念II{"勇气与信念II", false, 20, {300, 50, 25, 1, 2, 1, 0.2f}, order::勇气与信念II,
                 &add_blessing_tier<勇气与信念II>},
    勇气与信念III{"勇气与信念III", false, 15, {300, 50, 25, 1, 2, 1, 0.2f}, order::勇气与信念III,
                  &add_blessing_tier<勇气与信念III>},
    勇气与信念IV{"勇气与信念IV", false, 0, {600, 100, 50, 2, 4, 2, 0.4f}, order::勇气与信念IV,
                 &add_blessing_tier<勇气与信念IV>},
    勇气与信念V{"勇气与信念V", false, 15, {600, 100, 50, 2, 4, 2, 0.4f}, order::勇气与信念V,
                &add_blessing_tier<勇气与信念V>};
}  // namespace blessing_tiers
// clang-format on

inline constexpr const BlessingTierRow* kBlessingTiers[] = {
    &blessing_tiers::勇气与信念I, &blessing_tiers::勇气与信念II, &blessing_tiers::勇气与信念III,
    &blessing_tiers::勇气与信念IV, &blessing_tiers::勇气与信念V};

// Applies a tier to the manager: sets the line learned, moves the threshold, writes the values.
void learn_blessing_tier(const BlessingTierRow& tier);

// A tier of the line; learning it (its object shown) applies it once.
template <const BlessingTierRow& Tier>
class 勇气与信念之阶 : public engine::Component {
 public:
  static constexpr int execution_order = Tier.place;
  void start() { learn_blessing_tier(Tier); }
};

using 勇气与信念I = 勇气与信念之阶<blessing_tiers::勇气与信念I>;
using 勇气与信念II = 勇气与信念之阶<blessing_tiers::勇气与信念II>;
using 勇气与信念III = 勇气与信念之阶<blessing_tiers::勇气与信念III>;
using 勇气与信念IV = 勇气与信念之阶<blessing_tiers::勇气与信念IV>;
using 勇气与信念V = 勇气与信念之阶<blessing_tiers::勇气与信念V>;

template <const BlessingTierRow& Tier>
void add_blessing_tier(engine::GameObject& effect) {
  effect.add_component<勇气与信念之阶<Tier>>();
}

}  // namespace ck
