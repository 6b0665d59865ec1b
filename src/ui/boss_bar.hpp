// BossBar: while a wave boss is alive, a wide bar at the top of the screen with its name and its
// health; hidden otherwise. SkillPointLabel: the hero's skill points on the HUD.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/execution_order.hpp"
#include "engine/numbers.hpp"
#include "engine/object_memo.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

class BossBar : public engine::Component {
 public:
  static constexpr int execution_order = order::BossBar;
  std::vector<std::string> boss_names;  // the wave bosses, town copies and endless ones alike
  // The forest's and the lairs' bosses: shown while alive within `near_reach` of the hero.
  std::vector<std::string> near_boss_names;
  float near_reach = 45.0f;  // a lair is 64 units across
  engine::ObjectRef root;    // the bar's object, shown while a boss is alive
  engine::Ref<engine::Slider> bar;
  engine::Ref<engine::Text> name, health;

  void update(float dt);

 private:
  engine::FormatMemo<float, float> health_text_;  // formatted when the health changes
  // Which list a monster's name is on, by its object's slot: a monster keeps its name for life, so
  // the lists are searched once per monster rather than every frame.
  struct Kind {
    bool wave = false, near = false;
  };
  engine::ObjectMemo<Kind> kinds_;
  std::size_t kinds_for_[2] = {0, 0};  // the lists' sizes the entries were worked out with
  const Kind& kind_of(const engine::GameObject& monster);
};

class SkillPointLabel : public engine::Component {
 public:
  static constexpr int execution_order = order::SkillPointLabel;
  engine::Ref<engine::Text> label;

  void update(float dt);
};

}  // namespace ck
