// The talents that act once, from the start hook of their effect object (shown when the talent is
// learned): each adds its row's numbers to the hero's attributes or sets its flags in the
// registry, where other parts of the game test them. Tier II clears the flag of tier I; an
// attribute bonus of tier II comes on top of tier I's. One template serves them all; each talent
// is its own type, named after it, with its own place in the order (talents/talent_table.hpp).
#pragma once

#include "engine/diagnostics.hpp"
#include "engine/records.hpp"
#include "hero/hero_attributes.hpp"
#include "skills/active_skill_record.hpp"
#include "talents/talent_flags.hpp"
#include "talents/talent_row.hpp"

namespace ck {

namespace once_detail {

// The hero, for the talents that name him.
template <bool Named>
struct PlayerField {};
template <>
struct PlayerField<true> {
  engine::ObjectRef player;  // the hero
};

// The three skills whose extra mana Evil Eye sets.
template <bool Skills>
struct SkillFields {};
template <>
struct SkillFields<true> {
  ActiveSkill_SO* 雷暴 = nullptr;
  ActiveSkill_SO* 紫流星 = nullptr;
  ActiveSkill_SO* 冲击波 = nullptr;
};

}  // namespace once_detail

template <const TalentRow& Row>
class OnceTalent : public engine::Component,
                   public once_detail::PlayerField<Row.once.hero != TalentHero::instance>,
                   public once_detail::SkillFields<Row.once.skill_mana> {
 public:
  static constexpr int execution_order = Row.once.place;
  static constexpr const TalentRow& row = Row;

  void start() { skill(); }

 private:
  void skill();
  人物属性* hero();
};

template <const TalentRow& Row>
人物属性* OnceTalent<Row>::hero() {
  if constexpr (Row.once.hero == TalentHero::player) {
    engine::GameObject* o = this->player.try_get();
    人物属性* h = o ? o->template get_component<人物属性>() : nullptr;
    if (!h) engine::diagnostic_log().write("talen玩家为空");
    return h;
  } else {
    return 人物属性::instance;
  }
}

template <const TalentRow& Row>
void OnceTalent<Row>::skill() {
  constexpr OnceEffect effect = Row.once;
  if constexpr (effect.bonuses[0].field != nullptr) {
    if (人物属性* h = hero())
      for (const OnceEffect::Bonus& b : effect.bonuses)
        if (b.field) h->*b.field += Row.numbers[b.number];
  }
  if constexpr (effect.skill_mana) {
    // Set, not added: tier II replaces tier I's.
    for (ActiveSkill_SO* s : {this->雷暴, this->紫流星, this->冲击波})
      if (s) s->extra_cost_mp = Row.numbers[0];
  }
  if constexpr (effect.sets != nullptr) {
    if (TalentStaste* t = TalentStaste::instance) {
      if constexpr (effect.clears != nullptr)
        learn_tier_two(t->*effect.clears, t->*effect.sets);
      else
        t->*effect.sets = true;
    }
  }
}

// The factory of a once-only talent: its component, with the hero bound once he is there and
// Evil Eye's skills from the scene's records.
template <const TalentRow& Row>
void add_once(engine::GameObject& effect, const TalentWiring& wiring) {
  auto& talent = effect.add_component<OnceTalent<Row>>();
  if constexpr (Row.once.hero != TalentHero::instance) {
    const engine::ObjectRef& hero = wiring.hero;
    wiring.links.push_back([&talent, &hero] { talent.player = hero; });
  }
  if constexpr (Row.once.skill_mana) {
    engine::Records& records = effect.scene().records();
    talent.雷暴 = &records.get<ActiveSkill_SO>(skill_records::k雷暴);
    talent.紫流星 = &records.get<ActiveSkill_SO>(skill_records::k紫流星);
    talent.冲击波 = &records.get<ActiveSkill_SO>(skill_records::k冲击波);
  }
}

}  // namespace ck
