#include "talents/artifact_bursts.hpp"

#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "talents/talent_flags.hpp"

namespace ck {

using engine::GameObject;

namespace {

// The blood burst fires at 25 layers, the mana burst at 10.
constexpr std::int32_t kBloodBurstLayers = 25;
constexpr std::int32_t kManaBurstLayers = 10;

void watch_layers(PassiveSkill_SO* record, std::int32_t threshold, engine::ObjectRef area,
                  engine::Ref<engine::Text>& label) {
  if (!record) return;
  if (record->layers >= threshold) {
    if (GameObject* a = area.try_get()) a->set_active(true);
    record->layers = 0;
  }
  if (engine::Text* t = label.try_get()) t->set_text(engine::format_fixed("{0}", record->layers));
}

怪物属性* monster_of(engine::ObjectRef other) {
  GameObject* o = other.try_get();
  if (!o || o->tag != "Enemy") return nullptr;
  return o->get_component<怪物属性>();
}

}  // namespace

void 神器被动_血气爆炸_20::start() {
  if (TalentStaste::instance) TalentStaste::instance->神器被动_血气爆炸 = true;
}

void 神器被动_血气爆炸_20::update(float) {
  watch_layers(血气爆炸_SO, kBloodBurstLayers, 血气爆炸, layers);
}

void 神器被动_血气爆炸_自己::on_enable() {
  // A burst shown again before its last hiding came starts its time afresh.
  scene().cancel_invoke(*this, "隐藏");
  scene().invoke(*this, "隐藏", 显示时间, [this] { 隐藏(); });
}

void 神器被动_血气爆炸_自己::on_trigger_enter(engine::ObjectRef other) {
  怪物属性* monster = monster_of(other);
  const 人物属性* hero = 人物属性::instance;
  if (!monster || !hero || !血气爆炸) return;
  monster->take_damage(engine::round_even(hero->p_maxhp * 血气爆炸->伤害百分比 / 100));
}

void 神器被动_血气爆炸_自己::隐藏() {
  game_object().set_active(false);
}

void 神器被动_魔力爆发_21::start() {
  if (TalentStaste::instance) TalentStaste::instance->神器被动_魔力爆发 = true;
}

void 神器被动_魔力爆发_21::update(float) {
  watch_layers(魔力爆发_SO, kManaBurstLayers, 魔力爆发, layers);
}

void 神器被动_魔力爆发_自己::on_enable() {
  // A burst shown again before its last hiding came starts its time afresh.
  scene().cancel_invoke(*this, "隐藏");
  scene().invoke(*this, "隐藏", 显示时间, [this] { 隐藏(); });
}

void 神器被动_魔力爆发_自己::on_trigger_enter(engine::ObjectRef other) {
  怪物属性* monster = monster_of(other);
  const 人物属性* hero = 人物属性::instance;
  if (!monster || !hero || !魔力爆发) return;
  // The mana burst's factor is a multiple of the maximum mana, not a percentage.
  monster->take_damage(engine::round_even(hero->p_maxmp * 魔力爆发->伤害百分比));
}

void 神器被动_魔力爆发_自己::隐藏() {
  game_object().set_active(false);
}

}  // namespace ck
