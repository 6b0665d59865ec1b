/*
 * Compares the game's state with the veils, tooltips and banner on each update and changes only
 * what differs. The sections run independently: skill targets, potions, quantity boxes, skill
 * tooltips, then the rebirth banner. Quantity checks and tooltip memos sit in private vectors
 * matched by index to the public lists and resized when a list's length changes.
 */
#include "ui/hud_cues.hpp"

#include <array>

#include "engine/presentation.hpp"

#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "skills/active_skill_record.hpp"
#include "skills/skill_manager.hpp"

namespace ck {

namespace {

void show(engine::ObjectRef& o, bool on) {
  if (engine::GameObject* g = o.try_get(); g && g->active_self() != on) g->set_active(on);
}

// A key's character as a fixed string, so that the skills' tooltips can keep it in a memo.
const char* key_text(char key) {
  // Entry c holds the character c and the zero the initialiser left behind it, so 'Q' yields "Q".
  // The table is static, so the pointers stay valid between calls; codes from 128 up give "?".
  static const auto table = [] {
    std::array<std::array<char, 2>, 128> t{};
    for (std::size_t c = 0; c < t.size(); ++c) t[c][0] = static_cast<char>(c);
    return t;
  }();
  const auto c = static_cast<unsigned char>(key);
  return c < table.size() ? table[c].data() : "?";
}

}  // namespace

engine::ObjectRef add_veil(engine::Scene& scene, engine::ObjectRef o, engine::Color color) {
  engine::ObjectRef veil = scene.create("提示遮罩", {}, o);
  veil->add_component<engine::UiRect>().stretch_full();
  auto& image = veil->add_component<engine::Image>();
  image.color = color;
  image.raycast_target = false;
  veil->set_active(false);
  return veil;
}

void HudCues::update(float /*dt*/) {
  const bool target = Skill_Manager::instance && Skill_Manager::instance->攻击目标.alive() &&
                      Skill_Manager::instance->攻击目标->active_in_hierarchy();
  for (engine::ObjectRef& v : target_veils) show(v, !target);

  // Without a hero the potion veils keep their last state.
  if (const 人物属性* hero = 人物属性::instance)
    for (Potion& p : potions)
      show(p.veil,
           p.mana ? hero->p_current_mp >= hero->p_maxmp : hero->p_current_hp >= hero->p_maxhp);

  if (quantity_checks_.size() != quantities.size()) quantity_checks_.resize(quantities.size());
  for (std::size_t i = 0; i < quantities.size(); ++i) {
    Quantity& q = quantities[i];
    const engine::InputField* f = q.field.try_get();
    // A missing field counts as valid, so its veils are hidden.
    bool valid = true;
    if (f) {
      QuantityCheck& c = quantity_checks_[i];
      // read forces the first parse: an empty box equals the empty stored text and would otherwise
      // stay marked invalid without being parsed.
      if (!c.read || f->text() != c.text) {
        c.text.assign(f->text());
        c.valid = engine::parse_quantity(f->text(), error_).has_value();
        c.read = true;
      }
      valid = c.valid;
    }
    for (engine::ObjectRef& v : q.veils) show(v, !valid);
  }

  const engine::Presentation* shown = engine::presentation_of(scene());
  const engine::PlayerSettings defaults;
  const engine::PlayerSettings& settings = shown ? shown->settings : defaults;
  if (skill_tip_texts_.size() != skill_tips.size()) skill_tip_texts_.resize(skill_tips.size());
  for (std::size_t i = 0; i < skill_tips.size(); ++i) {
    SkillTip& s = skill_tips[i];
    engine::Tooltip* t = s.tip.try_get();
    if (!t || !s.record) continue;
    const std::string_view text = skill_tip_texts_[i](
        "{0}（按键 {1}）\n魔法 {2}，生命 {3}，冷却 {4} 秒", s.name, key_text(settings.key(s.key)),
        s.record->cost_mp + s.record->extra_cost_mp, s.record->cost_hp, s.record->cool_time);
    if (t->text != text) t->text.assign(text);
  }

  // The banner needs the countdown's label to be both visible and non-empty; either one alone
  // leaves it hidden.
  const engine::Text* countdown = rebirth_countdown.try_get();
  show(death_banner,
       countdown && countdown->game_object().active_in_hierarchy() && !countdown->text().empty());
}

}  // namespace ck
