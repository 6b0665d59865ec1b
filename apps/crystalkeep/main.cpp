// crystalkeep (水晶守望): the game's executable.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "engine/preferences.hpp"
#include "frontend/app.hpp"
#include "headless/autopilot.hpp"
#include "headless/headless_run.hpp"
#include "scene/default_scene.hpp"

namespace {

// The flags' checks. Each takes the value as written, so that a mistyped number is refused
// instead of being clamped, wrapped or read as "no limit"; the message names the value, and the
// parser puts the flag in front of it.

// A whole number written in plain decimal digits, from `low` to `high`.
template <typename Int>
CLI::Validator whole_number(Int low, Int high) {
  std::string range = std::to_string(low) + " to " + std::to_string(high);
  return CLI::Validator(
      [low, high, range](std::string& text) -> std::string {
        Int v{};
        const char* end = text.data() + text.size();
        auto [at, error] = std::from_chars(text.data(), end, v);
        if (text.empty() || at != end || error != std::errc{} || v < low || v > high)
          return "'" + text + "' is not a whole number from " + range;
        return {};
      },
      "from " + range);
}

// A number of seconds: finite, and above 0 (or at least 0 with `zero_allowed`).
CLI::Validator seconds_of_game_time(bool zero_allowed) {
  const char* bound = zero_allowed ? "0 or more" : "more than 0";
  return CLI::Validator(
      [zero_allowed, bound](std::string& text) -> std::string {
        double v = 0;
        const char* end = text.data() + text.size();
        auto [at, error] = std::from_chars(text.data(), end, v);
        if (text.empty() || at != end || error != std::errc{} || !std::isfinite(v) ||
            (zero_allowed ? v < 0 : v <= 0))
          return "'" + text + "' is not a number of seconds (" + bound + ")";
        return {};
      },
      bound);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"水晶守望 (crystalkeep): defend the main crystal against waves of monsters.",
               "crystalkeep"};
  cli.set_version_flag("--version", std::string("crystalkeep ") + CK_VERSION);

  ck::HeadlessOptions options;
  bool headless = false;
  bool save_progress = false;
  double seconds = 0;
  int waves = 0;
  std::string config_dir;
  cli.add_flag("--headless", headless, "Run without a window and print a JSON summary");
  cli.add_flag("--autoplay", options.autoplay,
               "Let a simple built-in player play the hero (with --headless)");
  std::string profile = "full";
  std::vector<std::string> without;
  cli.add_option("--autoplay-profile", profile,
                 "With --autoplay: full (every system) or careless (walks, shoots and drinks, "
                 "buys nothing else, never leaves the town)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            if (text == "full" || text == "careless") return {};
            return "'" + text + "' is not a profile (full or careless)";
          },
          "full|careless"));
  cli.add_option("--autoplay-without", without,
                 "With --autoplay: leave a system alone (repeatable or comma list): skills, "
                 "talents, artifacts, blessings, clones, lairs, forest, training, crystal, defence")
      ->delimiter(',')
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            if (ck::autoplay::system_named(text)) return {};
            return "'" + text +
                   "' is not a system (skills, talents, artifacts, blessings, clones, lairs, "
                   "forest, training, crystal, defence)";
          },
          "SYSTEM"));
  cli.add_flag("--endless", options.profile.endless,
               "With --autoplay: after a victory open the endless mode and play on");
  cli.add_option("--seed", options.seed, "Seed of the game's random generator")
      ->check(whole_number<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max()));
  auto* seconds_opt = cli.add_option("--seconds", seconds, "Stop after this much game time")
                          ->check(seconds_of_game_time(false));
  auto* waves_opt = cli.add_option("--waves", waves, "Stop once this many waves have come")
                        ->check(whole_number(1, std::numeric_limits<int>::max()));
  cli.add_option("--config-dir", config_dir, "Keep the preferences in DIR");
  cli.add_flag("--save-progress", save_progress,
               "Let a headless run add its memory fragments to the player's stored progress");
  bool windowed = false, fullscreen = false;
  std::string font, screenshot, icon;
  double after = 0;
  cli.add_flag("--windowed", windowed, "Play in a window (the default)");
  cli.add_flag("--fullscreen", fullscreen, "Play in desktop fullscreen (F11 or Alt+Enter toggles)")
      ->excludes("--windowed");
  cli.add_option("--font", font, "Draw the texts with this font file instead of a system font");
  auto* screenshot_opt =
      cli.add_option("--screenshot", screenshot,
                     "Render off screen (no window) and write the frame as PNG to FILE");
  auto* after_opt = cli.add_option("--after", after, "With --screenshot: after this much game time")
                        ->check(seconds_of_game_time(true));
  screenshot_opt->needs(after_opt);
  after_opt->needs(screenshot_opt);
  cli.add_option("--write-icon", icon, "Write the game's icon as PNG to FILE and exit");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "crystalkeep: " << e.what() << "\n"
              << "Run 'crystalkeep --help' for the options.\n";
    return 2;
  }
  if (*seconds_opt) options.seconds = seconds;
  options.profile.careless = profile == "careless";
  for (const std::string& name : without)
    options.profile.leave_alone(*ck::autoplay::system_named(name));
  if (options.profile.careless && !without.empty()) {
    std::cerr << "crystalkeep: --autoplay-without: the careless profile uses no system to leave "
                 "alone\nRun 'crystalkeep --help' for the options.\n";
    return 2;
  }
  if (*waves_opt) options.waves = waves;
  if (!config_dir.empty())
    options.config_dir = config_dir;
  else if (save_progress)
    options.config_dir = ck::engine::default_config_dir();

  ck::frontend::AppOptions app;
  app.fullscreen = fullscreen;
  app.font = font;
  app.config_dir = config_dir;
  app.seed = options.seed;
  app.autoplay = options.autoplay;
  // The window and the screenshot show the default scene; the autopilot presses start, and
  // plays the hero with --autoplay.
  ck::Autopilot pilot(options.profile);
  pilot.drive_hero = options.autoplay;
  app.scene = ck::build_default_scene;
  app.autopilot = [&pilot](ck::engine::Scene& scene) { pilot.act(scene); };
  if (!icon.empty()) return ck::frontend::write_icon(icon);
  if (!screenshot.empty()) {
    app.screenshot = screenshot;
    app.after = after;
    return ck::frontend::take_screenshot(app);
  }
  if (!headless) {
    int rc = ck::frontend::run_window(app);
    if (rc != ck::frontend::kNoDisplay) return rc;
    std::cerr << "crystalkeep: no display to open a window on; running the headless autoplay "
                 "demo instead.\n";
    options.autoplay = true;
  }
  if (!options.seconds && !options.waves && !options.autoplay) options.seconds = 60;
  ck::HeadlessSummary summary = ck::run_headless(options);
  if (!summary.scene_problems.empty()) {
    std::cerr << "crystalkeep: the scene is inconsistent:\n" << summary.scene_problems << "\n";
    return 1;
  }
  std::cout << ck::summary_json(summary, options.seed) << "\n";
  return 0;
}
