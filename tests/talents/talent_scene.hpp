// A small scene for the talents' effects: the hero with his attributes, the flag registry and a
// way to learn a talent by showing its effect object, as the talent tree does.
#pragma once

#include <gtest/gtest.h>

#include "engine/scene.hpp"
#include "hero/hero_attributes.hpp"
#include "talents/talent_flags.hpp"

namespace ck::test {

class TalentScene : public ::testing::Test {
 public:
  void SetUp() override {
    hero_obj = scene.create("玩家");
    hero_obj->tag = "Player";
    hero = &hero_obj->add_component<人物属性>();
    flags = &scene.create("TalentStaste")->add_component<TalentStaste>();
    step();
  }

  // Builds the talent's effect object hidden, lets `author` set its fields, then shows it and
  // runs a step so its start hook acts.
  template <class T, class F>
  T& learn(F&& author) {
    engine::ObjectRef o = scene.create("天赋效果");
    o->set_active(false);
    T& talent = o->add_component<T>();
    if constexpr (requires { talent.player; }) talent.player = hero_obj;
    author(talent);
    o->set_active(true);
    step();
    return talent;
  }
  template <class T>
  T& learn() {
    return learn<T>([](T&) {});
  }

  void step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.frame(engine::Scene::kFixedStep);
  }
  void seconds(double s) { step(static_cast<int>(s / engine::Scene::kFixedStep + 0.5)); }

  engine::Scene scene;
  engine::ObjectRef hero_obj;
  人物属性* hero = nullptr;
  TalentStaste* flags = nullptr;
};

}  // namespace ck::test
