// Toasts and the small self-removing visuals: MesManager shows a line of text that drifts, fades
// and goes away by itself, in two styles (ordinary and announcement); Damage_Font, 升级特效 and
// particle_mondie are the floating damage number, the level-up effect and the monster death
// effect, each removing itself.
#pragma once

#include <string>
#include <string_view>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

class MesManager : public engine::Component {
 public:
  static inline MesManager* instance = nullptr;

  engine::ObjectRef mes_parent;                  // the screen area toasts go under
  const engine::Template* mes_prefab = nullptr;  // ordinary toast; its position is every toast's
  const engine::Template* mes_skill_prefab = nullptr;  // announcement toast

  // Shows `mes` as an ordinary toast (refusals, purchases, most talent triggers).
  void mes_box(std::string_view mes);
  // Shows `mes` as an announcement toast (waves, bosses, warnings, the forge result, clones).
  void mes_skill(std::string_view mes);

  void awake();
  void on_destroy();

 private:
  void show(const engine::Template& tpl, std::string_view mes);
};

// Shows `mes` as an ordinary toast / an announcement when the message manager is in the scene;
// without it, nothing is shown.
void toast(std::string_view mes);
void announce(std::string_view mes);

// The component on both toast templates.
class Text_Prefab : public engine::Component {
 public:
  static constexpr int execution_order = order::Text_Prefab;
  engine::Ref<engine::Text> text;  // the label that shows the message
  // Seconds of the toast's life, from its template's start value; a negative start delays the
  // fading until it passes 0.
  float time = 0;
  engine::Ref<engine::CanvasGroup> canvasgroup;

  // Per frame: the drift and the fading are per frame, the lifetime is in game seconds, so a
  // paused game keeps drifting and fading its toasts but never removes them.
  void update(float dt);
};

// The floating damage number over a hit monster.
class Damage_Font : public engine::Component {
 public:
  static constexpr int execution_order = order::Damage_Font;
  float des_time = 1.0f;  // lifetime in seconds
  void start();
};

// The level-up effect: its animation ends by calling damage_Self.
class 升级特效 : public engine::Component {
 public:
  void damage_Self();
};

// The monster death effect: removes itself after a second.
class particle_mondie : public engine::Component {
 public:
  static constexpr int execution_order = order::particle_mondie;
  void start();
};

}  // namespace ck
