// A small world for the teleports and the training grounds: the hero, the town point beside the
// crystal, two training rooms and the forest's arrival point in the registry, the training
// grounds with two monster templates, and the training hall with its choice screen.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/scene.hpp"
#include "monsters/monster_attributes.hpp"
#include "world/teleports.hpp"
#include "world/training_grounds.hpp"
#include "world/training_hall.hpp"
#include "world/training_monster.hpp"

namespace ck::test {

// A training monster of `hp` health that pays `exp` experience.
inline engine::Template training_monster(const char* name, float hp) {
  return engine::Template{name,
                          [hp](engine::GameObject& root) {
                            root.tag = "Enemy";
                            auto& m = root.add_component<怪物属性>();
                            m.mon_hp = m.mon_maxhp = hp;
                            root.add_component<Exp_Skill_Mon>();
                          },
                          {},
                          true};
}

class TrainingScene : public ::testing::Test {
 protected:
  static constexpr float kSpread = 3;

  void SetUp() override {
    hero = scene.create("玩家", {1, 1, 0});
    hero->tag = "Player";
    home = scene.create("水晶传送点", {0, -3, 0});
    small_room = scene.create("初级经验传送点", {100, 0, 0});
    large_room = scene.create("高级金币传送点", {-100, 50, 0});
    forest = scene.create("星夜森林传送点", {0, 200, 0});

    engine::ObjectRef managers = scene.create("managers");
    points = &managers->add_component<Trans_Manager>();
    points->玩家 = hero;
    points->水晶 = home;
    points->初级经验 = small_room;
    points->高级金币 = large_room;
    points->星夜森林 = forest;

    rooms = &managers->add_component<ExerciseManager>();
    rooms->范围 = kSpread;
    rooms->初级经验怪 = &small_monster;
    rooms->高级金币怪 = &large_monster;

    screen = scene.create("练功选择界面");
    hall = &scene.create("练功房")->add_component<NPC_练功房>();
    hall->练功选择界面 = screen;
    hall->玩家 = hero;
  }

  void step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.frame(engine::Scene::kFixedStep);
  }
  // Steps until `done` holds; the number of steps taken, or -1 after `limit`.
  int steps_until(const std::function<bool()>& done, int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
      step();
      if (done()) return i;
    }
    return -1;
  }
  std::size_t listed() const { return rooms->mon_list.size(); }
  // Sets every listed monster's health to 0: they die at the next step.
  void kill_listed() {
    for (engine::ObjectRef m : rooms->mon_list)
      if (m.alive()) m->get_component<怪物属性>()->mon_hp = 0;
  }
  int living(const engine::Template& kind) const {
    int n = 0;
    for (engine::ObjectRef m : rooms->mon_list)
      if (m.alive() && m->name == kind.name) ++n;
    return n;
  }

  engine::Template small_monster = training_monster("初级经验怪", 10);
  engine::Template large_monster = training_monster("高级金币怪", 50);
  engine::Scene scene;
  engine::ObjectRef hero, home, small_room, large_room, forest, screen;
  Trans_Manager* points = nullptr;
  ExerciseManager* rooms = nullptr;
  NPC_练功房* hall = nullptr;
};

}  // namespace ck::test
