/*
 * Implements the purchases that turn memory fragments, trial souls or coins into hero values,
 * currencies, item counts or newly activated objects. The fragment and soul exchanges each route
 * their button methods through a shared 兑换, which checks the balance, takes the payment and then
 * runs the lambda holding the button's own effect. The sealed chest charges for the whole order
 * first and then makes one random draw per chest, which 档位 maps to a prize band. The one-time
 * purchases pay, activate their objects and then deactivate their own.
 */
#include "economy/exchanges.hpp"

#include <optional>

#include "allies/blessings.hpp"
#include "allies/hero_clone.hpp"
#include "common/defence_link.hpp"
#include "common/messages.hpp"
#include "common/talent_link.hpp"
#include "common/world_link.hpp"
#include "economy/things_manager.hpp"
#include "economy/typed_quantity.hpp"
#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"

namespace ck {

namespace {

constexpr const char* kSucceeded = "兑换成功！";
constexpr const char* kNotPositive = "嘿嘿！你想干啥！";

// The number typed in `box`; none when the box is gone or holds no whole number.
std::optional<std::int32_t> typed(const engine::Ref<engine::InputField>& box) {
  const engine::InputField* field = box.try_get();
  if (!field) return std::nullopt;
  return read_whole_number(field->text());
}

// The wave number for the fountains; the first wave without a director.
float wave_number() {
  const std::int32_t* wave = run_wave();
  return wave ? static_cast<float>(*wave) : 1.0f;
}

}  // namespace

// ---- the item exchange -------------------------------------------------------------------------

std::string ItemExchangeOffer::caption_text() const {
  // An offer tied to an item fills its caption with the item's key, any other with its amount per
  // unit.
  return item ? engine::format(caption, item->key) : engine::format(caption, per_unit);
}

void 兑换物品::update(float) {
  engine::Text* label = des.try_get();
  if (!label) return;
  const std::int32_t* memory = run_current_memory();
  const std::int32_t held = memory ? *memory : 0;
  label->set_text(des_text_("记忆碎片:{0}<color=red>({1})</color>", price, held));
}

// Each fragment exchange passes its effect in as grant, which is called with the positive typed
// quantity only after payment. A missing balance or an unreadable quantity ends the call without a
// message.
void 兑换物品::兑换(const std::function<void(std::int64_t)>& grant) {
  std::int32_t* memory = run_current_memory();
  std::optional<std::int32_t> n = typed(数量框);
  if (!memory || !n) return;
  if (*n <= 0) {
    toast(kNotPositive);
    return;
  }
  // 64 bits hold any 32-bit quantity times any 32-bit price.
  const std::int64_t cost = std::int64_t{*n} * price;
  // A negative price would make the cost negative and the subtraction a payout, so it is refused
  // like a shortage. Passing this test also bounds the cost by a 32-bit balance, which makes the
  // narrowing cast below lossless.
  if (cost < 0 || *memory < cost) {
    toast("碎片不足！");
    return;
  }
  *memory -= static_cast<std::int32_t>(cost);
  grant(*n);
  toast(kSucceeded);
}

void 兑换物品::兑换金币() {
  兑换([](std::int64_t n) {
    if (ThingsManager::instance)
      ThingsManager::instance->coin += static_cast<float>(n) * kCoinsPerUnit;
  });
}

void 兑换物品::兑换少量经验() {
  兑换([](std::int64_t n) {
    人物属性* hero = 人物属性::instance;
    if (!hero) return;
    // Three additions a unit, as the experience has always been paid.
    for (std::int64_t i = 0; i < n; ++i)
      for (float step : kExperienceSteps) hero->p_exp += step;
  });
}

void 兑换物品::兑换技能点数() {
  兑换([](std::int64_t n) {
    if (ThingsManager::instance)
      ThingsManager::instance->skill_point += static_cast<float>(n) * kSkillPointsPerUnit;
  });
}

void 兑换物品::兑换神器觉醒点() {
  兑换([](std::int64_t n) {
    if (ThingsManager::instance)
      ThingsManager::instance->觉醒点数 += static_cast<float>(n) * kAwakeningPointsPerUnit;
  });
}

void 兑换物品::兑换星石() {
  兑换([this](std::int64_t n) {
    if (星石种类) 星石种类->itemCount = add_capped(星石种类->itemCount, n);
  });
}

// The six stone buttons share one effect: the stone credited depends on the record in 星石种类, not on
// which of these methods is called.
void 兑换物品::兑换魔矿石() {
  兑换星石();
}
void 兑换物品::兑换普通星石() {
  兑换星石();
}
void 兑换物品::兑换稀有星石() {
  兑换星石();
}
void 兑换物品::兑换传说星石() {
  兑换星石();
}
void 兑换物品::兑换史诗星石() {
  兑换星石();
}
void 兑换物品::兑换神话星石() {
  兑换星石();
}

// ---- the trial-soul exchange -------------------------------------------------------------------

void 试炼之魂兑换::update(float) {
  if (engine::Text* label = 兑换显示.try_get())
    label->set_text(兑换显示_text_("已兑换：{0} 可兑换：{1}", 已兑换, 可兑换));
}

// ready runs after the limit and soul checks but before the payment, so it can refuse with its own
// toast at no cost; effect then runs with the soul already spent. Each success moves one unit from
// 可兑换 to 已兑换, keeping their sum constant.
void 试炼之魂兑换::兑换(const std::function<bool()>& ready, const std::function<void()>& effect) {
  ThingsManager* things = ThingsManager::instance;
  if (!things) return;
  // At or below 0 the limit is reached: a scene may author a negative count.
  if (可兑换 <= 0) {
    toast("兑换上限！");
    return;
  }
  if (things->试炼之魂 <= 0) {
    toast("试炼之魂不足,无法兑换!");
    return;
  }
  if (!ready()) return;
  things->试炼之魂 -= 1;
  effect();
  已兑换 += 1;
  可兑换 -= 1;
  toast(kSucceeded);
}

namespace {
bool always() {
  return true;
}
}  // namespace

void 试炼之魂兑换::兑换灵巧() {
  兑换(always, [] {
    if (float* reduction = world_damage_reduction()) *reduction += 3000;
  });
}

void 试炼之魂兑换::兑换分身之术() {
  兑换(
      [] {
        const bool learned = talent_flag(TalentFlag::魔法分身);
        if (!learned) toast("请先激活魔法分身天赋!");
        return learned;
      },
      [] {
        if (玩家分身管理器::instance) 玩家分身管理器::instance->玩家分身上限 += 2;
      });
}

void 试炼之魂兑换::兑换神之祝福() {
  // The effect uses the blessing manager without a null check, which holds because 兑换 calls it
  // only after ready has returned true, and ready refuses a missing manager.
  兑换(
      [] {
        勇气与信念管理器* blessings = 勇气与信念管理器::instance;
        if (!blessings || !blessings->勇气与信念) {
          toast("请先激活勇气与信念天赋!");
          return false;
        }
        // At the floor a soul would buy nothing: refused as the limit it is.
        if (blessings->祝福所需数量 <= blessings->最少所需数量) {
          toast("兑换上限！");
          return false;
        }
        return true;
      },
      [] { 勇气与信念管理器::instance->降低所需数量(8); });
}

void 试炼之魂兑换::兑换时光() {
  兑换(always, [] {
    // At level 10 this adds (2 * 10 + 25) * 25 * 0.5 = 562.5 experience.
    if (人物属性* hero = 人物属性::instance) hero->p_exp += (2 * hero->p_lv + 25) * 25 * 0.5f;
  });
}

void 试炼之魂兑换::兑换生命之泉() {
  兑换(always, [] {
    if (人物属性::instance) 人物属性::instance->p_extra_hp = wave_number() * 500;
  });
}

void 试炼之魂兑换::兑换魔法之泉() {
  兑换(always, [] {
    if (人物属性::instance) 人物属性::instance->p_extra_mp = wave_number() * 50;
  });
}

void 试炼之魂兑换::兑换碎甲() {
  兑换(always, [] {
    if (人物属性::instance) 人物属性::instance->额外暴击伤害 += 50;
  });
}

void 试炼之魂兑换::兑换锐利() {
  兑换(always, [] {
    if (人物属性::instance) 人物属性::instance->额外暴击率 += 1;
  });
}

// ---- the sealed chest --------------------------------------------------------------------------

void 封印宝箱::购买封印宝箱() {
  ThingsManager* things = ThingsManager::instance;
  std::optional<std::int32_t> n = typed(输入框);
  if (!things || !n) return;
  if (*n <= 0) {
    toast(kNotPositive);
    return;
  }
  // In double, so that no count of chests rounds the price below what it is.
  const double cost = static_cast<double>(箱子价格) * *n;
  if (static_cast<double>(things->coin) < cost) {
    toast("当前金币不足！");
    return;
  }
  things->coin = static_cast<float>(static_cast<double>(things->coin) - cost);
  for (std::int32_t i = 0; i < *n; ++i) 概率();
}

void 封印宝箱::概率() {
  开箱(scene().random().range(1, 101));
}

// Lays the nine widths end to end from 0 and returns the band that holds r, its lower edge
// excluded and its upper edge included. With I1 = 40 and I2 = 25, draws 1 to 40 give band 0 and 41
// to 65 give band 1; a band of width 0 is never hit. A draw beyond the sum of the widths gives 9.
int 封印宝箱::档位(int r) const {
  const float widths[9] = {I1, I2, I3, I4, I5, I6, I7, I8, I9};
  const float draw = static_cast<float>(r);
  float below = 0;
  for (int band = 0; band < 9; ++band) {
    if (draw > below && draw <= below + widths[band]) return band;
    below += widths[band];
  }
  return 9;
}

void 封印宝箱::开箱(int r) {
  ThingsManager* things = ThingsManager::instance;
  struct Coins {
    float amount;
    const char* text;
  };
  static constexpr Coins kCoins[7] = {
      {100, "你卖出宝箱里的物品获得金币：100"},
      {300, "你卖出宝箱里的物品获得金币：300"},
      {500, "你卖出宝箱里的物品获得金币：500"},
      {800, "你卖出宝箱里的物品获得金币：800"},
      {1500, "恭喜！你卖出宝箱里的物品获得金币：1500"},
      {3000, "恭喜！你卖出宝箱里的物品获得金币：3000"},
      {9999, "金光闪闪！你卖出宝箱里的物品获得金币：9999"},
  };
  // Bands 0 to 6 pay coins and 7 to 9 index kStones from 0, so the fallback band 9 lands on its
  // last entry, 神话星石.
  const int band = 档位(r);
  if (band < 7) {
    if (things) things->coin += kCoins[band].amount;
    toast(kCoins[band].text);
    return;
  }
  // record is a pointer to member because the table is static, while the stone records belong to
  // each chest instance.
  struct Stones {
    Item_SO* 封印宝箱::*record;
    std::int32_t count;
    const char* text;
  };
  static constexpr Stones kStones[3] = {
      {&封印宝箱::传说星石, 3, "五彩斑斓的光！获得了三颗：传说星石"},
      {&封印宝箱::史诗星石, 2, "五彩斑斓的光！获得了两颗：史诗星石"},
      {&封印宝箱::神话星石, 1, "五彩斑斓的光！获得了一颗：神话星石"},
  };
  const Stones& prize = kStones[band - 7];
  if (Item_SO* item = this->*prize.record)
    item->itemCount = add_capped(item->itemCount, prize.count);
  toast(prize.text);
}

// ---- the one-time purchases --------------------------------------------------------------------

void 沙雕::购买() {
  ThingsManager* things = ThingsManager::instance;
  if (!things) return;
  if (things->coin < need_coin) {
    toast("金币不足！");
    return;
  }
  things->coin -= need_coin;
  for (engine::ObjectRef b : {btn1, btn2, btn3})
    if (engine::GameObject* o = b.try_get()) o->set_active(true);
  toast("购买成功！点击头像里宠物选项可使用。");
  game_object().set_active(false);
}

void 虚无之炎::购买() {
  ThingsManager* things = ThingsManager::instance;
  if (!things) return;
  if (things->coin < need_coin) {
    toast("金币不足！");
    return;
  }
  // Both balances are tested before either is reduced, so a buyer short of skill points keeps the
  // coins.
  if (things->skill_point < need_skill) {
    toast("技能点不足，无法学习！");
    return;
  }
  things->coin -= need_coin;
  things->skill_point -= need_skill;
  if (engine::GameObject* o = skill_btn.try_get()) o->set_active(true);
  toast("成功学习技能：虚无之炎");
  game_object().set_active(false);
}

}  // namespace ck
