// The default scene as the window shows it late in a run: started, every skill button on the HUD.
#pragma once

#include "engine/scene.hpp"
#include "headless/autopilot.hpp"
#include "scene/default_scene.hpp"

namespace ck::frontend::testing {

// Loads the default scene, presses its start button and shows every skill button; false when
// the start button did not answer.
inline bool load_run_with_every_skill(engine::Scene& scene) {
  scene.load(build_default_scene);
  scene.frame(1.0 / 60);
  if (!click_button(scene, scene_names::kStartButton)) return false;
  scene.frame(1.0 / 60);
  for (const char* name : scene_names::kSkillButtons)
    for (engine::GameObject* o = scene.find(name); o; o = o->parent().try_get())
      o->set_active(true);
  return true;
}

}  // namespace ck::frontend::testing
