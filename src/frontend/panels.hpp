// The interface's pages as the front end sees them: which modal page is on top (it takes every
// click and key), what Escape does, and which buttons and sliders a keyboard or gamepad focus
// moves through. Pages are marked with engine::Panel; no scene's objects are known by name.
#pragma once

#include <vector>

#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck::frontend {

// The presentation's canvas, shown; null when there is none. `object` gets its object.
engine::Canvas* shown_canvas(engine::Scene& scene, engine::GameObject** object = nullptr);

// The shown modal page that is drawn last (a confirmation over the pause menu), or null.
engine::GameObject* topmost_modal(engine::Scene& scene);

// Escape: the topmost modal page's way back when it has one; on a modal page without one (the
// start, game-over and victory pages) or with nothing to close, the pause button; otherwise the
// way back of the topmost shown page that has one. A page without a way back is never hidden.
// True when a button was pressed.
bool press_escape(engine::Scene& scene);

// The buttons and sliders that can be used now on the topmost modal page, else on the topmost
// shown page, in drawing order with the page's way back last.
std::vector<engine::GameObject*> focus_targets(engine::Scene& scene);

}  // namespace ck::frontend
