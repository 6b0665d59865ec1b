#include "defence/crystal.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/messages.hpp"
#include "defence/wave_director.hpp"
#include "economy/things_manager.hpp"
#include "engine/numbers.hpp"

namespace ck {

namespace {

// One row of the upgrade table: what an upgrade from this level gives.
struct CrystalUpgrade {
  float hp;         // current and maximum health after the upgrade
  float next_cost;  // the price of the upgrade after this one
};

// Upgrades from levels 1 to 13; level 14 is the highest.
constexpr CrystalUpgrade kUpgrades[] = {
    {2000, 100},   {3000, 100},   {4000, 100},   {5000, 100},   {10000, 1000},
    {15000, 1000}, {20000, 1000}, {25000, 1000}, {30000, 1000}, {35000, 1000},
    {40000, 1000}, {45000, 1000}, {50000, 1000},
};
constexpr float kMaxLevel = 14;

constexpr float kRegenPeriod = 1.0f;   // the crystal regenerates once a second
constexpr float kRegenShare = 0.01f;   // by 1 % of its maximum health
constexpr float kSpinPerStep = 2.0f;   // degrees per fixed step
constexpr float kHurryLead = 5.0f;     // a hurried wave comes 5 seconds later
constexpr float kHurryClock = 130.0f;  // the clock a hurry sets with the usual 135 s interval

}  // namespace

void Crystal::crytal_up() {
  if (crystal_lv == kMaxLevel) {
    toast("已经提升到最大等级");
    return;
  }
  for (int level = 1; level <= 13; ++level) {
    if (crystal_lv == static_cast<float>(level)) {
      const CrystalUpgrade& row = kUpgrades[level - 1];
      lv_up(need_coin, row.hp, row.next_cost);
      return;
    }
  }
  // Any other level: no upgrade.
}

void Crystal::lv_up(float current_cost, float setHp, float next_cost) {
  ThingsManager* wallet = ThingsManager::instance;
  const float coins = wallet ? wallet->coin : 0.0f;
  if (current_cost > coins) {
    toast("金币不足哦！");
    return;
  }
  if (wallet) wallet->coin -= current_cost;
  current_crystal_hp = setHp;
  max_crystal_hp = setHp;
  crystal_lv += 1;
  need_coin = next_cost;
}

void Crystal::加速进攻() {
  MonsterMangaer* director = MonsterMangaer::instance;
  if (!director) return;
  if (director->batchs == 1) toast("第一波之后才能加速哦！");
  if (director->batchs < 2) return;
  // The hurry leaves 5 seconds to the next wave. With the usual 135 s interval that is the clock
  // at 130; with the short interval of endless acceleration the wave is already at most 5 seconds
  // away, and moving the clock past the interval would stop the waves for good.
  const float hurry_clock = std::min(kHurryClock, director->interval_time - kHurryLead);
  if (director->time >= hurry_clock) {
    toast("魔物马上来袭！");
    return;
  }
  director->time = hurry_clock;
  toast("加速成功！");
}

void Crystal::tips() {
  // The share is taken in single precision and compared with the bands in double.
  const float share = current_crystal_hp / max_crystal_hp;
  const double r = share;
  if (r > 0.55) {
    tips_1 = false;
    tips_2 = false;
    tips_3 = false;
  }
  if (r < 0.5 && r > 0.4 && !tips_1) {
    tips_1 = true;
    announce("注意！！！魔法水晶损毁50%");
  }
  if (r < 0.3 && r > 0.2 && tips_1 && !tips_2) {
    tips_2 = true;
    announce("注意！！！魔法水晶损毁70%");
  }
  if (r < 0.2 && r > 0.01 && !tips_3) {
    tips_1 = true;
    tips_2 = true;
    tips_3 = true;
    announce("注意！！！魔法水晶损毁80%");
  }
}

void Crystal::fixed_update(float step) {
  tips();

  // A crystal at 0 or less is destroyed and the run is over; it must not heal back above 0
  // before the game manager sees it fall, which the first tick would often do (the accumulator
  // grows past a second while the health is full).
  计时器 += step;
  if (计时器 >= kRegenPeriod && current_crystal_hp != max_crystal_hp && current_crystal_hp > 0) {
    current_crystal_hp += engine::round_even(max_crystal_hp * kRegenShare);
    if (current_crystal_hp > max_crystal_hp) current_crystal_hp = max_crystal_hp;
    计时器 = 0;
  }

  // The angle is kept within a turn so that it never loses precision over a long run.
  float& angle = game_object().transform.rotation;
  angle = std::fmod(angle + kSpinPerStep, 360.0f);

  显示();
}

void Crystal::显示(bool always) {
  engine::GameObject* panel = 魔法师协会面板.try_get();
  if (always || (panel && panel->active_in_hierarchy())) {
    if (engine::Text* t = hp_text.try_get())
      t->set_text(engine::format_fixed("{0}/{1}", current_crystal_hp, max_crystal_hp));
    if (engine::Text* t = cost_text.try_get())
      t->set_text(engine::format_fixed("需求金币：{0}", need_coin));
  }

  if (engine::Slider* bar = slider.try_get()) bar->set_value(current_crystal_hp / max_crystal_hp);
}

}  // namespace ck
