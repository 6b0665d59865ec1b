// PauseMenu: the pause menu's page. Opening it stops the game's time; resuming gives back the
// time scale it found, so a page that paused the game itself (the start page, game over,
// victory) stays paused under it.
#pragma once

#include <vector>

#include "engine/scene.hpp"

namespace ck {

class PauseMenu : public engine::Component {
 public:
  engine::ObjectRef menu;                // the pause page
  std::vector<engine::ObjectRef> pages;  // pages opened from it, closed with it

  // Bound to a button (the on-screen pause button; Escape and a gamepad's Start press it).
  void open();
  // Bound to a button: hides the menu and its pages and gives back the time scale.
  void resume();
  bool paused() const;

 private:
  float found_scale_ = 1.0f;
};

}  // namespace ck
