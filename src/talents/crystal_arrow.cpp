/*
 * Opens a timed window for crystal arrows and deals the damage of those that hit. The controller
 * polls the record's layers every frame and announces the window through a flag in TalentStaste;
 * each arrow handles its own hits and lifetime.
 */
#include "talents/crystal_arrow.hpp"

#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "talents/passive_table.hpp"
#include "talents/talent_flags.hpp"

namespace ck {

namespace {
constexpr const PassiveRow& kRow = passives::水晶箭;
constexpr double kArrowLifetime = 3;
}  // namespace

void add_水晶箭(const PassiveParts& parts) {
  auto& controller = parts.icon.add_component<水晶箭_22>();
  controller.水晶箭 = &parts.record;
  controller.layers = parts.layers;
}

void 水晶箭_22::start() {
  if (TalentStaste::instance) TalentStaste::instance->*kRow.on = true;
}

void 水晶箭_22::update(float dt) {
  skill(dt);
  if (engine::Text* t = layers.try_get(); t && 水晶箭)
    t->set_text(engine::format_fixed("{0}", 水晶箭->layers));
}

void 水晶箭_22::skill(float dt) {
  TalentStaste* flags = TalentStaste::instance;
  if (!水晶箭 || !flags) return;
  // The layers stay at the threshold until the window closes, which keeps the timer running.
  // Clearing them earlier would stop the timer and leave the ready flag set.
  if (水晶箭->layers >= kRow.layers) {
    flags->神器被动_水晶箭_就绪 = true;
    计时器 += dt;
  }
  if (计时器 >= kRow.window) {
    flags->神器被动_水晶箭_就绪 = false;
    水晶箭->layers = 0;
    // A timer left at its limit would clear the layers again every frame.
    计时器 = 0;
  }
}

void 水晶箭::start() {
  scene().destroy(object_ref(), kArrowLifetime);
}

void 水晶箭::on_trigger_enter(engine::ObjectRef other) {
  engine::GameObject* o = other.try_get();
  if (!o || o->tag != "Enemy") return;
  怪物属性* monster = o->get_component<怪物属性>();
  const 人物属性* hero = 人物属性::instance;
  if (!monster || !hero || !水晶箭SO) return;
  // The hero's value is read at the hit, not when the arrow was fired.
  monster->take_damage(engine::round_even(hero->*kRow.basis * 水晶箭SO->伤害百分比 / kRow.divisor),
                       DamageSource::passives);
}

}  // namespace ck
