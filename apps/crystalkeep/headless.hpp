// The headless runner: builds the default scene, runs it on a fixed frame for a given amount of
// game time, and prints a summary of the state as one JSON object on one line.
#pragma once

#include <cstdint>
#include <ostream>

namespace ck::app {

struct HeadlessOptions {
  std::uint64_t seed = 1;
  double seconds = 60.0;            // game time to run
  double frame_seconds = 1.0 / 60;  // the fixed frame of the headless run
};

// Runs the scene and writes the summary line to `out`. Returns the process exit status.
int run_headless(const HeadlessOptions& options, std::ostream& out);

}  // namespace ck::app
