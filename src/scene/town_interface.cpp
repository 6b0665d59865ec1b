// The town's canvas and the managers that own its panels: toasts, the HUD labels, the crystal's
// health bar, the potion buttons, the start pages, game over and victory.
#include <string>

#include "common/messages.hpp"
#include "defence/continue_last_run.hpp"
#include "defence/crystal.hpp"
#include "defence/game_manager.hpp"
#include "defence/game_victory.hpp"
#include "defence/run_record.hpp"
#include "defence/save_load_manager.hpp"
#include "defence/start_game.hpp"
#include "defence/tower_manager.hpp"
#include "defence/wave_director.hpp"
#include "economy/item_records.hpp"
#include "economy/item_table.hpp"
#include "economy/potions.hpp"
#include "economy/things_manager.hpp"
#include "engine/audio.hpp"
#include "engine/records.hpp"
#include "engine/ui.hpp"
#include "monsters/all_monster_manager.hpp"
#include "scene/guidance.hpp"
#include "scene/town_parts.hpp"
#include "scene/town_tuning.hpp"
#include "scene/ui_builders.hpp"
#include "talents/passive_records.hpp"
#include "ui/start_pages.hpp"
#include "ui/toast_stack.hpp"

namespace ck::town {

using engine::Color;
using engine::GameObject;
using engine::ObjectRef;
using engine::Ref;
using engine::Text;
using engine::Vec2;

namespace {

void build_start_panel(engine::Scene& scene, ObjectRef canvas, StartGame& start) {
  ObjectRef p = panel(scene, scene_names::kStartPanel, canvas, {0.5f, 0.5f}, {}, {1200, 760}, true);
  start.start_panle = p;
  const char* pages[4] = {"水晶守望\n\n魔物一波接一波地涌向主水晶。\n守住它，越战越强！",
                          "操作\n\n摇杆或 W、A、S、D 移动英雄。\n英雄会自动射击范围内最近的怪物。",
                          "主水晶\n\n每135秒来一波怪物，每5波有一只首领。\n花金币升级主水晶，买红蓝"
                          "水晶回复生命与魔法。",
                          "记忆碎片\n\n主水晶被摧毁时，按波数获得记忆碎片。\n记忆碎片会一直保存，可"
                          "在之后的游戏中兑换。"};
  ObjectRef* slots[4] = {&start.panle_0, &start.panle_1, &start.panle_2, &start.panle_3};
  for (int i = 0; i < 4; ++i) {
    ObjectRef page =
        widget(scene, "panle_" + std::to_string(i), p, {0.5f, 0.5f}, {0, 60}, {1100, 560}, i == 0);
    label(scene, "页面文字", page, {0.5f, 0.5f}, {}, {1100, 560}, pages[i], 34);
    // Under each page, the way into everything else the town offers.
    label(scene, "NPC提示", page, {0.5f, 0.0f}, {0, 40}, {1100, 80}, guidance::kNpcHint, 24, kGold);
    *slots[i] = page;
  }
  // Back, forward, and the start on the right, where the eye ends: the row is centred, so that it
  // fits the narrowest canvas (a phone held upright).
  auto& pages_back = p->add_component<StartPages>();
  for (ObjectRef* page : slots) pages_back.pages.push_back(*page);
  ObjectRef back = button(scene, scene_names::kPreviousPageButton, p, {0.5f, 0.0f}, {-335, 80},
                          {280, 90}, "上一页", pages_back, &StartPages::上一页, "上一页");
  pages_back.back = engine::ref_of(*back->get_component<engine::Button>());
  button(scene, scene_names::kNextPageButton, p, {0.5f, 0.0f}, {-25, 80}, {280, 90}, "下一页",
         start, &StartGame::next_panle, "next_panle");
  button(scene, scene_names::kStartButton, p, {0.5f, 0.0f}, {315, 80}, {320, 90}, "开始游戏", start,
         &StartGame::start_game, "start_game");
  ObjectRef again = unbound_button(scene, scene_names::kContinueLastRunButton, p, {0.5f, 0.0f},
                                   {0, 190}, {360, 90}, "继续上一局");
  bind_button(again, again->add_component<ContinueLastRun>(), &ContinueLastRun::continue_last_run,
              "continue_last_run");
  again->set_active(false);
  // Held upright (a phone), the page is narrow and tall: the texts wrap in a narrower column, and
  // the buttons stand in rows under it, the start across the page, so that the whole page lies on
  // the screen at a readable size.
  auto tall = [](ObjectRef o, Vec2 anchor, Vec2 at, Vec2 size) {
    o->get_component<engine::UiRect>()->tall =
        engine::UiPlacement{anchor, anchor, {0.5f, 0.5f}, at, size};
  };
  const Vec2 middle{0.5f, 0.5f}, bottom{0.5f, 0.0f};
  tall(p, middle, {}, {760, 1300});
  for (ObjectRef* page : slots) {
    tall(*page, middle, {0, 180}, {720, 860});
    for (const engine::ObjectRef& c : (*page)->children()) {
      GameObject* child = c.try_get();
      if (!child) continue;
      if (child->name == "页面文字") tall(child->ref(), middle, {0, 80}, {720, 700});
      if (child->name == "NPC提示") tall(child->ref(), bottom, {0, 60}, {720, 140});
    }
  }
  tall(back, bottom, {-180, 80}, {320, 90});
  tall(scene.find(scene_names::kNextPageButton)->ref(), bottom, {180, 80}, {320, 90});
  tall(scene.find(scene_names::kStartButton)->ref(), bottom, {0, 190}, {680, 90});
  tall(again, bottom, {0, 300}, {680, 90});
}

// The run's stats beside the best run's, in three columns: the captions, this run, the best.
template <class Page>
void stats_table(engine::Scene& scene, ObjectRef page, Vec2 at, Page& owner) {
  ObjectRef table = widget(scene, "战绩", page, {0.5f, 0.5f}, at, {900, 280});
  const Color pale{0.85f, 0.85f, 0.9f, 1};
  label(scene, "战绩项目", table, {0.5f, 0.5f}, {-290, 0}, {300, 280}, RunRecord::captions(), 28,
        pale);
  owner.本局战绩 = label(scene, "本局战绩", table, {0.5f, 0.5f}, {0, 0}, {280, 280}, "", 28);
  owner.最佳战绩 =
      label(scene, "最佳战绩", table, {0.5f, 0.5f}, {290, 0}, {300, 280}, "", 28, kGold);
}

void build_end_panels(engine::Scene& scene, ObjectRef canvas, 游戏管理器& game,
                      GameVictory& victory) {
  ObjectRef over =
      panel(scene, scene_names::kGameOverPanel, canvas, {0.5f, 0.5f}, {}, {1000, 780}, false);
  label(scene, "游戏结束标题", over, {0.5f, 1.0f}, {0, -80}, {900, 100}, "主水晶被摧毁了", 56,
        Color{1, 0.35f, 0.3f, 1});
  game.游戏结束奖励 =
      label(scene, "游戏结束奖励", over, {0.5f, 1.0f}, {0, -165}, {900, 70}, "", 36);
  stats_table(scene, over, {0, 10}, game);
  button(scene, scene_names::kContinueButton, over, {0.5f, 0.0f}, {-200, 80}, {320, 90}, "重新开始",
         game, &游戏管理器::contiune_game, "contiune_game");
  button(scene, scene_names::kExitButton, over, {0.5f, 0.0f}, {200, 80}, {320, 90}, "退出游戏",
         game, &游戏管理器::exit_game, "exit_game");
  game.over_panle = over;

  ObjectRef won =
      panel(scene, scene_names::kVictoryPanel, canvas, {0.5f, 0.5f}, {}, {1100, 840}, false);
  label(scene, "胜利标题", won, {0.5f, 1.0f}, {0, -80}, {900, 100}, "游戏胜利！", 60, kGold);
  victory.胜利结算记忆碎片 =
      label(scene, "胜利结算记忆碎片", won, {0.5f, 1.0f}, {0, -165}, {1000, 70}, "", 36);
  victory.总用时 = label(scene, "总用时", won, {0.5f, 1.0f}, {0, -230}, {1000, 60}, "", 28);
  stats_table(scene, won, {0, -10}, victory);
  button(scene, scene_names::kEndlessButton, won, {0.5f, 0.0f}, {0, 80}, {380, 90}, "开启无尽模式",
         victory, &GameVictory::开启无尽模式, "开启无尽模式");
  victory.游戏胜利面板 = won;
}

// The crystal's health bar across the top of the screen; its numbers and buttons are on the mage
// guild's panel. The crystal comes with its own piece, so the bar is handed to it by a link.
void build_crystal_bar(engine::Scene& scene, ObjectRef canvas, Town& town) {
  // Between the currencies on the left and the buttons on the right, whatever the window's width.
  ObjectRef bar = widget(scene, "主水晶血条", canvas, {0.5f, 1.0f}, {0, -40}, {800, 30});
  auto& rect = *bar->get_component<engine::UiRect>();
  rect.anchor_min = {0.0f, 1.0f};
  rect.anchor_max = {1.0f, 1.0f};
  rect.pivot = {0.0f, 0.5f};
  rect.set_anchored_position({380, -40});
  rect.size_delta = {-380 - 420, 30};
  auto& slider = bar->add_component<engine::Slider>();
  slider.interactable = false;
  slider.set_value_without_notify(1);
  town.links.push_back([&town, bar = engine::ref_of(slider)] {
    town.crystal->get_component<Crystal>()->slider = bar;
  });
}

void build_potions(engine::Scene& scene, ObjectRef canvas, ObjectRef managers,
                   ThingsManager& things) {
  // The shop's buy buttons are on the merchant's panel; the drink buttons stay on the HUD.
  managers->add_component<红蓝水晶>();
  // A little right of the centre, with the skills above: clear of the stick on a phone held
  // sideways, where the canvas is only some 1050 units wide.
  ObjectRef bar = widget(scene, "药水栏", canvas, {0.5f, 0.0f}, {90, 90}, {800, 140});
  for (std::size_t i = 0; i < std::size(kPotions); ++i) {
    const PotionRow& row = *kPotions[i];
    ObjectRef b = widget(scene, scene_names::kDrinkPotionButtons[i], bar, {0.0f, 0.5f},
                         {70.0f + 130.0f * static_cast<float>(i), 0}, {120, 120});
    auto& image = b->add_component<engine::Image>();
    image.sprite = std::string(row.look.icon);
    image.color = row.look.tint;
    engine::Ref<engine::Text>& count = row.add_user(*b);
    label(scene, "名称", b, {0.5f, 0.0f}, {0, 20}, {120, 30}, row.caption, 20);
    count = label(scene, "数量", b, {1.0f, 1.0f}, {-20, -20}, {40, 30}, "", 22);
    things.红蓝水晶按钮.push_back(b);
  }
}

// Needs `town.managers` to be set already. The mage guild's link later finds the director on that
// same object, again without a check.
void build_wave_director(Town& town) {
  const DefaultTemplates& t = default_templates();
  auto& director = town.managers->add_component<MonsterMangaer>();
  director.interval_time = kFirstWaveSeconds;
  director.batchs = kFirstWave;
  director.batch_times = kSpawnStepsPerWave;
  // The director keeps addresses of the template elements, so the loop variable must stay a
  // reference; a copy would leave dangling pointers after each step.
  for (const auto& m : t.wave_monsters) director.mon_prefabs.push_back(&m);
  for (const auto& b : t.wave_bosses) director.无尽模式BOSS列表.push_back(&b);
  town.links.push_back([&town, &director] {
    // The crystal, the gates and the bosses are read when the link runs, so they must be in `town`
    // by then. The bosses keep the order of `town.bosses`.
    director.主水晶 = town.crystal;
    director.born_left = town.gate_left;
    director.born_right = town.gate_right;
    for (ObjectRef boss : town.bosses) director.batch_boss_prefabs.push_back(boss);
  });
  auto& sound = town.managers->add_component<engine::SoundSource>();
  sound.clip = "wave_start";
  sound.length = 1.5f;
  director.skill_audio = engine::ref_of(sound);
}

}  // namespace

void build_interface(engine::Scene& scene, Town& town) {
  const DefaultTemplates& t = default_templates();
  ObjectRef canvas = town.canvas(scene);
  town.managers = scene.create(scene_names::kManagers);
  ObjectRef managers = town.managers;

  // Toasts first, so that every other manager can speak from its first frame.
  ObjectRef area = scene.create(scene_names::kToastArea, {}, canvas);
  auto& area_rect = area->add_component<engine::UiRect>();
  area_rect.stretch_full();
  area_rect.set_layer(engine::UiLayer::toasts);
  area->add_component<ToastStack>();
  ObjectRef messages = scene.create(scene_names::kMessageManager, {}, canvas);
  auto& mes = messages->add_component<MesManager>();
  mes.mes_parent = area;
  mes.mes_prefab = &t.toast;
  mes.mes_skill_prefab = &t.announcement;

  // Currencies and the HUD labels.
  auto& things = managers->add_component<ThingsManager>();
  things.coin = kStartCoins;
  things.skill_point = kStartSkillPoints;
  things.初级红水晶 = kStartSmallRedCrystals;
  things.初级蓝水晶 = kStartSmallBlueCrystals;
  things.cion_text =
      label(scene, "金币", canvas, {0.0f, 1.0f}, {160, -40}, {300, 50}, "", 30, kGold);
  things.试炼之魂_文本 = label(scene, "试炼之魂", canvas, {0.0f, 1.0f}, {160, -90}, {300, 50}, "");
  build_potions(scene, canvas, managers, things);

  // The run.
  auto& save = managers->add_component<SaveLoadManager>();
  (void)save;
  managers->add_component<RunRecord>();
  auto& game = managers->add_component<游戏管理器>();
  game.rebirth_text =
      label(scene, "复活倒计时", canvas, {0.5f, 0.5f}, {0, 120}, {400, 80}, "", 48, kGold);
  auto& victory = managers->add_component<GameVictory>();
  build_end_panels(scene, canvas, game, victory);
  town.links.push_back([&town, &game, &victory] {
    game.player = town.hero;
    game.crystal = town.crystal;
    victory.最终BOSS = town.bosses[5];
    victory.水晶 = town.crystal;
  });

  build_wave_director(town);
  build_crystal_bar(scene, canvas, town);

  managers->add_component<TowerManager>();
  auto& registry = managers->add_component<AllMonsterManager>();
  town.links.push_back([&town, &registry] {
    registry.地狱三头犬 = town.bosses[0];
    registry.合成兽 = town.bosses[1];
    registry.巨型哥布林 = town.bosses[2];
    registry.恶魔统领 = town.bosses[3];
    registry.巨龙 = town.bosses[4];
    registry.魔王主帅 = town.bosses[5];
  });

  // The start panel: its start hook pauses the game and resets the run's records, after every
  // other start (its place in common/execution_order.hpp).
  auto& start = managers->add_component<StartGame>();
  engine::Records& records = scene.records();
  start.血气爆炸 = &records.get<PassiveSkill_SO>("血气爆炸");
  start.魔力爆发 = &records.get<PassiveSkill_SO>("魔力爆发");
  start.水晶箭 = &records.get<PassiveSkill_SO>("水晶箭");
  for (const ItemRow& row : kItems) {
    Item_SO& item = records.get<Item_SO>(row.key);
    item.itemId = row.id();
    item.itemName = row.key;
    item.产出星之痕 = row.star_marks;
    start.item_list.push_back(&item);
  }
  build_start_panel(scene, canvas, start);
}

}  // namespace ck::town
