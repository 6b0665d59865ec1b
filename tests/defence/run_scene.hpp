// A small town for the run's lifecycle: the hero, the crystal and its teleport point, the wave
// counter, the fragment store, the game manager with its panel and labels, and the victory watch.
#pragma once

#include <gtest/gtest.h>

#include "defence/crystal.hpp"
#include "defence/game_manager.hpp"
#include "defence/game_victory.hpp"
#include "defence/save_load_manager.hpp"
#include "defence/wave_director.hpp"
#include "engine/preferences.hpp"
#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"
#include "world/teleports.hpp"

namespace ck::test {

class RunScene : public ::testing::Test {
 protected:
  void SetUp() override {
    hero_obj = scene.create("玩家", {1, 1, 0});
    hero_obj->tag = "Player";
    hero = &hero_obj->add_component<人物属性>();

    crystal_obj = scene.create("主水晶");
    crystal_obj->tag = "Tower";
    crystal = &crystal_obj->add_component<Crystal>();
    crystal->set_enabled(false);  // only its health is read here
    crystal->current_crystal_hp = crystal->max_crystal_hp = 1000;

    point = scene.create("水晶传送点", {5, -2, 0});
    auto& teleports = scene.create("Trans_Manager")->add_component<Trans_Manager>();
    teleports.玩家 = hero_obj;
    teleports.水晶 = point;

    waves = &scene.create("MonsterMangaer")->add_component<MonsterMangaer>();
    waves->set_enabled(false);  // only its wave number is read here
    waves->batchs = 1;

    memory = &scene.create("SaveLoadManager")->add_component<SaveLoadManager>();

    over_panel = scene.create("over_panle");
    over_panel->set_active(false);
    manager = &scene.create("游戏管理器")->add_component<游戏管理器>();
    manager->player = hero_obj;
    manager->crystal = crystal_obj;
    manager->over_panle = over_panel;
    manager->rebirth_text =
        engine::ref_of(scene.create("rebirth_text")->add_component<engine::Text>());
    manager->游戏结束奖励 =
        engine::ref_of(scene.create("游戏结束奖励")->add_component<engine::Text>());
  }

  // The victory watch, with its final boss (none: `boss` false).
  GameVictory& add_victory(bool boss) {
    victory_panel = scene.create("游戏胜利面板");
    victory_panel->set_active(false);
    if (boss) {
      final_boss = scene.create("魔王主帅");
      final_boss->set_active(false);
    }
    auto& v = scene.create("GameVictory")->add_component<GameVictory>();
    v.最终BOSS = final_boss;
    v.游戏胜利面板 = victory_panel;
    v.胜利结算记忆碎片 = engine::ref_of(scene.create("胜利结算")->add_component<engine::Text>());
    v.水晶 = crystal_obj;
    v.总用时 = engine::ref_of(scene.create("总用时")->add_component<engine::Text>());
    return v;
  }

  void frame(double dt = engine::Scene::kFixedStep, int n = 1) {
    for (int i = 0; i < n; ++i) scene.frame(dt);
  }
  std::string rebirth_label() const { return manager->rebirth_text->text(); }
  std::string reward_label() const { return manager->游戏结束奖励->text(); }
  int stored() { return scene.preferences().get_int("Memory", 0); }

  engine::Scene scene;
  engine::ObjectRef hero_obj, crystal_obj, point, over_panel, victory_panel, final_boss;
  人物属性* hero = nullptr;
  Crystal* crystal = nullptr;
  MonsterMangaer* waves = nullptr;
  SaveLoadManager* memory = nullptr;
  游戏管理器* manager = nullptr;
};

}  // namespace ck::test
