/*
 * Runs the blacksmith's three trades on shared state: item counts in Item_SO records, coins and
 * awakening points in ThingsManager, and the hero's extra values. Forging spends its materials,
 * opens the ascension panel and adds the artifact's first bonus. Each ascension step then checks
 * the stock, pays, raises the passive's level and loads the price of the step after it. The update
 * methods turn this state into text, and smelting supplies the star marks that ascension consumes.
 */
#include "economy/blacksmith.hpp"

#include <string>

#include "common/messages.hpp"
#include "common/talent_link.hpp"
#include "economy/things_manager.hpp"
#include "economy/typed_quantity.hpp"
#include "engine/numbers.hpp"

namespace ck {

namespace {

// The cost of the next step, by the level just reached (index 0 is level 1); none after 10.
constexpr std::int32_t kNextOre[10] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 0};
constexpr std::int32_t kNextStarMarks[10] = {10, 20, 30, 40, 50, 70, 90, 110, 130, 0};

// A missing record counts as zero held, so any positive requirement fails on it without a separate
// null check.
std::int32_t held(const Item_SO* item) {
  return item ? item->itemCount : 0;
}

std::string in_green(float held) {
  return engine::format("<color=#17B412>({0})</color>", held);
}

}  // namespace

void 铁匠铺面板管理::打开(engine::ObjectRef tab) {
  for (engine::ObjectRef t : {锻造, 升阶, 熔炼})
    if (engine::GameObject* o = t.try_get()) o->set_active(t == tab);
}

// ---- forging -----------------------------------------------------------------------------------

void 锻造神器::开始锻造() {
  ThingsManager* things = ThingsManager::instance;
  if (!things) return;
  if (held(魔矿石) < kForgeOre || held(传说星石) < kForgeLegendaryStones) {
    toast("材料不足哦!");
    return;
  }
  if (things->coin < need_coin) {
    toast("金币不足哦！");
    return;
  }
  // No null checks are needed here: held gives 0 for a missing record and both forging amounts are
  // above 0, so the test above has already returned in that case.
  魔矿石->itemCount -= kForgeOre;
  传说星石->itemCount -= kForgeLegendaryStones;
  things->coin -= need_coin;
  // The panel first, then the icon, whose controller switches the passive on when it starts.
  if (engine::GameObject* o = 神器升阶.try_get()) o->set_active(true);
  if (engine::GameObject* o = 神器被动图标.try_get()) o->set_active(true);
  const ArtifactRow& artifact = kArtifacts[static_cast<std::size_t>(神器名字)];
  announce(std::string(artifact.forged));
  if (人物属性* hero = 人物属性::instance) hero->*artifact.attribute += artifact.bonus;
  // From now on every monster death pays an awakening point.
  set_talent_flag(TalentFlag::觉醒点);
  game_object().set_active(false);
}

// ---- ascension ---------------------------------------------------------------------------------

吞噬::吞噬() : 神器升阶面板(kArtifacts[static_cast<std::size_t>(锻造神器::神器::血气壁垒)]) {}
升阶_贤者之石::升阶_贤者之石()
    : 神器升阶面板(kArtifacts[static_cast<std::size_t>(锻造神器::神器::贤者之石)]) {}
升阶_屠龙者::升阶_屠龙者()
    : 神器升阶面板(kArtifacts[static_cast<std::size_t>(锻造神器::神器::屠龙者)]) {}

// Reads things without a null check, so a caller must first make sure ThingsManager::instance
// exists, as 吞噬升阶 does.
bool 神器升阶面板::验证() const {
  const ThingsManager* things = ThingsManager::instance;
  return held(魔矿石) >= 所需魔矿石数量 && held(星之痕) >= 所需星之痕数量 &&
         things->觉醒点数 >= kStepAwakeningPoints && things->coin >= kStepCoins;
}

void 神器升阶面板::计算吞噬材料() {
  ThingsManager* things = ThingsManager::instance;
  // A record may still be null here: with a required quantity of 0, a missing one passes 验证 as 0
  // >= 0.
  if (魔矿石) 魔矿石->itemCount -= 所需魔矿石数量;
  if (星之痕) 星之痕->itemCount -= 所需星之痕数量;
  things->觉醒点数 -= kStepAwakeningPoints;
  things->coin -= kStepCoins;
}

void 神器升阶面板::吞噬升阶() {
  if (!神器被动 || !ThingsManager::instance) return;
  std::int32_t& level = 神器被动->Lv;
  if (level == kTopLevel) {
    toast("神器已完全解放！");
    return;
  }
  // Keeps the table indices below in range: after the increment the level is 2 to 10, so level - 2
  // runs from 0 to 8 and level - 1 from 1 to 9.
  if (level < 1 || level > kTopLevel) return;
  if (!验证()) {
    toast("条件暂未满足哦！");
    return;
  }
  计算吞噬材料();
  level += 1;
  // Going from level 3 to 4 reads ratio[3] and gains[2], then sets the next price from index 3: 8
  // ore and 40 star marks for the step to level 5.
  神器被动->伤害百分比 = row_.passive.ratio[level - 1];
  const float gain = row_.gains[level - 2];
  if (人物属性::instance) 人物属性::instance->*row_.attribute += gain;
  total_ += gain;
  所需魔矿石数量 = kNextOre[level - 1];
  所需星之痕数量 = kNextStarMarks[level - 1];
  toast("恭喜！升阶成功！");
}

std::string ArtifactRow::passive_text() const {
  return engine::format(passive_line, passive.layers, passive.window);
}

void 神器升阶面板::update(float) {
  // Without a passive record the level reads 0 and the panel shows Lv. 0.
  const std::int32_t level = 神器被动 ? 神器被动->Lv : 0;
  if (engine::Text* t = lv.try_get())
    t->set_text(level <= 9 ? engine::format("Lv. {0}", level) : std::string("完全解放"));
  if (engine::Text* t = des.try_get()) {
    const float ratio = 神器被动 ? 神器被动->伤害百分比 : 0;
    t->set_text("-神器属性：" + engine::format(row_.gain_line, total_) + row_.passive_text() +
                engine::format(row_.ratio_line, ratio));
  }
  if (engine::Text* t = 材料.try_get()) {
    const ThingsManager* things = ThingsManager::instance;
    const float points = things ? things->觉醒点数 : 0;
    const float coins = things ? things->coin : 0;
    t->set_text("-升级所需：\n魔矿石：" + engine::format("{0}", 所需魔矿石数量) +
                in_green(static_cast<float>(held(魔矿石))) + "\n星之痕：" +
                engine::format("{0}", 所需星之痕数量) + in_green(static_cast<float>(held(星之痕))) +
                "\n觉醒点数：150" + in_green(points) + "\n金币：5000" + in_green(coins));
  }
}

// ---- smelting ----------------------------------------------------------------------------------

void 熔炼::熔炼生成星之痕() {
  if (item && item->itemCount > 0) {
    item->itemCount -= 1;
    if (星之痕) 星之痕->itemCount = add_capped(星之痕->itemCount, item->产出星之痕);
    toast("熔炼成功！");
  } else {
    toast("星石不足！");
  }
}

void 熔炼::update(float) {
  if (!item) return;
  if (engine::Text* t = num.try_get()) t->set_text(engine::format_fixed("{0}", item->itemCount));
  if (engine::Text* t = des.try_get())
    t->set_text(engine::format_fixed("可获得星之痕：{0}", item->产出星之痕));
}

}  // namespace ck
