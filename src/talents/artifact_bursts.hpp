// The burst passives: the blood burst of the Blood Bulwark and the mana burst of the
// Philosopher's Stone, one shape told by their rows (talents/passive_table.hpp). A controller on
// the artifact's passive icon watches its record's layers (counted by the registry: one per hit
// the hero takes, one per skill cast) and, at its row's layers, shows its burst area around the
// hero and starts the count again. Every monster inside the area while it is shown is hit once for
// the row's share of the hero's value times the record's factor; the area hides itself after
// `显示时间`.
#pragma once

#include "engine/numbers.hpp"
#include "monsters/monster_attributes.hpp"
#include "talents/passive_row.hpp"

namespace ck {

template <const PassiveRow& Row>
class BurstController : public engine::Component {
 public:
  static constexpr int execution_order = Row.controller;
  engine::ObjectRef area;  // the burst area, hidden until it fires
  PassiveSkill_SO* record = nullptr;
  engine::Ref<engine::Text> layers;

  void start() {
    if (TalentStaste::instance) TalentStaste::instance->*Row.on = true;
  }
  void update(float) {
    if (!record) return;
    if (record->layers >= Row.layers) {
      if (engine::GameObject* a = area.try_get()) a->set_active(true);
      record->layers = 0;
    }
    if (engine::Text* t = layers.try_get())
      t->set_text(engine::format_fixed("{0}", record->layers));
  }
};

template <const PassiveRow& Row>
class BurstArea : public engine::Component {
 public:
  PassiveSkill_SO* record = nullptr;
  float 显示时间 = 0;  // seconds the area stays shown each time it fires

  void on_enable() {
    // A burst shown again before its last hiding came starts its time afresh.
    scene().cancel_invoke(*this, "隐藏");
    scene().invoke(*this, "隐藏", 显示时间, [this] { 隐藏(); });
  }
  void on_trigger_enter(engine::ObjectRef other) {
    engine::GameObject* o = other.try_get();
    if (!o || o->tag != "Enemy") return;
    怪物属性* monster = o->get_component<怪物属性>();
    const 人物属性* hero = 人物属性::instance;
    if (!monster || !hero || !record) return;
    monster->take_damage(engine::round_even(hero->*Row.basis * record->伤害百分比 / Row.divisor),
                         DamageSource::passives);
  }
  void 隐藏() { game_object().set_active(false); }
};

// The factory of a burst passive: its controller on the icon, its area's component on the area.
template <const PassiveRow& Row>
void add_burst(const PassiveParts& parts) {
  auto& area = parts.area->add_component<BurstArea<Row>>();
  area.record = &parts.record;
  area.显示时间 = Row.burst.shown_seconds;
  auto& controller = parts.icon.add_component<BurstController<Row>>();
  controller.area = parts.area->ref();
  controller.record = &parts.record;
  controller.layers = parts.layers;
}

}  // namespace ck
