/*
 * Times only the frame loop with a monotonic clock, then takes the summary from the scene's
 * counters and the hero's global instance pointer, with zeros when there is no hero.
 */
#include "headless.hpp"

#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/scene.hpp"
#include "hero/hero_attributes.hpp"
#include "scene/default_scene.hpp"

namespace ck::app {

namespace {
std::string number(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}
}  // namespace

int run_headless(const HeadlessOptions& options, std::ostream& out) {
  engine::Scene scene(options.seed);
  scene.load(build_default_scene);

  auto wall_start = std::chrono::steady_clock::now();
  // Whole frames only: the run stops at the first frame boundary at or past the requested time.
  auto frames =
      static_cast<std::uint64_t>(std::ceil(options.seconds / options.frame_seconds - 1e-9));
  // Taking 1e-9 off before rounding up keeps a quotient that floating point left a hair above a
  // whole number from costing an extra frame: 60 s at 1/60 s gives 3600 frames, while 1.01 s gives
  // 60.6 and so 61.
  for (std::uint64_t i = 0; i < frames; ++i) scene.frame(options.frame_seconds);
  double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();

  const 人物属性* hero = 人物属性::instance;
  char hash[32];
  // Padded to 16 hex digits and quoted in the JSON, since many readers hold numbers as doubles and
  // would round a 64-bit value.
  std::snprintf(hash, sizeof hash, "%016" PRIx64, scene.state_hash());
  out << "{\"seed\":" << options.seed << ",\"game_seconds\":" << number(scene.time())
      << ",\"frames\":" << scene.frame_count() << ",\"steps\":" << scene.step_count()
      << ",\"objects\":" << scene.object_count()
      << ",\"hero_level\":" << number(hero ? hero->p_lv : 0)
      << ",\"hero_hp\":" << number(hero ? hero->p_current_hp : 0)
      << ",\"hero_mp\":" << number(hero ? hero->p_current_mp : 0) << ",\"state_hash\":\"" << hash
      << "\",\"wall_seconds\":" << number(wall)
      << ",\"steps_per_wall_second\":" << number(wall > 0 ? scene.step_count() / wall : 0) << "}\n";
  return 0;
}

}  // namespace ck::app
