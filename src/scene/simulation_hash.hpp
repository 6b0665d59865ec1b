// The hash of a run's simulation, for determinism checks: what plays, never what is only shown.
//
// It covers the world (engine::Scene::state_hash: the random generator, the step count and the
// clock, and the activity, position and turn of every object outside the interface) and the
// numbers of the game's state: the hero's attributes, every active monster's, the crystal's, the
// wallet's currencies, the wave director's wave and clocks, the kills and the memory fragments.
// It leaves out the interface (the canvas with its pages, labels and buttons, and texts drawn in
// the world) and every name, so a caption, a layout or a renamed object changes nothing, while a
// change of play shows in the numbers, the positions or the random draws.
#pragma once

#include <cstdint>

#include "engine/scene.hpp"

namespace ck {

std::uint64_t simulation_hash(engine::Scene& scene);

}  // namespace ck
