/*
 * Boils the state of a running game down to one 64-bit number, or to eight, one for each piece of
 * that state, so that two runs can be compared. Small helpers each feed one piece into the
 * StateHash they are handed. Both public functions use the same helpers: simulation_hash runs them
 * all into a single hash, simulation_parts gives each piece a fresh one. The hero, wallet, waves,
 * kills and memory fragments are reached through static instance pointers, the crystal and the
 * monsters through the scene.
 */
#include "scene/simulation_hash.hpp"

#include "defence/crystal.hpp"
#include "defence/run_record.hpp"
#include "defence/save_load_manager.hpp"
#include "defence/wave_director.hpp"
#include "economy/things_manager.hpp"
#include "engine/state_hash.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"

namespace ck {

namespace {
// A missing part (a manager a scene does without) counts as a 0 where its numbers would be.
void hero_numbers(engine::StateHash& h, const 人物属性* p) {
  h.add(p != nullptr);
  if (!p) return;
  h.add(p->p_lv).add(p->p_exp);
  h.add(p->p_base_hp).add(p->p_extra_hp).add(p->p_current_hp).add(p->p_maxhp);
  h.add(p->p_base_mp).add(p->p_extra_mp).add(p->p_current_mp).add(p->p_maxmp);
  h.add(p->p_total_hp_recovery).add(p->p_total_mp_recovery);
  h.add(p->p_base_atk).add(p->p_extra_atk).add(p->total_atk);
  h.add(p->基础暴击率).add(p->额外暴击率).add(p->基础暴击伤害).add(p->额外暴击伤害);
  h.add(p->p_extra_speed).add(p->p_total_speed);
}

void monster_numbers(engine::StateHash& h, engine::Scene& scene) {
  engine::StateHash monsters;
  // Each monster is hashed alone and joins the total as one member, so its seven numbers count as
  // a unit. With no monsters, the value of an untouched hash is added.
  scene.each<怪物属性>([&](怪物属性& m) {
    engine::StateHash one;
    one.add(m.mon_hp).add(m.mon_maxhp).add(m.mon_atk).add(m.mon_atk_speed);
    one.add(m.drop_exp).add(m.drop_coin).add(m.drop_skill);
    monsters.add_member(one);
  });
  h.add(monsters.value());
}

void crystal_numbers(engine::StateHash& h, const Crystal* c) {
  h.add(c != nullptr);
  if (!c) return;
  h.add(c->crystal_lv).add(c->need_coin).add(c->current_crystal_hp).add(c->max_crystal_hp);
}

void wallet_numbers(engine::StateHash& h, const ThingsManager* t) {
  h.add(t != nullptr);
  if (!t) return;
  h.add(t->coin).add(t->skill_point).add(t->觉醒点数).add(t->试炼之魂);
}

void wave_numbers(engine::StateHash& h, const MonsterMangaer* w) {
  h.add(w != nullptr);
  if (!w) return;
  h.add(w->batchs).add(w->time).add(w->interval_time).add(w->正在出怪());
  h.add(w->无尽模式换算波数).add(w->加速中()).add(w->之后模板序号());
  h.add(w->boss血量系数).add(w->boss攻击系数);
  h.add(static_cast<int>(w->def_state)).add(w->计时器).add(w->计时器2);
}
}  // namespace

std::uint64_t simulation_hash(engine::Scene& scene) {
  engine::StateHash h;
  h.add(scene.state_hash());
  hero_numbers(h, 人物属性::instance);
  monster_numbers(h, scene);
  crystal_numbers(h, scene.find_component<Crystal>());
  wallet_numbers(h, ThingsManager::instance);
  wave_numbers(h, MonsterMangaer::instance);
  // A missing record gives -1, which differs from a run that has 0 kills so far.
  h.add(RunRecord::instance ? RunRecord::instance->kills : -1);
  const SaveLoadManager* memory = SaveLoadManager::instance;
  h.add(memory ? memory->total_memory : -1).add(memory ? memory->current_memory : -1);
  return h.value();
}

std::vector<std::uint64_t> simulation_parts(engine::Scene& scene) {
  std::vector<std::uint64_t> parts;
  auto part = [&](auto&& fill) {
    engine::StateHash h;
    fill(h);
    parts.push_back(h.value());
  };
  // These calls follow the order of kSimulationParts, which names them by index: index 2 is the
  // monsters' numbers. A piece added here needs its name there and its line in simulation_hash.
  part([&](engine::StateHash& h) { h.add(scene.state_hash()); });
  part([&](engine::StateHash& h) { hero_numbers(h, 人物属性::instance); });
  part([&](engine::StateHash& h) { monster_numbers(h, scene); });
  part([&](engine::StateHash& h) { crystal_numbers(h, scene.find_component<Crystal>()); });
  part([&](engine::StateHash& h) { wallet_numbers(h, ThingsManager::instance); });
  part([&](engine::StateHash& h) { wave_numbers(h, MonsterMangaer::instance); });
  part([&](engine::StateHash& h) { h.add(RunRecord::instance ? RunRecord::instance->kills : -1); });
  part([&](engine::StateHash& h) {
    const SaveLoadManager* memory = SaveLoadManager::instance;
    h.add(memory ? memory->total_memory : -1).add(memory ? memory->current_memory : -1);
  });
  return parts;
}

}  // namespace ck
