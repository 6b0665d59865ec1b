// What a front end needs to show a scene. A scene provides it by adding one Presentation to any
// of its objects, so the front end draws and routes input for whatever scene it is handed
// without knowing the scene's objects by name. Its pages are marked with engine::Panel.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/camera.hpp"
#include "engine/player_settings.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck::engine {

class Presentation : public Component {
 public:
  Ref<Camera> camera;  // the view of the world; without one only the canvas is drawn
  ObjectRef follow;    // the camera is kept over this object; none: the camera stays put
  Ref<Canvas> canvas;  // the interface drawn over the world, and where clicks go
  // Opens the pause menu: Escape presses it when no panel is there to close, and so does a
  // gamepad's Start.
  Ref<Button> pause;
  // Objects with this tag that are out of view but near get a marker at the screen's edge
  // pointing at them (monsters on their way); empty: none.
  std::string marked_tag;
  // A bar whose fall sounds an alarm (the main crystal's health); none: no alarm.
  Ref<Slider> alarm;
  // The followed body's health in its own points (its range up to the most it can have): its
  // falls and rises are shown as numbers over the body; none: no such numbers.
  Ref<Slider> health;
  // Where the toasts appear, and the sounds they make: a new toast whose text holds the first of
  // a pair plays the clip the second names (the first pair that matches).
  ObjectRef toasts;
  std::vector<std::pair<std::string, std::string>> toast_sounds;
  // The camera's half-height at a zoom of 100 %; 0: the front end leaves the camera's size alone.
  float view_size = 0.0f;
  // The player's settings. The front end reads them from the preferences store when the scene is
  // loaded, applies them every frame and writes them back when they change; the scene's widgets
  // show and change them.
  PlayerSettings settings;
  // Keyboard shortcuts: the key the player's settings give the action presses its button, as a
  // click would (a hidden or locked button does not answer), unless a modal page is up.
  struct Hotkey {
    KeyAction action;
    Ref<Button> button;
  };
  std::vector<Hotkey> hotkeys;
  // The action the settings page waits to give a new key: the next letter or digit pressed
  // becomes its key (Escape keeps the old one). -1: none.
  int rebinding = -1;
  // Texts the scene shows later that no label holds yet (toasts built at run time, names of
  // things not spawned yet): the fonts chosen must cover them too.
  std::vector<std::string> texts;
};

// The scene's presentation; null when the scene provides none.
inline Presentation* presentation_of(const Scene& scene) {
  return scene.find_component<Presentation>();
}

}  // namespace ck::engine
