// The town's NPCs around the crystal, each with its area and its panel; the teleport registry
// with the zones' arrival points; the training grounds with the nine training monsters; and the
// way home that is on screen in every zone. The hero, the crystal and the managers come with
// other pieces: what reaches them is wired by links.
#include <array>
#include <string>

#include "common/table_check.hpp"
#include "defence/crystal.hpp"
#include "defence/wave_director.hpp"
#include "economy/potions.hpp"
#include "engine/numbers.hpp"
#include "engine/sprite.hpp"
#include "engine/trigger_area.hpp"
#include "engine/ui.hpp"
#include "scene/guidance.hpp"
#include "scene/layers.hpp"
#include "scene/npc_table.hpp"
#include "scene/town_parts.hpp"
#include "scene/town_tuning.hpp"
#include "scene/ui_builders.hpp"
#include "scene/world_map.hpp"
#include "world/mage_guild.hpp"
#include "world/npcs.hpp"
#include "world/teleports.hpp"
#include "world/training_grounds.hpp"
#include "world/training_hall.hpp"

namespace ck::town {

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec2;

namespace {

// Every NPC panel opens in the middle of the screen, below the toasts' band.
constexpr Vec2 kPanelOffset{0, -70};
constexpr Vec2 kPanelSize{1100, 580};

// The NPC of `row` where it stands: its look, its name over its head, the area the hero walks
// into and its component, which gets the hero once the town stands if it names him.
template <class Npc>
Npc& place_npc(engine::Scene& scene, Town& town, const NpcRow& row) {
  ObjectRef o = scene.create(row.key, {row.position.x, row.position.y, 0});
  o->layer = kLayerZone;
  auto& look = o->add_component<engine::SpriteRenderer>();
  look.sprite = row.icon;
  look.color = row.tint;
  look.sorting_order = 8;
  o->add_component<engine::TriggerArea>().radius = kNpcAreaRadius;
  ObjectRef title = scene.create("名字", {0, 1.1f, 0}, o);
  auto& text = title->add_component<engine::WorldText>();
  text.text = row.key;
  text.font_size = 0.45f;
  text.color = kGold;
  text.sorting_order = 90;
  Npc& npc = o->add_component<Npc>();
  if constexpr (requires { npc.玩家; })
    town.links.push_back([&town, &npc] { npc.玩家 = town.hero; });
  return npc;
}

// The panel's close button, bound to `colse_panle` of the NPC that opens it.
template <class Npc>
ObjectRef add_close_button(engine::Scene& scene, ObjectRef p, Npc& npc) {
  button(scene, scene_names::close_button(p->name), p, {1.0f, 1.0f}, {-70, -45}, {110, 64}, "关闭",
         npc, &Npc::colse_panle, "colse_panle");
  return p;
}

// The NPC's own hidden panel, headed with its name, and its close button, bound to the NPC's
// `colse_panle`.
template <class Npc>
ObjectRef npc_panel(engine::Scene& scene, ObjectRef canvas, const NpcRow& row, Npc& npc) {
  ObjectRef p = panel(scene, row.panel, canvas, {0.5f, 0.5f}, kPanelOffset, kPanelSize, false);
  label(scene, std::string(row.panel) + "标题", p, {0.5f, 1.0f}, {0, -40}, {600, 60}, row.key, 36,
        kGold);
  return add_close_button(scene, p, npc);
}

// A panel that another piece fills too (Town::shared_panel), with the NPC's close button.
template <class Npc>
ObjectRef shared_npc_panel(engine::Scene& scene, Town& town, Town::SharedPanel which, Npc& npc) {
  return add_close_button(scene, town.shared_panel(scene, which), npc);
}

// The merchant sells the red and blue crystals on the left half of his panel, reds in the left
// column, blues in the right; his rarer goods fill the right half (the economy's piece). The shop
// sits on the managers, so its buttons are bound by a link.
void build_merchant_panel(engine::Scene& scene, Town& town, NPC_商人& merchant) {
  ObjectRef p = shared_npc_panel(scene, town, Town::SharedPanel::merchant, merchant);
  merchant.商人面板 = p;
  ObjectRef title =
      label(scene, "商店标题", p, {0.5f, 1.0f}, {-270, -110}, {500, 50}, "红蓝水晶", 30)
          ->game_object()
          .ref();
  std::array<ObjectRef, std::size(kPotions)> buttons;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    buttons[i] = unbound_button(
        scene, scene_names::kBuyPotionButtons[i], p, {0.5f, 1.0f},
        {i < 3 ? -395.0f : -145.0f, -200.0f - 100.0f * static_cast<float>(i % 3)}, {240, 80},
        engine::format(kPotionShopCaption, kPotions[i]->key, kPotions[i]->price));
  // Held upright (a phone), the panel is narrow and tall: the crystals stand in two columns at
  // its top, the rarer goods in one column under them (the economy's piece places those).
  place_tall(p, {0.5f, 0.5f}, {}, {460, 950});
  place_tall(title, {0.5f, 1.0f}, {0, -110}, {420, 50});
  for (std::size_t i = 0; i < buttons.size(); ++i)
    place_tall(buttons[i], {0.5f, 1.0f},
               {i < 3 ? -114.0f : 114.0f, -180.0f - 92.0f * static_cast<float>(i % 3)}, {216, 80});
  town.links.push_back([&town, buttons] {
    auto& shop = *town.managers->get_component<红蓝水晶>();
    for (std::size_t i = 0; i < buttons.size(); ++i)
      bind_button(buttons[i], shop, kPotions[i]->buy, "购买");
  });
}

// The mage guild shows the crystal's numbers with its upgrade and hurry buttons on the left, the
// defence array and the endless mode's pace in the middle, and the teleports out of town on the
// right. The crystal and the wave director come with other pieces: their labels and buttons are
// handed to them by a link.
void build_mage_guild_panel(engine::Scene& scene, Town& town, const NpcRow& row,
                            NPC_魔法师协会& guild) {
  ObjectRef p = npc_panel(scene, town.canvas(scene), row, guild);
  guild.魔法水晶面板 = p;
  constexpr float kLeft = -360, kMiddle = 0, kRight = 360;
  label(scene, "水晶标题", p, {0.5f, 1.0f}, {kLeft, -120}, {340, 50}, "主水晶", 32);
  engine::Ref<engine::Text> hp =
      label(scene, "水晶血量", p, {0.5f, 1.0f}, {kLeft, -180}, {340, 50}, "", 28);
  engine::Ref<engine::Text> cost =
      label(scene, "升级价格", p, {0.5f, 1.0f}, {kLeft, -230}, {340, 50}, "", 28);
  ObjectRef upgrade = unbound_button(scene, scene_names::kCrystalUpgradeButton, p, {0.5f, 1.0f},
                                     {kLeft, -320}, {320, 80}, "升级主水晶");
  ObjectRef hurry = unbound_button(scene, scene_names::kHurryButton, p, {0.5f, 1.0f}, {kLeft, -420},
                                   {320, 80}, "加速进攻");
  town.links.push_back([&town, p, hp, cost, upgrade, hurry] {
    Crystal& crystal = *town.crystal->get_component<Crystal>();
    crystal.魔法师协会面板 = p;
    crystal.hp_text = hp;
    crystal.cost_text = cost;
    bind_button(upgrade, crystal, &Crystal::crytal_up, "crytal_up");
    bind_button(hurry, crystal, &Crystal::加速进攻, "加速进攻");
  });

  label(scene, "防御阵标题", p, {0.5f, 1.0f}, {kMiddle, -120}, {340, 50}, "防御阵", 32);
  engine::Ref<engine::Text> defence_text =
      label(scene, "防御阵文本", p, {0.5f, 1.0f}, {kMiddle, -200}, {340, 80}, "", 24);
  ObjectRef defence = unbound_button(scene, scene_names::kDefenceButton, p, {0.5f, 1.0f},
                                     {kMiddle, -320}, {320, 80}, "魔法防御阵");
  ObjectRef fast = unbound_button(scene, scene_names::kEndlessFastButton, p, {0.5f, 1.0f},
                                  {kMiddle - 82, -420}, {156, 72}, "无尽加速");
  ObjectRef slow = unbound_button(scene, scene_names::kEndlessSlowButton, p, {0.5f, 1.0f},
                                  {kMiddle + 82, -420}, {156, 72}, "关闭加速");
  town.links.push_back([&town, defence_text, defence, fast, slow] {
    auto& director = *town.managers->get_component<MonsterMangaer>();
    director.防御阵文本 = defence_text;
    bind_button(defence, director, &MonsterMangaer::激活防御, "激活防御");
    bind_button(fast, director, &MonsterMangaer::开启无尽模式加速, "开启无尽模式加速");
    bind_button(slow, director, &MonsterMangaer::关闭无尽模式加速, "关闭无尽模式加速");
  });

  label(scene, "传送标题", p, {0.5f, 1.0f}, {kRight, -120}, {340, 50}, "传送", 32);
  button(scene, scene_names::kForestButton, p, {0.5f, 1.0f}, {kRight, -200}, {320, 80}, "星夜森林",
         guild, &NPC_魔法师协会::传送星夜森林, "传送星夜森林");
}

// What one training monster pays, for the choice screen: "经验8 金币10".
std::string pays(const TrainingMonster& m) {
  std::string s;
  auto add = [&](const char* what, float amount) {
    if (amount <= 0) return;
    if (!s.empty()) s += " ";
    s += what + engine::format("{0}", amount);
  };
  add("经验", m.exp);
  add("技能点", m.skill);
  add("金币", m.coin);
  return s;
}

// The training choice screen: a row for each kind (experience, skill points, coins), small to
// large from left to right, each button saying what one of its monsters pays; and the way home.
void build_training_screen(engine::Scene& scene, Town& town, const NpcRow& row, NPC_练功房& hall) {
  ObjectRef p = npc_panel(scene, town.canvas(scene), row, hall);
  hall.练功选择界面 = p;
  for (std::size_t i = 0; i < world::kTrainingRooms.size(); ++i) {
    const world::TrainingRoom& room = world::kTrainingRooms[i].room;
    const std::string caption = std::string(room.key) + "\n每只 " + pays(room.monster) + "\n" +
                                guidance::kRoomHints[i % guidance::kRoomHints.size()];
    ObjectRef b =
        button(scene, room.button, p, {0.5f, 1.0f},
               {-350.0f + 350.0f * static_cast<float>(i % 3),
                -150.0f - 120.0f * static_cast<float>(i / 3)},
               {330, 105}, caption, hall, room.teleport, std::string("传送至") + room.key);
    if (auto* text = b->get_component_in_children<engine::Text>()) text->set_font_size(22);
  }
  button(scene, scene_names::kTrainingHomeButton, p, {0.5f, 0.0f}, {0, 60}, {300, 72}, "回城", hall,
         &NPC_练功房::回城, "回城");
}

// The teleport registry and the training grounds sit on the managers, which come with the
// interface's piece: a link adds them.
void build_travel(Town& town) {
  town.links.push_back([&town] {
    town.managers->add_component<Trans_Manager>().玩家 = town.hero;
    const DefaultTemplates& t = default_templates();
    auto& rooms = town.managers->add_component<ExerciseManager>();
    rooms.范围 = kTrainingSpread;
    for (std::size_t i = 0; i < world::kTrainingRooms.size(); ++i)
      rooms.*world::kTrainingRooms[i].room.monster_field = &t.training_monsters[i];
  });
}

}  // namespace

void add_astrologer(engine::Scene& scene, Town& town, const NpcRow& row) {
  auto& astrologer = place_npc<NPC_占星师>(scene, town, row);
  // His panel is filled with the talent tree by the talents' piece; the NPC adds its close button.
  astrologer.占星师面板 = add_close_button(scene, town.astrologer_panel(scene), astrologer);
}

void add_skill_master(engine::Scene& scene, Town& town, const NpcRow& row) {
  auto& skill_master = place_npc<NPC_技能大师>(scene, town, row);
  // His panel is filled by the skills' piece; the NPC adds its close button.
  skill_master.占星师面板 =
      shared_npc_panel(scene, town, Town::SharedPanel::skill_master, skill_master);
}

void add_merchant(engine::Scene& scene, Town& town, const NpcRow& row) {
  build_merchant_panel(scene, town, place_npc<NPC_商人>(scene, town, row));
}

void add_paladin_npc(engine::Scene& scene, Town& town, const NpcRow& row) {
  auto& paladin = place_npc<NPC_圣骑士>(scene, town, row);
  paladin.圣骑士面板 = shared_npc_panel(scene, town, Town::SharedPanel::paladin, paladin);
}

void add_training_hall(engine::Scene& scene, Town& town, const NpcRow& row) {
  build_training_screen(scene, town, row, place_npc<NPC_练功房>(scene, town, row));
}

void add_mage_guild(engine::Scene& scene, Town& town, const NpcRow& row) {
  build_mage_guild_panel(scene, town, row, place_npc<NPC_魔法师协会>(scene, town, row));
}

void add_flower_spirit(engine::Scene& scene, Town& town, const NpcRow& row) {
  auto& flower = place_npc<NPC_花之精灵>(scene, town, row);
  flower.花之精灵面板 = shared_npc_panel(scene, town, Town::SharedPanel::flower_spirit, flower);
  // Held upright (a phone), narrow and tall: its offers stand in one column.
  place_tall(flower.花之精灵面板, {0.5f, 0.5f}, {}, {470, 1030});
}

void add_blacksmith(engine::Scene& scene, Town& town, const NpcRow& row) {
  // The blacksmith's NPC has no panel of its own: the forge's panel opens at him.
  place_npc<NPC_铁匠铺>(scene, town, row);
  auto& forge_door = scene.find(row.key)->add_component<PanelOnContact>();
  forge_door.panel =
      add_close_button(scene, town.shared_panel(scene, Town::SharedPanel::blacksmith), forge_door);
}

std::string check_npcs(std::span<const NpcRow> rows) {
  return check_rows("kNpcs", rows,
                    [](TableCheck& check, const NpcRow& row) {
                      check.require(row.panel != nullptr, "panel");
                    })
      .problems();
}

void build_npcs(engine::Scene& scene, Town& town) {
  build_travel(town);
  ObjectRef canvas = town.canvas(scene);
  for (const NpcRow& row : kNpcs) row.factory(scene, town, row);
  // The way home, on screen in every zone: under the hero-details button.
  auto* hall = scene.find(scene_names::kTrainingHall)->get_component<NPC_练功房>();
  button(scene, scene_names::kHomeButton, canvas, {1.0f, 1.0f}, {-110, -150}, {180, 80}, "回城",
         *hall, &NPC_练功房::回城, "回城");
}

void connect_teleport_points(engine::Scene& scene) {
  Trans_Manager* points = Trans_Manager::instance;
  if (!points) return;
  for (const world::Zone& z : world::kZones)
    if (GameObject* o = scene.find(z.arrival)) points->*z.point = o->ref();
}

std::string check_travel() {
  std::string problems;
  Trans_Manager* points = Trans_Manager::instance;
  if (!points) return "scene: no teleport registry (Trans_Manager)\n";
  for (const world::Zone& z : world::kZones)
    if (!(points->*z.point).alive())
      problems += std::string("Trans_Manager, the point of ") + z.key + ": no object named " +
                  z.arrival + "\n";
  return problems;
}

}  // namespace ck::town
