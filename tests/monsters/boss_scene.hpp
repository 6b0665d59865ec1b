// A small arena for the bosses' skills: the hero (a "Player" with his attributes and a huge
// health) registered with the teleports, the volley launcher at the origin aiming at him, a
// stopped wave director whose wave number and boss list the tests set, a toast recorder, and
// endless mode on request. Bullets, bosses and skill objects are made from small templates.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "allies/hero_clone.hpp"
#include "common/toast_recorder.hpp"
#include "defence/game_manager.hpp"
#include "defence/wave_director.hpp"
#include "engine/bodies.hpp"
#include "engine/diagnostics.hpp"
#include "engine/trigger_area.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/boss_skill_manager.hpp"
#include "monsters/monster_attributes.hpp"
#include "monsters/orb_bullet.hpp"
#include "scene/layers.hpp"
#include "world/teleports.hpp"

namespace ck::test {

class BossScene : public ::testing::Test {
 protected:
  static constexpr float kHeroHp = 1e6f;

  void SetUp() override {
    configure_contact_layers(scene.contacts());
    hero_obj = player("玩家", {0, -10});
    hero = &hero_obj->add_component<人物属性>();
    hero->set_enabled(false);  // only its damage intake is used
    hero->p_current_hp = kHeroHp;
    scene.create("Trans_Manager")->add_component<Trans_Manager>().玩家 = hero_obj;
    scene.create("BossSkillManager")->add_component<BossSkillManager>().player = hero_obj;
    director = &scene.create("MonsterMangaer")->add_component<MonsterMangaer>();
    director->set_enabled(false);  // only its wave number and boss list are read
    director->batch_boss_prefabs.resize(6);
  }
  void TearDown() override { engine::diagnostic_log() = engine::DiagnosticLog{}; }

  void open_endless(int wave) {
    auto& game = scene.create("游戏管理器")->add_component<游戏管理器>();
    game.无尽模式 = true;
    game.set_enabled(false);
    director->batchs = wave;
  }
  void frames(int n, double dt = engine::Scene::kFixedStep) {
    for (int i = 0; i < n; ++i) scene.frame(dt);
  }

  engine::ObjectRef player(const char* name, engine::Vec2 at) {
    engine::ObjectRef o = scene.create(name, {at.x, at.y, 0});
    o->tag = "Player";
    o->layer = kLayerHero;
    o->add_component<engine::TriggerArea>().radius = 0.4f;
    return o;
  }
  engine::ObjectRef clone(engine::Vec2 at, float hp) {
    engine::ObjectRef o = player("clone", at);
    o->add_component<玩家分身>().else_player_hp = hp;
    return o;
  }
  float hero_lost() const { return kHeroHp - hero->p_current_hp; }

  // A boss object with attributes (the given attack, health 10000) and the skill component S.
  template <class S>
  S& boss(engine::Vec2 at, float atk = 1000, const char* name = "boss") {
    engine::ObjectRef o = scene.create(name, {at.x, at.y, 0});
    o->tag = "Enemy";
    auto& attributes = o->add_component<怪物属性>();
    attributes.mon_atk = atk;
    attributes.mon_hp = attributes.mon_maxhp = 10000;
    return o->add_component<S>();
  }

  // Orb bullets of ratio 0.5 belonging to a wave boss.
  engine::Template bullet_tpl{"bullet",
                              [](engine::GameObject& root) {
                                root.layer = kLayerEnemyBullet;
                                root.add_component<engine::TriggerArea>().radius = 0.2f;
                                root.add_component<engine::Body>();
                                auto& orb = root.add_component<球形子弹>();
                                orb.boss_Type = Boss_Type::波数BOSS;
                                orb.子弹伤害百分比 = 0.5f;
                              },
                              {},
                              true};
  // A plain marker object (summons, split copies, burst objects).
  struct Marker : engine::Component {};
  engine::Template marker_tpl{
      "marker", [](engine::GameObject& root) { root.add_component<Marker>(); }, {}, true};

  std::vector<球形子弹*> bullets() {
    std::vector<球形子弹*> out;
    scene.each<球形子弹>([&out](球形子弹& b) { out.push_back(&b); });
    return out;
  }
  // The marker objects alive, with their positions.
  std::vector<engine::Vec2> markers() {
    std::vector<engine::Vec2> out;
    scene.each<Marker>([&out](Marker& m) { out.push_back(m.game_object().position2()); });
    return out;
  }

  engine::Scene scene{5};
  testing_support::ToastRecorder toasts{scene};
  engine::ObjectRef hero_obj;
  人物属性* hero = nullptr;
  MonsterMangaer* director = nullptr;
};

}  // namespace ck::test
