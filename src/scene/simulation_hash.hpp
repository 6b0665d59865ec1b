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
#include <vector>

#include "engine/scene.hpp"

namespace ck {

std::uint64_t simulation_hash(engine::Scene& scene);

// The pieces the hash is made of, each hashed on its own, so that a run that drifts can say which
// piece drifted first: the world, the hero, the monsters, the crystal, the wallet, the waves, the
// kills and the memory fragments, in that order (kSimulationParts names them).
inline constexpr const char* kSimulationParts[] = {"the world",
                                                   "the hero's numbers",
                                                   "the monsters' numbers",
                                                   "the crystal's numbers",
                                                   "the wallet",
                                                   "the waves' numbers",
                                                   "the kills",
                                                   "the memory fragments"};
std::vector<std::uint64_t> simulation_parts(engine::Scene& scene);

}  // namespace ck
