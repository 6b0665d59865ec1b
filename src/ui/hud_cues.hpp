// HudCues: signs where a refusal is silent or a press would waste something, without changing
// what any press does. A skill that needs a target looks unavailable while no monster is in the
// hero's reach; a quantity box and its button look invalid while the box holds no whole number;
// a potion's button looks spent while the pool it fills is full (pressing it still drinks); and
// while the fallen hero waits, a banner says what the countdown counts.
#pragma once

#include <string>
#include <vector>

#include "common/execution_order.hpp"
#include "engine/numbers.hpp"
#include "engine/player_settings.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

struct ActiveSkill_SO;

class HudCues : public engine::Component {
 public:
  static constexpr int execution_order = order::HudCues;

  // Veils over the buttons of the skills that need a target: shown while there is none.
  std::vector<engine::ObjectRef> target_veils;
  struct Potion {
    engine::ObjectRef veil;
    bool mana = false;  // fills the mana, else the health
  };
  std::vector<Potion> potions;
  struct Quantity {
    engine::Ref<engine::InputField> field;
    std::vector<engine::ObjectRef> veils;  // over the box and the buttons that read it
  };
  std::vector<Quantity> quantities;
  // The skills' tooltips, with their costs and cooldowns as they stand now.
  struct SkillTip {
    engine::Ref<engine::Tooltip> tip;
    const ActiveSkill_SO* record = nullptr;
    const char* name = "";
    engine::KeyAction key = engine::KeyAction::skill_1;  // its key, as the player set it
  };
  std::vector<SkillTip> skill_tips;
  engine::Ref<engine::Text> rebirth_countdown;  // the countdown's own label
  engine::ObjectRef death_banner;               // shown while the countdown runs

  void update(float dt);

 private:
  // The tooltips' texts, one for each of skill_tips, formatted again only when they change.
  std::vector<engine::FormatMemo<const char*, const char*, float, float, float>> skill_tip_texts_;
  std::string error_;  // parse_quantity's message, unused
  // Each box's text as last read, and whether it held a whole number: a box is parsed again only
  // when its text changes.
  struct QuantityCheck {
    std::string text;
    bool valid = false;
    bool read = false;
  };
  std::vector<QuantityCheck> quantity_checks_;
};

// A veil over `o`: a tinted rectangle as its last child that the pointer passes through, hidden.
engine::ObjectRef add_veil(engine::Scene& scene, engine::ObjectRef o, engine::Color color);

}  // namespace ck
