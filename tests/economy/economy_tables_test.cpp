// The economy's and the blessings' tables: the check that stops a scene built from a bad one,
// and every row of the real tables played through the default scene's buttons.
#include "economy/economy_tables.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "defence/save_load_manager.hpp"
#include "economy/item_records.hpp"
#include "engine/records.hpp"
#include "engine/ui.hpp"
#include "headless/autopilot.hpp"
#include "scene/default_scene.hpp"

namespace ck {
namespace {

using engine::Scene;

TEST(EconomyTables, TheGameTablesAreSound) {
  EXPECT_EQ(check_economy_tables(), "");
}

// The bad rows are copies, so the real table stays as it is. The sound first row adds no line to
// the report and gives the twin a key to clash with.
TEST(EconomyTables, ABadPotionTableIsRefusedRowByRow) {
  PotionRow twin = potions::初级红;  // the small red crystal's key again
  PotionRow no_user = potions::中级红;
  no_user.add_user = nullptr;
  PotionRow no_buy = potions::高级红;
  no_buy.buy = nullptr;
  PotionRow bad_toast = potions::初级蓝;
  bad_toast.restored = "回复{1}点魔法值";
  const PotionRow* rows[] = {&potions::初级红, &twin, &no_user, &no_buy, &bad_toast};
  EXPECT_EQ(check_potion_rows(rows),
            "kPotions row 1 (初级红水晶): the key of row 0 again\n"
            "kPotions row 2 (中级红水晶): no factory for its user\n"
            "kPotions row 3 (高级红水晶): no shop method\n"
            "kPotions row 4 (初级蓝水晶): the toast \"回复{1}点魔法值\" cannot be formatted: {1} "
            "names no number of the 1 it is given\n");
}

TEST(EconomyTables, BadItemOfferKindAndTierRowsAreNamed) {
  // The repeated row breaks two rules and gets a line for each, while its first copy goes
  // unreported. The last row has no key to show, so its line gives the row number alone.
  const ItemRow items[] = {kItems[0], kItems[2], kItems[2], {"", 0, -1, "pickup", {}}};
  EXPECT_EQ(check_item_rows(items),
            "kItems row 2 (普通星石): the key of row 1 again\n"
            "kItems row 2 (普通星石): a panel place another item has\n"
            "kItems row 3: no key\n");

  ItemExchangeOffer offers[] = {kItemExchangeOffers[0], kItemExchangeOffers[1]};
  // With 31 written in, the caption has no place left for the number it is given.
  offers[1].caption = "经验×31";
  offers[0].method = nullptr;
  EXPECT_EQ(check_item_exchange_offers(offers),
            "kItemExchangeOffers row 0 (兑换金币): no method\n"
            "kItemExchangeOffers row 1 (兑换少量经验): the caption \"经验×31\" cannot be "
            "formatted: it never shows {0}\n");

  BlessingKindRow kinds[] = {kBlessingKinds[5], kBlessingKinds[6]};
  kinds[0].base = nullptr;
  kinds[1].text = "经验提升：{0}%{1}";
  EXPECT_EQ(check_blessing_kinds(kinds),
            "kBlessingKinds row 0 (选择金币值): no value or nowhere to add it\n"
            "kBlessingKinds row 1 (选择经验值): the text \"经验提升：{0}%{1}\" cannot be "
            "formatted: {1} names no number of the 1 it is given\n");

  ArtifactRow artifacts[] = {kArtifacts[0], kArtifacts[0]};
  artifacts[1].gain_line = "额外生命值+";
  EXPECT_EQ(check_artifact_rows(artifacts),
            "kArtifacts row 1 (血气壁垒): the key of row 0 again\n"
            "kArtifacts row 1 (血气壁垒): the gain line \"额外生命值+\" cannot be formatted: it "
            "never shows {0}\n");

  BlessingTierRow no_factory = blessing_tiers::勇气与信念III;
  no_factory.add = nullptr;
  // The repeat stands two rows after its first copy, so comparing neighbours alone would miss it.
  const BlessingTierRow* tiers[] = {&blessing_tiers::勇气与信念I, &no_factory,
                                    &blessing_tiers::勇气与信念I};
  EXPECT_EQ(check_blessing_tiers(tiers),
            "kBlessingTiers row 1 (勇气与信念III): no factory\n"
            "kBlessingTiers row 2 (勇气与信念I): the key of row 0 again\n");
}

// The default scene, started, with its toasts read back.
class EveryRowInTheTown : public ::testing::Test {
 protected:
  // If the start button cannot be clicked, the failed assertion ends the set-up and GoogleTest
  // skips the test body, so no test runs against a scene that has not started.
  void SetUp() override {
    scene.load(build_default_scene);
    scene.frame(1.0 / 60);
    ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
    scene.frame(1.0 / 60);
  }
  // Presses a button shown or hidden (the NPC panels are closed).
  void press(const std::string& name) {
    // Calls what is bound to the button instead of clicking it, which is why a closed panel is no
    // obstacle. A failed assertion leaves only this method; the test that called it goes on.
    engine::GameObject* o = scene.find(name);
    ASSERT_NE(o, nullptr) << name;
    auto* b = o->get_component<engine::Button>();
    ASSERT_NE(b, nullptr) << name;
    ASSERT_FALSE(b->on_click.empty()) << name << " is bound to nothing";
    for (const auto& m : b->on_click) m.call();
  }
  std::string last_toast() {
    // Each child that has a label overwrites the text, so the last one in the area wins; with no
    // toast the result is empty. The tests count on the newest toast being the last child.
    std::string text;
    for (engine::ObjectRef t : scene.find(scene_names::kToastArea)->children())
      if (auto* label = t->get_component_in_children<engine::Text>(true)) text = label->text();
    return text;
  }
  Scene scene{3};
};

TEST_F(EveryRowInTheTown, EveryCrystalIsBoughtAndDrunkThroughItsButtons) {
  ThingsManager& things = *ThingsManager::instance;
  人物属性& hero = *人物属性::instance;
  for (std::size_t i = 0; i < std::size(kPotions); ++i) {
    const PotionRow& row = *kPotions[i];
    SCOPED_TRACE(std::string(row.key));
    things.*row.count = 0;
    things.coin = row.price;
    // Button i belongs to row i, so both button lists must keep the order of kPotions.
    press(scene_names::kBuyPotionButtons[i]);
    EXPECT_EQ(things.*row.count, 1);
    EXPECT_EQ(things.coin, 0);
    EXPECT_EQ(last_toast(), "获得一颗" + std::string(row.key) + "！");
    const float before = hero.*row.pool.current;
    // Worked out before the drink, since the amount is computed from the hero and the drink
    // changes him.
    const float restores = row.restores(hero);
    press(scene_names::kDrinkPotionButtons[i]);
    EXPECT_EQ(things.*row.count, 0);
    // No frame has run since the press, so the sum is still uncut even where it passes the
    // maximum.
    EXPECT_EQ(hero.*row.pool.current, before + restores);
    EXPECT_EQ(last_toast(), engine::format(row.restored, restores));
  }
}

TEST_F(EveryRowInTheTown, EveryItemOfferAddsToItsItem) {
  for (const ItemExchangeOffer& offer : kItemExchangeOffers) {
    if (!offer.item) continue;
    SCOPED_TRACE(std::string(offer.method_name));
    const std::string method(offer.method_name);
    Item_SO& record = scene.records().get<Item_SO>(offer.item->key);
    const std::int32_t held = record.itemCount;
    // Enough for exactly two: the price times the 2 typed below, so nothing may be left over.
    SaveLoadManager::instance->current_memory = offer.price * 2;
    scene.find(method + "数量框")->get_component<engine::InputField>()->set_text("2");
    press(method + "按钮");
    EXPECT_EQ(record.itemCount, held + 2);
    EXPECT_EQ(SaveLoadManager::instance->current_memory, 0);
  }
}

TEST_F(EveryRowInTheTown, EveryStoneIsSmeltedThroughItsButton) {
  Item_SO& marks = scene.records().get<Item_SO>("星之痕");
  for (std::size_t k = 0; k < kSmeltedStones.size(); ++k) {
    const ItemRow& stone = *kSmeltedStones[k];
    SCOPED_TRACE(std::string(stone.key));
    scene.records().get<Item_SO>(stone.key).itemCount = 1;
    // Marks pile up from stone to stone, so the starting count is read anew in each round.
    const std::int32_t before = marks.itemCount;
    press(scene_names::kSmeltButtons[k]);
    EXPECT_EQ(marks.itemCount, before + stone.star_marks);
    // The record carries its own yield, which has to agree with the table's row.
    EXPECT_EQ(scene.records().get<Item_SO>(stone.key).产出星之痕, stone.star_marks);
  }
}

}  // namespace
}  // namespace ck
