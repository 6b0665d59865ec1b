// The town's economy beyond the potion shop: the blacksmith's panel (forge, ascension, smelting),
// the item exchange, the trial-soul exchange, the merchant's chest, sand sculpture and void
// flame; and the allies: the blessing manager with its panel template, the clone manager, the
// summon button and the clone's templates. The goods fill the NPCs' panels (Town::shared_panel):
// the forge the blacksmith's, the item exchange the flower spirit's, the trial-soul exchange the
// paladin's, the rarer goods the right half of the merchant's; the NPCs' piece opens and closes
// them.
#include <array>
#include <string>
#include <vector>

#include "allies/blessings.hpp"
#include "allies/hero_clone.hpp"
#include "common/table_check.hpp"
#include "economy/blacksmith.hpp"
#include "economy/economy_tables.hpp"
#include "economy/exchanges.hpp"
#include "economy/item_records.hpp"
#include "economy/item_table.hpp"
#include "economy/potions.hpp"
#include "engine/bodies.hpp"
#include "engine/numbers.hpp"
#include "engine/records.hpp"
#include "engine/sprite.hpp"
#include "engine/trigger_area.hpp"
#include "engine/ui.hpp"
#include "scene/economy_tuning.hpp"
#include "scene/layers.hpp"
#include "scene/town_parts.hpp"
#include "scene/ui_builders.hpp"
#include "talents/passive_records.hpp"

namespace ck::town {

using engine::Color;
using engine::GameObject;
using engine::ObjectRef;
using engine::Vec2;

namespace {

// Where `item` stands among `items` by rarity (the items' table runs from common to mythic).
template <class Items>
std::size_t rarity_rank(const ItemRow& item, const Items& items) {
  // The rank is a count of the listed items with a smaller id, so the list itself need not be
  // sorted. With ids 7, 2 and 5, the item with id 5 gets rank 1. Ids must differ within the list,
  // or two items would share a rank and be drawn in the same place.
  std::size_t rank = 0;
  for (const ItemRow* other : items)
    if (other->id() < item.id()) ++rank;
  return rank;
}

// An item's picture in its colour, the same as its pickup's in the world and its row in the bag.
void item_icon(engine::Scene& scene, ObjectRef parent, Vec2 anchor, Vec2 offset, float side,
               const ItemRow& row) {
  ObjectRef o = widget(scene, "图标", parent, anchor, offset, {side, side});
  auto& image = o->add_component<engine::Image>();
  image.sprite = std::string(row.icon);
  image.color = row.tint;
  image.raycast_target = false;
}

// Shared by the ascension panels, the forge and smelting cards, the exchange rows and the
// merchant's rows, so one change here recolours them together.
constexpr Color kTabColor{0.14f, 0.17f, 0.26f, 1};

// Builds a number field that starts at 1 and returns a reference for the owning component to keep,
// which is how a purchase or exchange method reaches the amount typed. The name must be distinct
// for each box, since the inner label's name is derived from it.
engine::Ref<engine::InputField> quantity_box(engine::Scene& scene, const std::string& name,
                                             ObjectRef parent, Vec2 anchor, Vec2 offset) {
  ObjectRef o = widget(scene, name, parent, anchor, offset, {120, 44});
  auto& image = o->add_component<engine::Image>();
  image.color = Color{0.9f, 0.9f, 0.95f, 1};
  auto& field = o->add_component<engine::InputField>();
  field.content_type = engine::ContentType::integer_number;
  // Nine digits give at most 999,999,999, which still fits a 32-bit signed integer; a tenth digit
  // could pass 2,147,483,647.
  field.character_limit = 9;
  field.placeholder = "数量";
  // Set without notifying, so that filling in the starting value during the build does not count
  // as the player's edit.
  field.set_text_without_notify("1");
  label(scene, name + "文字", o, {0.5f, 0.5f}, {}, {120, 44}, "", 24, Color{0.1f, 0.1f, 0.15f, 1});
  return engine::ref_of(field);
}

// Finds the shared record by the row's key. Callers store the address of the result in their
// components, so the records have to stay in place for as long as those components live.
Item_SO& item(engine::Scene& scene, const ItemRow& row) {
  return scene.records().get<Item_SO>(row.key);
}

// ---- the blacksmith ----------------------------------------------------------------------------

template <class Panel>
ObjectRef ascension_panel(engine::Scene& scene, ObjectRef tab, int index) {
  // Panel is the component type of one artifact; the three types need the same field names and a
  // 吞噬升阶 method, because this one body fills them all. The index picks the artifact, the panel's
  // name and the button's name, so those three tables must keep the same order. It must be 0 to 2,
  // giving x offsets of -360, 0 and 360.
  const ArtifactRow& artifact = kArtifacts[static_cast<std::size_t>(index)];
  ObjectRef o =
      widget(scene, scene_names::kAscensionPanels[static_cast<std::size_t>(index)], tab,
             {0.5f, 1.0f}, {-360.0f + 360.0f * static_cast<float>(index), -235}, {350, 430}, false);
  auto& image = o->add_component<engine::Image>();
  image.sprite = "panel";
  image.color = kTabColor;
  auto& p = o->add_component<Panel>();
  p.神器被动 = &scene.records().get<PassiveSkill_SO>(artifact.passive.key);
  p.魔矿石 = &item(scene, item_row("魔矿石"));
  p.星之痕 = &item(scene, item_row("星之痕"));
  // These are only the amounts for the first step. The panel's level, description and material
  // labels start empty and are reached through the references stored below.
  p.所需魔矿石数量 = kFirstStepOre;
  p.所需星之痕数量 = kFirstStepStarMarks;
  label(scene, "名字", o, {0.5f, 1.0f}, {0, -25}, {330, 40}, artifact.name, 26, kGold);
  p.lv = label(scene, "lv", o, {0.5f, 1.0f}, {0, -60}, {330, 36}, "", 24);
  p.des = label(scene, "des", o, {0.5f, 1.0f}, {0, -165}, {330, 170}, "", 18, kWhite,
                engine::TextAlign::upper_left);
  p.材料 = label(scene, "材料", o, {0.5f, 0.0f}, {0, 135}, {330, 150}, "", 18, kWhite,
                 engine::TextAlign::upper_left);
  // The method is taken from Panel itself, so each instantiation binds its button to its own
  // component type although the method's name is the same.
  button(scene, scene_names::kAscendButtons[static_cast<std::size_t>(index)], o, {0.5f, 0.0f},
         {0, 35}, {200, 52}, "升阶", p, &Panel::吞噬升阶, "吞噬升阶");
  // Returned still hidden; the caller hands it to the matching forge card, which needs a reference
  // to it.
  return o;
}

// The order of the build matters: the tabs come first because everything else is parented to them,
// then the ascension panels, and the forge cards after those because each card stores the panel of
// its artifact.
void fill_blacksmith_panel(engine::Scene& scene, Town& town, ObjectRef p) {
  auto& tabs = p->add_component<铁匠铺面板管理>();
  // The tabs occupy the same rectangle, so just one may be shown at a time; forging is the one
  // shown at the start.
  auto tab = [&](const char* name, bool shown) {
    return widget(scene, name, p, {0.5f, 0.5f}, {0, -60}, {1060, 460}, shown);
  };
  tabs.锻造 = tab("锻造", true);
  tabs.升阶 = tab("升阶", false);
  tabs.熔炼 = tab("熔炼", false);
  // The tab buttons hang on the blacksmith's panel rather than on a tab, so they stay reachable
  // whichever tab is hidden.
  button(scene, scene_names::kBlacksmithTabButtons[0], p, {0.0f, 1.0f}, {110, -100}, {180, 56},
         "锻造", tabs, &铁匠铺面板管理::打开锻造, "打开锻造");
  button(scene, scene_names::kBlacksmithTabButtons[1], p, {0.0f, 1.0f}, {300, -100}, {180, 56},
         "升阶", tabs, &铁匠铺面板管理::打开升阶, "打开升阶");
  button(scene, scene_names::kBlacksmithTabButtons[2], p, {0.0f, 1.0f}, {490, -100}, {180, 56},
         "熔炼", tabs, &铁匠铺面板管理::打开熔炼, "打开熔炼");

  // Before an artifact is forged its ascension panel is hidden: its place says what opens it.
  // The panel, once shown, covers the line.
  for (std::size_t i = 0; i < std::size(kArtifacts); ++i)
    label(scene, "未锻造" + std::string(kArtifacts[i].name), tabs.升阶, {0.5f, 1.0f},
          {-360.0f + 360.0f * static_cast<float>(i), -230}, {330, 160},
          engine::format(
              "「{0}」尚未锻造\n在锻造页用魔矿石×{1}、传说星石×{2}\n和金币锻造后，即可在此升阶",
              kArtifacts[i].name, kForgeOre, kForgeLegendaryStones),
          20, Color{0.75f, 0.78f, 0.85f, 1});
  // The component types must stand in the order of kArtifacts, since the number passed beside each
  // type chooses the artifact's name, passive record and buttons. A swap would still compile but
  // would put one artifact's component under another's name.
  const std::array<ObjectRef, 3> ascensions = {
      ascension_panel<吞噬>(scene, tabs.升阶, 0),
      ascension_panel<升阶_贤者之石>(scene, tabs.升阶, 1),
      ascension_panel<升阶_屠龙者>(scene, tabs.升阶, 2),
  };
  // One index runs through the card names, coin prices, passive icons, buttons and ascension
  // panels, so these lists must agree on the order of the artifacts. The cards are 350 wide and
  // 360 apart, in line with the ascension panels of the other tab.
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const ArtifactRow& artifact = kArtifacts[k];
    ObjectRef o = widget(scene, scene_names::kForgeEntries[k], tabs.锻造, {0.5f, 0.5f},
                         {-360.0f + 360.0f * static_cast<float>(i), 0}, {350, 420});
    auto& image = o->add_component<engine::Image>();
    image.sprite = "panel";
    image.color = kTabColor;
    auto& forge = o->add_component<锻造神器>();
    // The cast relies on the enumerators having the values 0, 1 and 2 in the order of kArtifacts.
    // Reordering either one alone would make a card forge a different artifact from the one it
    // names.
    forge.神器名字 = static_cast<锻造神器::神器>(i);
    forge.魔矿石 = &item(scene, item_row("魔矿石"));
    forge.传说星石 = &item(scene, item_row("传说星石"));
    forge.need_coin = kForgeCoins[k];
    forge.神器升阶 = ascensions[k];
    // The passive icons come with the talents' piece; found by name once every piece is built.
    town.links.push_back([&scene, &forge, icon_name = scene_names::kPassiveIcons[k]] {
      // Runs after this loop has ended, hence the icon's name is captured by value while the
      // component is captured by reference and must not move before then. If no object has that
      // name, the field keeps its initial value.
      if (GameObject* icon = scene.find(icon_name)) forge.神器被动图标 = icon->ref();
    });
    label(scene, "名字", o, {0.5f, 1.0f}, {0, -40}, {330, 50}, artifact.name, 30, kGold);
    label(scene, "属性", o, {0.5f, 1.0f}, {0, -110}, {330, 40},
          engine::format(artifact.gain_line, artifact.bonus), 22);
    // The ore and stone amounts are the same for the three artifacts; the coins alone change with
    // the card.
    label(scene, "材料", o, {0.5f, 0.5f}, {0, -10}, {330, 120},
          engine::format("魔矿石：{0}\n传说星石：{1}\n金币：{2}", kForgeOre, kForgeLegendaryStones,
                         kForgeCoins[k]),
          22);
    button(scene, scene_names::kForgeButtons[k], o, {0.5f, 0.0f}, {0, 50}, {220, 60}, "锻造", forge,
           &锻造神器::开始锻造, "开始锻造");
  }

  // The table index k and the display position are kept apart: k chooses the stone and its
  // button's name, while the rarity decides only where the card stands. Reordering the table
  // therefore moves no card, but it does change which button name goes with which stone.
  for (std::size_t k = 0; k < kSmeltedStones.size(); ++k) {
    const ItemRow& stone = *kSmeltedStones[k];
    // Shown from the commonest stone to the rarest, as everywhere else.
    const float slot = static_cast<float>(rarity_rank(stone, kSmeltedStones));
    // Cards are 200 wide and 210 apart: slot 0 stands at x = -420, slot 2 at 0 and slot 4 at 420.
    ObjectRef o = widget(scene, "熔炼" + std::string(stone.key), tabs.熔炼, {0.5f, 0.5f},
                         {-420.0f + 210.0f * slot, 0}, {200, 360});
    auto& image = o->add_component<engine::Image>();
    image.sprite = "panel";
    image.color = kTabColor;
    auto& smelt = o->add_component<熔炼>();
    smelt.item = &item(scene, stone);
    smelt.星之痕 = &item(scene, item_row("星之痕"));
    label(scene, "名字", o, {0.5f, 1.0f}, {0, -35}, {190, 40}, stone.key, 26, stone.tint);
    item_icon(scene, o, {0.5f, 0.5f}, {0, 50}, 44, stone);
    // Both labels start empty and belong to the smelting component through these references.
    smelt.num = label(scene, "num", o, {0.5f, 1.0f}, {0, -90}, {190, 40}, "", 28);
    smelt.des = label(scene, "des", o, {0.5f, 0.5f}, {0, -10}, {190, 80}, "", 18);
    button(scene, scene_names::kSmeltButtons[k], o, {0.5f, 0.0f}, {0, 45}, {160, 56}, "熔炼", smelt,
           &熔炼::熔炼生成星之痕, "熔炼生成星之痕");
  }
}

// ---- the exchanges -----------------------------------------------------------------------------

void fill_item_exchange(engine::Scene& scene, ObjectRef p) {
  // The item offers after the others, from the commonest item to the rarest.
  std::array<std::size_t, std::size(kItemExchangeOffers)> slots{};
  {
    // Slots are given out in two passes. Offers without an item take the first ones in table
    // order, and next ends as their number; item offers then follow by rank. With three plain
    // offers and two items of ids 4 and 2, next is 3, so id 2 gets slot 3 and id 4 gets slot 4.
    std::size_t next = 0;
    for (std::size_t i = 0; i < slots.size(); ++i)
      if (!kItemExchangeOffers[i].item) slots[i] = next++;
    for (std::size_t i = 0; i < slots.size(); ++i)
      if (const ItemRow* item = kItemExchangeOffers[i].item) {
        // The same count as rarity_rank, written out because these entries are offers whose item
        // may be null. Each item may be offered once only: two offers of one item would get the
        // same slot and lie on top of each other.
        std::size_t rank = 0;
        for (const ItemExchangeOffer& other : kItemExchangeOffers)
          if (other.item && other.item->id() < item->id()) ++rank;
        slots[i] = next + rank;
      }
  }
  // Objects are still created in table order; the slot affects their position alone.
  for (std::size_t i = 0; i < std::size(kItemExchangeOffers); ++i) {
    const ItemExchangeOffer& offer = kItemExchangeOffers[i];
    const std::string caption = offer.caption_text();
    const std::string method(offer.method_name);
    const std::size_t slot = slots[i];
    const float column = slot < 5 ? -270.0f : 270.0f;
    const float row = -132.0f - 92.0f * static_cast<float>(slot % 5);
    ObjectRef o = widget(scene, "兑换" + caption, p, {0.5f, 1.0f}, {column, row}, {520, 84});
    auto& image = o->add_component<engine::Image>();
    image.sprite = "panel";
    image.color = kTabColor;
    auto& exchange = o->add_component<兑换物品>();
    exchange.price = offer.price;
    // An offer without an item leaves this field at its initial value and gets no icon, which is
    // also why its text can start further left.
    if (offer.item) exchange.星石种类 = &item(scene, *offer.item);
    if (offer.item) item_icon(scene, o, {0.0f, 0.5f}, {42, 0}, 52, *offer.item);
    // An item's lines stand right of its icon.
    const float text_x = offer.item ? 130.0f : 80.0f;
    // The label's object is kept, not just its text, because the upright layout below has to move
    // it.
    ObjectRef name = label(scene, "名字", o, {0.0f, 0.5f}, {text_x, 14}, {150, 40}, caption, 22,
                           offer.item ? offer.item->tint : kGold)
                         ->game_object()
                         .ref();
    exchange.des = label(scene, "des", o, {0.0f, 0.5f}, {text_x, -20}, {150, 34}, "", 18);
    exchange.数量框 = quantity_box(scene, method + "数量框", o, {1.0f, 0.5f}, {-210, 0});
    // The method comes from the offer's row, so the cards share one component type while each
    // button calls the exchange its own row names. The same row's method name also builds the
    // names of the button and the quantity box.
    ObjectRef press = button(scene, method + "按钮", o, {1.0f, 0.5f}, {-75, 0}, {120, 56}, "兑换",
                             exchange, offer.method, offer.method_name);
    // Held upright (a phone), the offers stand in one column on narrower rows: the quantity box
    // and the button narrower, the lines between the icon and the box.
    const Vec2 lines{offer.item ? 145.0f : 100.0f, offer.item ? 150.0f : 170.0f};
    // Upright, the slot is used directly as the line number: slot 7 stands at y = -132 - 644 =
    // -776. The row shrinks from 520 to 450, so its children need new places as well.
    place_tall(o, {0.5f, 1.0f}, {0, -132.0f - 92.0f * static_cast<float>(slot)}, {450, 84});
    // Here lines.x is the horizontal offset and lines.y the width, not a point. Taking offsets as
    // centres, an item's text spans 70 to 220, between the icon, which ends at 68, and the
    // quantity box, which begins at 450 - 180 - 45 = 225. Widening any of them means moving its
    // neighbours.
    place_tall(name, {0.0f, 0.5f}, {lines.x, 14}, {lines.y, 40});
    place_tall(exchange.des->game_object().ref(), {0.0f, 0.5f}, {lines.x, -20}, {lines.y, 34});
    place_tall(exchange.数量框->game_object().ref(), {1.0f, 0.5f}, {-180, 0}, {90, 44});
    place_tall(press, {1.0f, 0.5f}, {-62, 0}, {100, 56});
    press->add_component<engine::Tooltip>().text = engine::format(
        "兑换{0}：每份 {1} 个记忆碎片\n先在左边的数量框填写份数", caption, offer.price);
  }
}

// A single component serves all eight buttons, so the limit set here is one allowance for the
// eight together rather than one for each.
void fill_trial_soul_exchange(engine::Scene& scene, ObjectRef p) {
  auto& exchange = p->add_component<试炼之魂兑换>();
  exchange.可兑换 = kTrialSoulExchanges;
  exchange.兑换显示 = label(scene, "兑换显示", p, {0.5f, 1.0f}, {0, -95}, {600, 40}, "", 26);
  struct Offer {
    const char* caption;
    void (试炼之魂兑换::*method)();
    const char* method_name;
  };
  // The amounts in these captions are plain text, not taken from a table, so a change to an effect
  // must be repeated here by hand. Adding an offer also means changing the array size, the loop's
  // bound and the split into columns.
  const Offer offers[8] = {
      {"灵巧：伤害减免+3000", &试炼之魂兑换::兑换灵巧, "兑换灵巧"},
      {"分身之术：分身上限+2", &试炼之魂兑换::兑换分身之术, "兑换分身之术"},
      {"神之祝福：祝福所需-8", &试炼之魂兑换::兑换神之祝福, "兑换神之祝福"},
      {"时光：获得经验", &试炼之魂兑换::兑换时光, "兑换时光"},
      {"生命之泉：生命=波数×500", &试炼之魂兑换::兑换生命之泉, "兑换生命之泉"},
      {"魔法之泉：魔法=波数×50", &试炼之魂兑换::兑换魔法之泉, "兑换魔法之泉"},
      {"碎甲：暴伤+50%", &试炼之魂兑换::兑换碎甲, "兑换碎甲"},
      {"锐利：暴击率+1%", &试炼之魂兑换::兑换锐利, "兑换锐利"},
  };
  for (int i = 0; i < 8; ++i) {
    const float column = i < 4 ? -270.0f : 270.0f;
    const float row = -170.0f - 100.0f * static_cast<float>(i % 4);
    button(scene, std::string(offers[i].method_name) + "按钮", p, {0.5f, 1.0f}, {column, row},
           {500, 80}, offers[i].caption, exchange, offers[i].method, offers[i].method_name)
        ->add_component<engine::Tooltip>()
        .text =
        engine::format("花费 1 个试炼之魂\n本局八项合计最多兑换 {0} 次", kTrialSoulExchanges);
  }
}

// Each good is a row object carrying its own component, and its button is bound to that component.
// Every row is given two places, one beside the potions and one for the upright layout, so a
// change of height has to be checked in both.
void fill_merchant_goods(engine::Scene& scene, Town& town, ObjectRef p) {
  // The right half of the merchant's panel, under his heading; the potions have the left.
  auto row = [&](const char* name, float y, float height) {
    // Offsets are measured from the panel's top. Taking them as centres, the chest's row spans
    // -135 to -285, the sculpture's -305 to -425 and the flame's -440 to -560.
    ObjectRef o = widget(scene, name, p, {0.5f, 1.0f}, {275, y}, {500, height});
    auto& image = o->add_component<engine::Image>();
    image.sprite = "panel";
    image.color = kTabColor;
    return o;
  };
  // Held upright (a phone), the goods stand in one column under the crystals.
  auto tall_row = [](ObjectRef o, float y, float height) {
    place_tall(o, {0.5f, 1.0f}, {0, y}, {440, height});
  };
  place_tall(label(scene, "珍品标题", p, {0.5f, 1.0f}, {275, -110}, {500, 50}, "珍品", 30)
                 ->game_object()
                 .ref(),
             {0.5f, 1.0f}, {0, -450}, {420, 50});
  ObjectRef chest_o = row("封印宝箱", -210, 150);
  auto& chest = chest_o->add_component<封印宝箱>();
  chest.箱子价格 = kChestPrice;
  chest.传说星石 = &item(scene, item_row("传说星石"));
  chest.史诗星石 = &item(scene, item_row("史诗星石"));
  chest.神话星石 = &item(scene, item_row("神话星石"));
  label(scene, "名字", chest_o, {0.5f, 1.0f}, {0, -32}, {480, 40},
        "封印宝箱：" + engine::format("{0}", kChestPrice) + "金币/个", 24, kGold);
  // The box and the button stand either side of the row's middle, from -150 to 170 in all, so they
  // fit the 440-wide upright row and need no second placement.
  chest.输入框 = quantity_box(scene, "封印宝箱数量框", chest_o, {0.5f, 0.0f}, {-90, 42});
  button(scene, "购买封印宝箱按钮", chest_o, {0.5f, 0.0f}, {90, 42}, {160, 56}, "购买", chest,
         &封印宝箱::购买封印宝箱, "购买封印宝箱")
      ->add_component<engine::Tooltip>()
      .text = "买封印宝箱：先在左边的数量框填写个数\n打开得到金币，有时还有星石";

  tall_row(chest_o, -560, 150);

  ObjectRef sculpture_o = row("沙雕", -365, 120);
  auto& sculpture = sculpture_o->add_component<沙雕>();
  sculpture.need_coin = kSandSculptureCoins;
  tall_row(sculpture_o, -720, 120);
  // Left of the button on the narrower row.
  place_tall(
      label(scene, "名字", sculpture_o, {0.0f, 0.5f}, {170, 0}, {320, 100},
            "沙雕宠物：" + engine::format("{0}", kSandSculptureCoins) + "金币\n解锁宠物的飞行", 22,
            kGold)
          ->game_object()
          .ref(),
      {0.0f, 0.5f}, {145, 0}, {270, 100});
  button(scene, "购买沙雕按钮", sculpture_o, {1.0f, 0.5f}, {-85, 0}, {140, 56}, "购买", sculpture,
         &沙雕::购买, "购买")
      ->add_component<engine::Tooltip>()
      .text = "买沙雕宠物：HUD 上出现三个宠物按钮\n按下即可飞到占星师、技能大师或旅行商人身边";

  ObjectRef flame_o = row("虚无之炎购买", -500, 120);
  auto& flame = flame_o->add_component<虚无之炎>();
  flame.need_coin = kVoidFlameCoins;
  flame.need_skill = kVoidFlameSkillPoints;
  // The component holds the description's object rather than its text, so the object's reference
  // is taken from the label.
  flame.技能说明 = label(scene, "技能说明", flame_o, {0.0f, 0.5f}, {170, 0}, {320, 100},
                         "虚无之炎：" + engine::format("{0}", kVoidFlameCoins) + "金币\n" +
                             engine::format("{0}", kVoidFlameSkillPoints) + "技能点",
                         22, kGold)
                       ->game_object()
                       .ref();
  tall_row(flame_o, -860, 120);
  // Moved like the sculpture's caption: 270 wide around 145 it ends at 280, just short of the
  // button, which begins at 440 - 85 - 70 = 285.
  place_tall(flame.技能说明, {0.0f, 0.5f}, {145, 0}, {270, 100});
  button(scene, "购买虚无之炎按钮", flame_o, {1.0f, 0.5f}, {-85, 0}, {140, 56}, "学习", flame,
         &虚无之炎::购买, "购买")
      ->add_component<engine::Tooltip>()
      .text = "学习虚无之炎：英雄身边燃起火焰的技能\n花费见左边";

  // The pet shortcuts and the void flame's skill button are other pieces' objects.
  town.links.push_back([&scene, &sculpture, &flame] {
    // The two arrays are matched by position, each name with the field that receives its button.
    // The names must equal those the buttons are created under; a name that finds nothing leaves
    // its field as it was. The shortcuts are built inactive, so the lookup has to see inactive
    // objects too.
    const char* pets[3] = {"飞行占星师按钮", "飞行技能大师按钮", "飞行旅行商人按钮"};
    ObjectRef* slots[3] = {&sculpture.btn1, &sculpture.btn2, &sculpture.btn3};
    for (int i = 0; i < 3; ++i)
      if (GameObject* b = scene.find(pets[i])) *slots[i] = b->ref();
    // Index 4 is the fifth skill button; the flame's purchase component gets its object here,
    // because that button may not exist yet when the merchant's rows are built.
    if (GameObject* b = scene.find(scene_names::kSkillButtons[4])) flame.skill_btn = b->ref();
  });
}

// ---- the allies --------------------------------------------------------------------------------

// A blessing panel of the seven offers, hidden until its set-up shows three.
const engine::Template& blessing_panel_template() {
  // A function-local static is made once, on the first call, and keeps its address until the
  // program ends, so the managers can store a plain pointer to the template. The other templates
  // here rely on the same thing.
  static const engine::Template tpl{
      "祝福面板",
      [](GameObject& root) {
        engine::Scene& scene = root.scene();
        auto& rect = root.add_component<engine::UiRect>();
        rect.anchor_min = rect.anchor_max = {0.5f, 0.5f};
        rect.size_delta = {900, 300};
        rect.set_layer(engine::UiLayer::panels);
        auto& image = root.add_component<engine::Image>();
        image.sprite = "panel";
        image.color = kPanelColor;
        label(scene, "祝福标题", root.ref(), {0.5f, 1.0f}, {0, -35}, {800, 50}, "选择一个祝福", 30,
              kGold);
        // The set-up component receives the offers in the order of kBlessingKinds, so a position
        // in its list is also a position in that table.
        auto& setup = root.add_component<祝福面板初始化>();
        for (std::size_t k = 0; k < std::size(kBlessingKinds); ++k) {
          const BlessingKindRow& kind = kBlessingKinds[k];
          const std::string name(kind.method_name);
          // Three slots across; the shown offers take the places of their kinds' slots mod 3.
          ObjectRef o = widget(scene, name, root.ref(), {0.5f, 0.5f},
                               {-290.0f + 290.0f * static_cast<float>(k % 3), -30}, {270, 150});
          // Each offer knows its kind, its text label and the whole panel. The reference to the
          // panel is what lets a choice in one offer act on the root and not just on itself.
          auto& offer = o->add_component<祝福选择>();
          offer.a = kind.kind;
          offer.祝福选择面板 = root.ref();
          auto& b_image = o->add_component<engine::Image>();
          b_image.sprite = "button";
          b_image.color = kButtonColor;
          o->add_component<engine::Button>().bind(offer, kind.choose, kind.method_name);
          offer.显示文本 = label(scene, "显示文本", o, {0.5f, 0.5f}, {}, {260, 140}, "", 24);
          // Each offer starts inactive, with its text empty; it is put on the set-up's list all
          // the same, so it can be reached through that list while hidden.
          o->set_active(false);
          setup.祝福列表.push_back(o);
        }
      },
      {},
      true};
  return tpl;
}

// The arrow's layer is set on both the object and its trigger area, and its radius on both the
// area and the body. Change each pair together, or the two parts would disagree about what the
// arrow is.
const engine::Template& clone_arrow_template() {
  static const engine::Template tpl{"分身弓箭",
                                    [](GameObject& root) {
                                      root.layer = kLayerArrow;
                                      auto& sprite = root.add_component<engine::SpriteRenderer>();
                                      sprite.sprite = "arrow";
                                      sprite.color = Color{0.6f, 0.8f, 1, 1};
                                      sprite.sorting_order = 30;
                                      auto& area = root.add_component<engine::TriggerArea>();
                                      area.layer = kLayerArrow;
                                      area.radius = 0.2f;
                                      root.add_component<engine::Body>().radius = 0.2f;
                                      root.add_component<分身弓箭>();
                                    },
                                    {},
                                    true};
  return tpl;
}

// A sprite with neither trigger area nor body, so the marker takes no part in collisions. Its
// sorting order of 60 is above the arrow's 30, the bow's 11 and the clone's 9.
const engine::Template& aim_marker_template() {
  static const engine::Template tpl{"分身aim_icon",
                                    [](GameObject& root) {
                                      auto& sprite = root.add_component<engine::SpriteRenderer>();
                                      sprite.sprite = "aim_icon";
                                      sprite.color = Color{0.5f, 0.8f, 1, 0.9f};
                                      sprite.sorting_order = 60;
                                    },
                                    {},
                                    true};
  return tpl;
}

const engine::Template& clone_template() {
  static const engine::Template tpl{
      "玩家分身",
      [](GameObject& root) {
        engine::Scene& scene = root.scene();
        // With this tag and the hero's layer, code that selects by either one will pick clones as
        // well.
        root.tag = "Player";
        root.layer = kLayerHero;
        auto& sprite = root.add_component<engine::SpriteRenderer>();
        sprite.sprite = "hero";
        sprite.color = Color{0.55f, 0.75f, 1, 0.85f};  // a ghostly blue hero
        sprite.sorting_order = 9;
        root.add_component<engine::TriggerArea>().radius = kCloneRadius;
        auto& clone = root.add_component<玩家分身>();
        // The bow is a child object so that it can turn without turning the clone's own sprite.
        // Its sorting order of 11 keeps it in front of the body's 9.
        ObjectRef bow = scene.create("开弓", {}, root.ref());
        auto& bow_sprite = bow->add_component<engine::SpriteRenderer>();
        bow_sprite.sprite = "bow";
        bow_sprite.color = Color{0.6f, 0.8f, 1, 1};
        bow_sprite.sorting_order = 11;
        clone.开弓 = bow;
        clone.弓旋转角度 = kCloneBowTurnDegrees;
        clone.分身的弓箭 = &clone_arrow_template();
        clone.arrow_speed = kCloneArrowPush;
        // Targeting has a child object of its own because it needs a different layer and radius
        // from the clone's body, whose trigger area sits on the root.
        ObjectRef area = scene.create("巡逻范围", {}, root.ref());
        area->layer = kLayerHeroTargeting;
        auto& trigger = area->add_component<engine::TriggerArea>();
        trigger.layer = kLayerHeroTargeting;
        trigger.radius = kCloneTargetingRadius;
        auto& range = area->add_component<玩家分身巡逻范围>();
        // The clone and its range refer to each other: the range gets the root here, and the clone
        // gets the range once that component exists.
        range.玩家自身 = root.ref();
        range.aim_icon = &aim_marker_template();
        clone.巡逻范围 = engine::ref_of(range);
      },
      {},
      true};
  return tpl;
}

// The managers sit on an object of their own, outside the canvas, so the blessing manager is
// handed the canvas to have somewhere to put its panels. Both the clones and the blessing panels
// are passed as templates; no instance is made here.
void build_allies(engine::Scene& scene, Town& town) {
  ObjectRef canvas = town.canvas(scene);
  ObjectRef allies = scene.create("盟友管理器");
  auto& blessings = allies->add_component<勇气与信念管理器>();
  blessings.最少所需数量 = kFewestKillsPerBlessing;
  blessings.prefab = &blessing_panel_template();
  blessings.canvas = canvas;
  // Placed with its icon and caption among the HUD's counts once every piece stands.
  blessings.杀敌数显示 = label(scene, "杀敌数显示", canvas, {0.0f, 1.0f}, {}, {180, 36}, "", 26);
  allies->add_component<玩家分身管理器>();

  // The summon button, hidden until the first clone talent shows it.
  ObjectRef summon =
      widget(scene, scene_names::kSummonCloneButton, canvas, {1.0f, 0.0f}, {-120, 320}, {160, 120});
  auto& image = summon->add_component<engine::Image>();
  image.sprite = "button";
  image.color = Color{0.35f, 0.5f, 0.85f, 1};
  auto& create = summon->add_component<创造分身>();
  create.玩家分身预制体 = &clone_template();
  create.传说星石 = &item(scene, item_row("传说星石"));
  summon->add_component<engine::Button>().bind(create, &创造分身::create_else, "create_else");
  label(scene, "名字", summon, {0.5f, 1.0f}, {0, -35}, {160, 40}, "魔法分身", 24);
  create.text = label(scene, "text", summon, {0.5f, 0.0f}, {0, 35}, {160, 40}, "", 20);
  // The name and the cost text are children of this object, so hiding it hides them as well, and
  // showing it again needs a single call.
  summon->set_active(false);
}

}  // namespace

// The tables are checked before anything is built, because the fill functions index several of
// them in parallel and look items up by key. The four panels are requested from the town, which
// shares them with the other pieces. References to objects of other pieces are only queued in
// town.links, so that queue must be run after all pieces are built.
void build_economy(engine::Scene& scene, Town& town) {
  stop_on_table_problems(check_economy_tables());
  using Shared = Town::SharedPanel;
  fill_blacksmith_panel(scene, town, town.shared_panel(scene, Shared::blacksmith));
  fill_item_exchange(scene, town.shared_panel(scene, Shared::flower_spirit));
  fill_trial_soul_exchange(scene, town.shared_panel(scene, Shared::paladin));
  fill_merchant_goods(scene, town, town.shared_panel(scene, Shared::merchant));
  build_allies(scene, town);
}

// Gathers texts that appear only during play and so cannot be read off the freshly built scene.
// The list is kept by hand: a message added to a component has to be added here too. Some entries
// run variants together, such as 三颗两颗一颗, or leave out the numbers, so they cover the wording and
// are not exact messages. Repeats are not removed.
std::vector<std::string> later_economy_texts() {
  // The refusals and panel texts written in the components.
  static constexpr const char* kTexts[] = {
      "材料不足哦!",
      "金币不足哦！",
      "神器已完全解放！",
      "条件暂未满足哦！",
      "恭喜！升阶成功！",
      "熔炼成功！",
      "星石不足！",
      "嘿嘿！你想干啥！",
      "碎片不足！",
      "兑换成功！",
      "兑换上限！",
      "试炼之魂不足,无法兑换!",
      "请先激活魔法分身天赋!",
      "请先激活勇气与信念天赋!",
      "你卖出宝箱里的物品获得金币：",
      "恭喜！金光闪闪！五彩斑斓的光！获得了三颗两颗一颗",
      "金币不足！",
      "购买成功！点击头像里宠物选项可使用。",
      "技能点不足，无法学习！",
      "成功学习技能：虚无之炎",
      "分身数量已到上限!",
      "魔法值不足！",
      "传说星石不足！",
      "魔法分身！",
      "完全解放",
      "-神器属性：",
      "-升级所需：魔矿石：星之痕：觉醒点数：金币：",
      "可获得星之痕：",
      "已兑换：可兑换：",
  };
  std::vector<std::string> texts(std::begin(kTexts), std::end(kTexts));
  // And what the tables say: the items' names, the crystals' toasts and captions, the item
  // exchange's captions, the blessings' offers and the artifacts' lines.
  for (const ItemRow& row : kItems) texts.emplace_back(row.key);
  texts.emplace_back(kPotionShortOfCoins);
  // The carry limit is a constant, so this toast is formatted with its real value. Where an amount
  // is known only during play, the lines below put 0 in its place.
  texts.push_back(engine::format(kPotionOverLimit, kPotionCarryLimit));
  for (const PotionRow* row : kPotions) {
    texts.push_back(engine::format(kPotionObtained, row->key));
    texts.push_back(engine::format(row->restored, 0));
    texts.emplace_back(row->key);
  }
  // Uses the same caption_text as the exchange's cards, so the two cannot drift apart.
  for (const ItemExchangeOffer& offer : kItemExchangeOffers) texts.push_back(offer.caption_text());
  for (const BlessingKindRow& kind : kBlessingKinds) texts.push_back(engine::format(kind.text, 0));
  // An artifact contributes three texts: its forged line, its gain line with 0 for the bonus, and
  // its passive's text.
  for (const ArtifactRow& artifact : kArtifacts) {
    texts.emplace_back(artifact.forged);
    texts.push_back(engine::format(artifact.gain_line, 0));
    texts.push_back(artifact.passive_text());
  }
  return texts;
}

}  // namespace ck::town
