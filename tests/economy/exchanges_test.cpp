/*
 * Drives the economy's trades by direct calls, with no frame run, and checks what was paid, what
 * was granted and which toast came up. ExchangeTest builds one scene with the wallet, the fragment
 * store, the hero and a shop whose input box the tests type into; TrialSoulTest and ChestTest run
 * that setup first and add their own objects. Tests write balances straight into the fields, call
 * a trade, then read the same fields and the recorded toasts. A refused trade must leave its
 * balances untouched, so the refusal tables compare them with the values set before the call.
 */
#include "economy/exchanges.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allies/blessings.hpp"
#include "allies/hero_clone.hpp"
#include "common/toast_recorder.hpp"
#include "defence/save_load_manager.hpp"
#include "defence/wave_director.hpp"
#include "economy/things_manager.hpp"
#include "hero/hero_attributes.hpp"
#include "talents/talent_flags.hpp"
#include "world/trial_tower.hpp"

namespace ck {
namespace {

using engine::Scene;
using Strings = std::vector<std::string>;

// The managers the trades read and pay, with no frame run: nothing moves but the trades.
class ExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    things = &scene.create("ThingsManager")->add_component<ThingsManager>();
    save = &scene.create("SaveLoadManager")->add_component<SaveLoadManager>();
    hero = &scene.create("hero")->add_component<人物属性>();
    engine::GameObject& shop = *scene.create("兑换物品");
    // The offer reads its quantity from this box through the reference set below, so a test fills
    // the box first and calls the trade second.
    box = &shop.add_component<engine::InputField>();
    offer = &shop.add_component<兑换物品>();
    offer->数量框 = engine::ref_of(*box);
    // The offer gets a pointer to the fixture's own record, so a grant of star stones can be read
    // straight from stones.itemCount.
    offer->星石种类 = &stones;
  }
  // Sets the quantity without the box's change notification, so the trade called next is what acts
  // on the text.
  void type(const std::string& text) { box->set_text_without_notify(text); }
  std::vector<std::string> shown() const { return toasts.texts(); }

  // Must stay above the recorder, which is built from it: members are made in this order and
  // destroyed in reverse.
  Scene scene{5};
  testing_support::ToastRecorder toasts{scene};
  ThingsManager* things = nullptr;
  SaveLoadManager* save = nullptr;
  人物属性* hero = nullptr;
  engine::InputField* box = nullptr;
  兑换物品* offer = nullptr;
  Item_SO stones;
};

// Buys four units of each kind at 25 fragments, which uses up the 100 held, so an exact balance
// must be enough. Four units of coins, for example, give 4 x 500 = 2000.
TEST_F(ExchangeTest, ItemOffersGrantTheirGoods) {
  struct Case {
    const char* name;
    void (*buy)(兑换物品&);  // a plain function: member-function pointers upset UBSan's checks
    float ThingsManager::*currency;  // null for the star stones and the experience
    float per_unit;
  };
  const Case cases[] = {
      {"coins", [](兑换物品& o) { o.兑换金币(); }, &ThingsManager::coin, 500},
      {"skill points", [](兑换物品& o) { o.兑换技能点数(); }, &ThingsManager::skill_point, 300},
      {"awakening points", [](兑换物品& o) { o.兑换神器觉醒点(); }, &ThingsManager::觉醒点数, 100},
      {"magic ore", [](兑换物品& o) { o.兑换魔矿石(); }, nullptr, 1},
      {"mythic stones", [](兑换物品& o) { o.兑换神话星石(); }, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    save->current_memory = 100;
    offer->price = 25;
    stones.itemCount = 2;
    // The grant is measured as a difference, so the balance the wallet starts with does not
    // matter.
    const float before = c.currency ? things->*c.currency : 0;
    type("4");  // exactly the fragments held
    c.buy(*offer);
    EXPECT_EQ(save->current_memory, 0);
    // Rows without a wallet field pay in star stones: 2 held plus 4 bought must make 6.
    if (c.currency)
      EXPECT_EQ(things->*c.currency - before, 4 * c.per_unit);
    else
      EXPECT_EQ(stones.itemCount, 6);
    EXPECT_EQ(shown().back(), "兑换成功！");
  }
}

// Pins that the experience is added in three separate float additions, not as one sum. The
// starting value is chosen so that the two ways give different results.
TEST_F(ExchangeTest, ExperienceComesInThreeStepsAUnit) {
  save->current_memory = 30;
  offer->price = 10;
  // At 2^24 a float counts in steps of 2: 10 + 10 + 11 per unit is then 10 + 10 + 12, not 31.
  hero->p_exp = 16777216.0f;
  type("3");
  offer->兑换少量经验();
  // In the first unit the last step reaches 16777247, halfway between two floats, and the tie goes
  // to 16777248, so the unit gains 32 and three units gain 96. Adding 3 x 31 = 93 in one go would
  // round to a gain of 92 instead.
  EXPECT_EQ(hero->p_exp, 16777216.0f + 3 * 32);
  hero->p_exp = 0;
  save->current_memory = 10;
  type("1");
  offer->兑换少量经验();
  // Near zero the three additions are exact, so one unit gives 10 + 10 + 11 = 31.
  EXPECT_EQ(hero->p_exp, 31);
}

// Text that is not a plain whole number within 32 bits is ignored without a toast. A number that
// parses but is zero or negative gets one toast, and one that costs more than the fragments held
// gets another.
TEST_F(ExchangeTest, TypedQuantitiesAreRefusedSafely) {
  struct Case {
    std::string text;
    const char* toast;  // null: nothing shown
  };
  const Case cases[] = {
      {"", nullptr},
      {"abc", nullptr},
      {"1e3", nullptr},
      {"0x10", nullptr},
      {"12abc", nullptr},
      {"2147483648", nullptr},
      {std::string(10000, '9'), nullptr},
      {"0", "嘿嘿！你想干啥！"},
      {"-3", "嘿嘿！你想干啥！"},
      {"-2147483648", "嘿嘿！你想干啥！"},
      // 2^31 - 1 units at 1000 fragments is far past any 32-bit total, and wraps no price.
      {"2147483647", "碎片不足！"},
      {"5", "碎片不足！"},
  };
  for (const Case& c : cases) {
    // The text of ten thousand digits gets a short name, to keep a failure message readable.
    SCOPED_TRACE(c.text.size() > 20 ? "many nines" : c.text);
    // At 1000 each, 4000 fragments pay for four units, so the 5 in the last row is the smallest
    // quantity refused for its cost.
    save->current_memory = 4000;
    offer->price = 1000;
    const float coins = things->coin;
    const std::size_t before = shown().size();
    type(c.text);
    offer->兑换金币();
    EXPECT_EQ(save->current_memory, 4000);
    EXPECT_EQ(things->coin, coins);
    if (c.toast) {
      // ASSERT ends the test when no toast was added, so the next line cannot read an old toast or
      // an empty list.
      ASSERT_EQ(shown().size(), before + 1);
      EXPECT_EQ(shown().back(), c.toast);
    } else {
      EXPECT_EQ(shown().size(), before);
    }
  }
}

// 2,000,000,000 held plus as many bought is 4,000,000,000, above the 32-bit maximum of
// 2,147,483,647. The count must stop at that maximum and not wrap to a negative number.
TEST_F(ExchangeTest, StarStonesStopAtTheLargestCount) {
  save->current_memory = 2'000'000'000;
  offer->price = 0;  // a free offer, as a scene may author it
  stones.itemCount = 2'000'000'000;
  type("2000000000");
  offer->兑换传说星石();
  EXPECT_EQ(stones.itemCount, std::numeric_limits<std::int32_t>::max());
}

TEST_F(ExchangeTest, DescriptionShowsPriceAndFragments) {
  auto& label = scene.create("des")->add_component<engine::Text>();
  offer->des = engine::ref_of(label);
  offer->price = 30;
  save->current_memory = 7;
  // Called by hand because no frame runs here to refresh the label.
  offer->update(0);
  EXPECT_EQ(label.text(), "记忆碎片:30<color=red>(7)</color>");
}

// ---- the trial-soul exchange -------------------------------------------------------------------

class TrialSoulTest : public ExchangeTest {
 protected:
  // The base setup has to run first, since it creates the wallet and the hero; without it things
  // and hero would still be null in these tests.
  void SetUp() override {
    ExchangeTest::SetUp();
    souls = &scene.create("试炼之魂兑换")->add_component<试炼之魂兑换>();
    souls->可兑换 = 5;
    flags = &scene.create("TalentStaste")->add_component<TalentStaste>();
    clones = &scene.create("玩家分身管理器")->add_component<玩家分身管理器>();
    blessings = &scene.create("勇气与信念管理器")->add_component<勇气与信念管理器>();
    tower = &scene.create("试炼之塔管理器")->add_component<试炼之塔管理器>();
    director = &scene.create("MonsterMangaer")->add_component<MonsterMangaer>();
  }
  试炼之魂兑换* souls = nullptr;
  TalentStaste* flags = nullptr;
  玩家分身管理器* clones = nullptr;
  勇气与信念管理器* blessings = nullptr;
  试炼之塔管理器* tower = nullptr;
  MonsterMangaer* director = nullptr;
};

// Rows that fail more than one check show the order by their toast: the exchange limit first, then
// the souls held, then the talent. With 0 exchanges left and 0 souls, for example, the limit is
// what the player hears about.
TEST_F(TrialSoulTest, RefusalsInOrderSpendNothing) {
  struct Case {
    const char* what;
    // Goes into 可兑换, the exchanges still allowed; 0 means the limit is reached.
    std::int32_t left;
    // Goes into the wallet's 试炼之魂, of which a successful exchange spends one.
    std::int32_t held;
    void (*offer)(试炼之魂兑换&);
    const char* toast;
  };
  const Case cases[] = {
      {"limit before souls", 0, 0, [](试炼之魂兑换& e) { e.兑换灵巧(); }, "兑换上限！"},
      {"limit before the talent", 0, 3, [](试炼之魂兑换& e) { e.兑换分身之术(); }, "兑换上限！"},
      {"souls before the talent", 2, 0, [](试炼之魂兑换& e) { e.兑换分身之术(); },
       "试炼之魂不足,无法兑换!"},
      {"clone talent missing", 2, 3, [](试炼之魂兑换& e) { e.兑换分身之术(); },
       "请先激活魔法分身天赋!"},
      {"blessing line missing", 2, 3, [](试炼之魂兑换& e) { e.兑换神之祝福(); },
       "请先激活勇气与信念天赋!"},
  };
  // No row sets a talent flag, so the two rows with a missing talent rest on the flags being off
  // by default.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    souls->可兑换 = c.left;
    souls->已兑换 = 0;
    things->试炼之魂 = c.held;
    // Both effect targets start from known values, so a refusal that still applied its effect
    // would show in the checks below.
    clones->玩家分身上限 = 1;
    blessings->祝福所需数量 = 70;
    c.offer(*souls);
    EXPECT_EQ(shown().back(), c.toast);
    EXPECT_EQ(things->试炼之魂, c.held);
    EXPECT_EQ(souls->可兑换, c.left);
    EXPECT_EQ(souls->已兑换, 0);
    EXPECT_EQ(clones->玩家分身上限, 1);
    EXPECT_EQ(blessings->祝福所需数量, 70);
  }
}

// Takes each of the eight offers once, with souls and exchanges to spare and both talents active,
// then checks all the effects together.
TEST_F(TrialSoulTest, OffersApplyTheirEffects) {
  things->试炼之魂 = 10;
  souls->可兑换 = 10;
  director->batchs = 10;
  hero->p_lv = 4;
  // Starting values other than zero tell replacing from adding: adding 5000 to 123 would give
  // 5123, and 500 to 45 would give 545.
  hero->p_extra_hp = 123;
  hero->p_extra_mp = 45;
  flags->魔法分身 = true;
  clones->玩家分身上限 = 1;
  blessings->勇气与信念 = true;
  blessings->祝福所需数量 = 70;

  souls->兑换灵巧();
  souls->兑换分身之术();
  souls->兑换神之祝福();
  souls->兑换时光();
  souls->兑换生命之泉();
  souls->兑换魔法之泉();
  souls->兑换碎甲();
  souls->兑换锐利();

  EXPECT_EQ(tower->伤害减免, 3000);
  EXPECT_EQ(clones->玩家分身上限, 3);
  // One blessing takes 8 off the number needed: 70 - 8 = 62.
  EXPECT_EQ(blessings->祝福所需数量, 62);
  // This is 33 x 25 x 0.5 = 412.5, which a float holds exactly, so plain equality works.
  EXPECT_EQ(hero->p_exp, (2 * 4 + 25) * 25 * 0.5f);
  EXPECT_EQ(hero->p_extra_hp, 5000);  // replaced, not added
  EXPECT_EQ(hero->p_extra_mp, 500);
  EXPECT_EQ(hero->额外暴击伤害, 50);
  EXPECT_EQ(hero->额外暴击率, 1);
  EXPECT_EQ(things->试炼之魂, 2);
  // Each exchange moves one from 可兑换 to 已兑换, so the two still add up to the 10 set at the start.
  EXPECT_EQ(souls->已兑换, 8);
  EXPECT_EQ(souls->可兑换, 2);
  EXPECT_EQ(shown(), Strings(8, "兑换成功！"));
}

// Seven blessings bring 70 down to 14, and the eighth would pass the floor, so it lands on it. The
// other four of the twelve tries are refused.
TEST_F(TrialSoulTest, DivineBlessingStopsAtTheFloor) {
  things->试炼之魂 = 20;
  souls->可兑换 = 20;
  blessings->勇气与信念 = true;
  blessings->祝福所需数量 = 70;
  for (int i = 0; i < 12; ++i) souls->兑换神之祝福();
  EXPECT_EQ(blessings->祝福所需数量, blessings->最少所需数量);
  // 70 - 8 x 7 = 14, then the floor; the soul of every later try is kept.
  EXPECT_EQ(souls->已兑换, 8);
  // 20 souls less the 8 spent.
  EXPECT_EQ(things->试炼之魂, 12);
  // At the floor the refusal uses the same toast as a used-up limit, although only 8 of the 20
  // exchanges have been taken.
  EXPECT_EQ(shown().back(), "兑换上限！");
}

// ---- the sealed chest --------------------------------------------------------------------------

class ChestTest : public ExchangeTest {
 protected:
  void SetUp() override {
    ExchangeTest::SetUp();
    engine::GameObject& o = *scene.create("封印宝箱");
    chest_box = &o.add_component<engine::InputField>();
    chest = &o.add_component<封印宝箱>();
    chest->输入框 = engine::ref_of(*chest_box);
    chest->箱子价格 = 1000;
    // Each kind of stone has its own record, so a test can see which kind a prize went to.
    chest->传说星石 = &legendary;
    chest->史诗星石 = &epic;
    chest->神话星石 = &mythic;
  }
  // This is not the base fixture's box: type() does not fill it, so the chest tests set its text
  // directly.
  engine::InputField* chest_box = nullptr;
  封印宝箱* chest = nullptr;
  Item_SO legendary, epic, mythic;
};

// Hands a number from 1 to 100 straight to 开箱, so each prize is checked without chance. Several
// rows sit on both sides of a border: 15 pays 100 coins but 16 pays 300, 91 pays 3000 but 92 pays
// 9999, and 97 gives legendary stones but 98 gives epic ones.
TEST_F(ChestTest, BandsFollowTheWidths) {
  struct Case {
    int r;
    float coins;
    int legendary, epic, mythic;
    const char* toast;
  };
  const Case cases[] = {
      {1, 100, 0, 0, 0, "你卖出宝箱里的物品获得金币：100"},
      {15, 100, 0, 0, 0, "你卖出宝箱里的物品获得金币：100"},
      {16, 300, 0, 0, 0, "你卖出宝箱里的物品获得金币：300"},
      {55, 500, 0, 0, 0, "你卖出宝箱里的物品获得金币：500"},
      {65, 800, 0, 0, 0, "你卖出宝箱里的物品获得金币：800"},
      {81, 1500, 0, 0, 0, "恭喜！你卖出宝箱里的物品获得金币：1500"},
      {91, 3000, 0, 0, 0, "恭喜！你卖出宝箱里的物品获得金币：3000"},
      {92, 9999, 0, 0, 0, "金光闪闪！你卖出宝箱里的物品获得金币：9999"},
      {97, 0, 3, 0, 0, "五彩斑斓的光！获得了三颗：传说星石"},
      {98, 0, 0, 2, 0, "五彩斑斓的光！获得了两颗：史诗星石"},
      {99, 0, 0, 2, 0, "五彩斑斓的光！获得了两颗：史诗星石"},
      {100, 0, 0, 0, 1, "五彩斑斓的光！获得了一颗：神话星石"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    // All four balances are cleared for each row, so a prize of the wrong kind shows up where 0 is
    // expected.
    things->coin = 0;
    legendary.itemCount = epic.itemCount = mythic.itemCount = 0;
    // 开箱 takes no price, so the coins afterwards are the prize alone; paying belongs to 购买封印宝箱.
    chest->开箱(c.r);
    EXPECT_EQ(things->coin, c.coins);
    EXPECT_EQ(legendary.itemCount, c.legendary);
    EXPECT_EQ(epic.itemCount, c.epic);
    EXPECT_EQ(mythic.itemCount, c.mythic);
    EXPECT_EQ(shown().back(), c.toast);
  }
}

// 3000 coins pay for exactly three chests at 1000. The test does not fix which prizes come out, so
// it checks the number and wording of the toasts and not the final balance.
TEST_F(ChestTest, BuyingSeveralPaysOnceAndToastsEach) {
  things->coin = 3000;
  chest_box->set_text_without_notify("3");
  chest->购买封印宝箱();
  // Every prize toasts once; the price is taken before the first chest pays anything.
  EXPECT_EQ(shown().size(), 3u);
  // Coin prizes mention 金币 and stone prizes 星石. The toast for too few coins also contains 金币, so
  // the count of three above is what rules out a refusal.
  for (const std::string& t : shown())
    EXPECT_TRUE(t.find("金币") != std::string::npos || t.find("星石") != std::string::npos) << t;
}

// At 1000 a chest, 5000 coins pay for five, so 6 is the first quantity refused for its cost. Text
// that is no whole number, such as 1.5 or an empty box, is ignored without a toast.
TEST_F(ChestTest, RefusalsChangeNothing) {
  const struct {
    const char* text;
    float coin;
    const char* toast;
  } cases[] = {{"0", 5000, "嘿嘿！你想干啥！"}, {"-1", 5000, "嘿嘿！你想干啥！"},
               {"6", 5000, "当前金币不足！"},   {"2147483647", 5000, "当前金币不足！"},
               {"1.5", 5000, nullptr},          {"", 5000, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    things->coin = c.coin;
    const std::size_t before = shown().size();
    chest_box->set_text_without_notify(c.text);
    chest->购买封印宝箱();
    EXPECT_EQ(things->coin, c.coin);
    EXPECT_EQ(shown().size(), before + (c.toast ? 1 : 0));
    if (c.toast) {
      EXPECT_EQ(shown().back(), c.toast);
    }
  }
}

// ---- the one-time purchases --------------------------------------------------------------------

TEST_F(ExchangeTest, SandSculptureShowsThePetsOnce) {
  engine::GameObject& o = *scene.create("沙雕");
  auto& sculpture = o.add_component<沙雕>();
  sculpture.need_coin = 500;
  sculpture.btn1 = scene.create("btn1");
  sculpture.btn2 = scene.create("btn2");
  sculpture.btn3 = scene.create("btn3");
  // The buttons start hidden, so finding them active later shows that the purchase did it.
  for (auto b : {sculpture.btn1, sculpture.btn2, sculpture.btn3}) b->set_active(false);
  things->coin = 499;
  sculpture.购买();
  EXPECT_EQ(shown().back(), "金币不足！");
  EXPECT_FALSE(sculpture.btn1->active_self());
  things->coin = 500;
  sculpture.购买();
  EXPECT_EQ(things->coin, 0);
  for (auto b : {sculpture.btn1, sculpture.btn2, sculpture.btn3}) EXPECT_TRUE(b->active_self());
  EXPECT_FALSE(o.active_self());
  EXPECT_EQ(shown().back(), "购买成功！点击头像里宠物选项可使用。");
}

// Clears one shortage at a time, so each toast names the check that failed: coins first, then
// skill points. The second try has enough coins but must not take them, so both balances have to
// be checked before either is paid.
TEST_F(ExchangeTest, VoidFlameChecksCoinsThenSkillPoints) {
  engine::GameObject& o = *scene.create("虚无之炎");
  auto& flame = o.add_component<虚无之炎>();
  flame.need_coin = 1000;
  flame.need_skill = 50;
  flame.skill_btn = scene.create("虚无之炎按钮");
  flame.skill_btn->set_active(false);
  things->coin = 999;
  things->skill_point = 0;
  flame.购买();
  EXPECT_EQ(shown().back(), "金币不足！");
  things->coin = 1000;
  flame.购买();
  EXPECT_EQ(shown().back(), "技能点不足，无法学习！");
  EXPECT_EQ(things->coin, 1000);
  things->skill_point = 50;
  flame.购买();
  EXPECT_EQ(things->coin, 0);
  EXPECT_EQ(things->skill_point, 0);
  EXPECT_TRUE(flame.skill_btn->active_self());
  EXPECT_FALSE(o.active_self());
  EXPECT_EQ(shown().back(), "成功学习技能：虚无之炎");
}

}  // namespace
}  // namespace ck
