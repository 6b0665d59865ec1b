// crystalkeep (水晶守望): the game's executable.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "engine/preferences.hpp"
#include "frontend/app.hpp"
#ifdef __EMSCRIPTEN__
#include "frontend/web_app.hpp"
#endif
#include "headless/autopilot.hpp"
#include "headless/errands/pilot.hpp"
#include "headless/headless_run.hpp"
#include "headless/replay.hpp"
#include "headless/run_keeper.hpp"
#include "scene/default_scene.hpp"
#include "scene/world_map.hpp"
#include "world/teleports.hpp"

namespace {

// The window's runs, journaled in the data folder (or to --record FILE) and rebuilt on request.
class WindowRuns final : public ck::frontend::RunSession {
 public:
  // The desktop path leaves `ops` null and the web page passes its own file operations. `dir` is
  // taken by value and moved on, so the caller's path is left untouched.
  WindowRuns(std::filesystem::path dir, std::uint64_t seed, ck::engine::FileOps* ops = nullptr)
      : keeper_(std::move(dir), CK_VERSION, seed, ops) {}
  void attach(ck::engine::Scene& scene) override { keeper_.attach(scene); }
  bool rebuild_wanted(ck::engine::Scene& scene) override { return keeper_.rebuild_wanted(scene); }
  std::unique_ptr<ck::engine::Scene> rebuild(const std::function<void(double)>& progress,
                                             std::string& notice) override {
    return keeper_.rebuild(progress, notice);
  }
  // `share` is an output handed straight through to the keeper, as is `notice` in the calls around
  // it; this class keeps no state of its own about a rebuild.
  bool rebuild_step(std::uint64_t frames, double& share) override {
    return keeper_.rebuild_step(frames, share);
  }
  std::unique_ptr<ck::engine::Scene> finish_rebuild(std::string& notice) override {
    return keeper_.finish_rebuild(notice);
  }
  void closing(ck::engine::Scene& scene) override { keeper_.closing(scene); }
  void keep_now(ck::engine::Scene&) override { keeper_.keep_now(); }
  std::string take_notice() override { return keeper_.take_notice(); }

 private:
  // Every override above ends in this one object, so it has to live as long as the window may call
  // the session: AppOptions holds only a raw pointer to it.
  ck::RunKeeper keeper_;
};

// The flags' checks. Each takes the value as written, so that a mistyped number is refused
// instead of being clamped, wrapped or read as "no limit"; the message names the value, and the
// parser puts the flag in front of it.

// A whole number written in plain decimal digits, from `low` to `high`.
template <typename Int>
CLI::Validator whole_number(Int low, Int high) {
  // Built once and used twice, in the error message and in the help text. The lambda captures it
  // by value because the validator is used long after this function has returned.
  std::string range = std::to_string(low) + " to " + std::to_string(high);
  return CLI::Validator(
      [low, high, range](std::string& text) -> std::string {
        Int v{};
        const char* end = text.data() + text.size();
        // from_chars skips no blanks and takes no plus sign, and for an unsigned type it takes no
        // minus either. It stops at the first foreign character, so "12x" leaves `at` short of
        // `end`, and a value too big for Int sets `error`; with Int as int, "3000000000" is
        // refused that way and not wrapped.
        auto [at, error] = std::from_chars(text.data(), end, v);
        if (text.empty() || at != end || error != std::errc{} || v < low || v > high)
          return "'" + text + "' is not a whole number from " + range;
        // An empty string means that the value passed; any other text is the parser's error
        // message.
        return {};
      },
      "from " + range);
}

// A number of seconds: finite, and above 0 (or at least 0 with `zero_allowed`).
CLI::Validator seconds_of_game_time(bool zero_allowed) {
  // Both texts are string literals, so the pointer the lambda captures stays valid for the whole
  // program.
  const char* bound = zero_allowed ? "0 or more" : "more than 0";
  return CLI::Validator(
      [zero_allowed, bound](std::string& text) -> std::string {
        double v = 0;
        const char* end = text.data() + text.size();
        auto [at, error] = std::from_chars(text.data(), end, v);
        // from_chars also reads "inf" and "nan" as numbers. NaN would slip through the bound
        // below, since each comparison with it is false, so the finite test has to stand on its
        // own. "1e3" passes as 1000, and "0" passes only with `zero_allowed`.
        if (text.empty() || at != end || error != std::errc{} || !std::isfinite(v) ||
            (zero_allowed ? v < 0 : v <= 0))
          return "'" + text + "' is not a number of seconds (" + bound + ")";
        return {};
      },
      bound);
}

// A journal shown in the window.
class WindowReplay final : public ck::frontend::ReplaySource {
 public:
  explicit WindowReplay(ck::engine::JournalContents journal) : player_(std::move(journal)) {}
  std::unique_ptr<ck::engine::Scene> begin() override { return player_.begin(); }
  // The player returns an optional and the window's interface a plain double, so "no next frame
  // time" is passed on as -1.0.
  double next(ck::engine::Scene& scene) override { return player_.next(scene).value_or(-1.0); }
  std::unique_ptr<ck::engine::Scene> seek(std::uint64_t frame,
                                          const std::function<void(double)>& progress) override {
    return player_.seek(frame, progress);
  }
  std::uint64_t frame() const override { return player_.frame(); }
  std::uint64_t frames() const override { return player_.frames(); }

 private:
  ck::JournalPlayer player_;
};

}  // namespace

// Parses the flags into locals and `options`, then tries the modes in a fixed order: icon,
// screenshot, replay, window, headless. Each mode that runs returns its own status, so an earlier
// one wins over later ones given with it. Only a missing display lets the window modes fall
// through to a headless one. Status 2 stands for a refused command line or journal, 1 for an
// inconsistent scene.
int main(int argc, char** argv) {
  CLI::App cli{"水晶守望 (crystalkeep): defend the main crystal against waves of monsters.",
               "crystalkeep"};
  cli.set_version_flag("--version", std::string("crystalkeep ") + CK_VERSION);

  ck::HeadlessOptions options;
  bool headless = false;
  bool save_progress = false;
  // `seconds` and `waves` are parsed into locals and copied to `options` only if their flag was
  // given, so that "no limit asked for" can still be told apart further down.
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
            // The same look-up is dereferenced without a test after parsing, so this check is what
            // makes that valid. The comma delimiter splits first: "skills,forest" is checked as
            // two names.
            if (ck::autoplay::system_named(text)) return {};
            return "'" + text +
                   "' is not a system (skills, talents, artifacts, blessings, clones, lairs, "
                   "forest, training, crystal, defence)";
          },
          "SYSTEM"));
  cli.add_flag("--endless", options.profile.endless,
               "With --autoplay: after a victory open the endless mode and play on");
  // The range is the whole type, so the check is about the form: "-1", "0x10" and
  // 18446744073709551616, one above the maximum, are all refused.
  cli.add_option("--seed", options.seed, "Seed of the game's random generator")
      ->check(whole_number<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max()));
  auto* seconds_opt = cli.add_option("--seconds", seconds, "Stop after this much game time")
                          ->check(seconds_of_game_time(false));
  // Both bounds must have the same type, since the template deduces Int from the two of them.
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
  // The two flags need each other, so either one alone is refused. A picture of the very start is
  // asked for with `--after 0`, which is why that check allows zero.
  screenshot_opt->needs(after_opt);
  after_opt->needs(screenshot_opt);
  std::string size;
  cli.add_option("--size", size, "The window's (or the screenshot's) size in pixels, as WxH")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // The last %c is there to catch trailing text: "800x600" fills three fields and
            // passes, "800x600px" fills four, "800x" only two. "800:600" also fills three, and the
            // test of `x` refuses it.
            if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) == 3 && x == 'x' &&
                w >= 320 && h >= 240 && w <= 16384 && h <= 16384)
              return {};
            return "'" + text + "' is not a size WxH from 320x240 to 16384x16384";
          },
          "WxH"));
  cli.add_option("--write-icon", icon, "Write the game's icon as PNG to FILE and exit");
  std::string zone_name;
  cli.add_option(
         "--zone", zone_name,
         "Go to this place just after the start (its name: 星夜森林, 炼狱, 初级金币练功房...); "
         "in a lair, before its boss")
      ->check([](const std::string& name) -> std::string {
        // The keys are compared exactly, and the same comparison picks the zone after parsing, so
        // a name accepted here is found there.
        for (const auto& z : ck::world::kZones)
          if (name == z.key) return {};
        return "no place is called " + name;
      });
  float pixel_ratio = 1.0f;
  cli.add_option("--pixel-ratio", pixel_ratio,
                 "With --screenshot: draw as a screen with this many pixels a point would (a "
                 "phone's 3), for its interface scale; 2.5 or more is drawn as a phone's touch "
                 "screen, its pages at a finger's sizes")
      ->check(CLI::Range(0.5f, 8.0f))
      ->needs(screenshot_opt);
  std::string show_page;
  cli.add_option("--show-page", show_page,
                 "With --screenshot: show this page or panel (by its object's name, 商人面板, "
                 "设置页...) over the game in the picture")
      ->needs(screenshot_opt);
  std::string record, replay;
  cli.add_option("--record", record,
                 "Write the run's journal (its inputs, frame by frame) to FILE");
  // excludes() looks the other flag up by name, so `--record` has to be registered before this;
  // the same goes for `--against` below, which needs `--replay`.
  cli.add_option("--replay", replay,
                 "Replay the run recorded in FILE (with --headless: print its JSON summary)")
      ->excludes("--record");
  std::string against;
  cli.add_option("--against", against,
                 "With --replay: also check that FILE is a beginning of the run journaled here")
      ->needs("--replay");

  try {
    // Help and version requests are thrown as exceptions derived from ParseError, so their
    // handlers must come first; the general one would turn `--help` into an error with status 2.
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
  options.profile.seed = options.seed;
  for (const std::string& name : without)
    options.profile.leave_alone(*ck::autoplay::system_named(name));
  // Checked by hand because it depends on the value of `--autoplay-profile`, while the parser's
  // excludes() looks only at whether a flag was given.
  if (options.profile.careless && !without.empty()) {
    std::cerr << "crystalkeep: --autoplay-without: the careless profile uses no system to leave "
                 "alone\nRun 'crystalkeep --help' for the options.\n";
    return 2;
  }
  if (*waves_opt) options.waves = waves;
  // An explicit folder wins. Without one, the default folder is set only for `--save-progress`;
  // with neither flag the option keeps its initial value.
  if (!config_dir.empty())
    options.config_dir = config_dir;
  else if (save_progress)
    options.config_dir = ck::engine::default_config_dir();

  ck::frontend::AppOptions app;
  app.fullscreen = fullscreen;
  // The text has passed the check of `--size`, so both numbers are filled in. Without the flag the
  // width and height keep the defaults of AppOptions.
  if (!size.empty()) std::sscanf(size.c_str(), "%dx%d", &app.width, &app.height);
  app.font = font;
  app.pixel_ratio = pixel_ratio;
  // Phones have 2.5 to 4 pixels a CSS pixel, desktop screens 1 or 2.
  app.touch = pixel_ratio >= 2.5f;
  app.config_dir = config_dir;
  app.seed = options.seed;
  app.autoplay = options.autoplay;
  // The window and the screenshot show the default scene; the autopilot presses start, and
  // plays the hero with --autoplay.
  ck::Autopilot pilot(options.profile);
  pilot.drive_hero = options.autoplay;
  app.scene = ck::build_default_scene;
  const ck::world::Zone* zone = nullptr;
  // The loop must go by reference: `zone` keeps the address of the table's entry, and a copy would
  // be gone after its turn.
  for (const auto& z : ck::world::kZones)
    if (zone_name == z.key) zone = &z;
  bool arrived = false;
  app.autopilot = [&pilot, zone, &arrived, &show_page](ck::engine::Scene& scene) {
    pilot.act(scene);
    // Activates the page and then each of its parents up to the root, so that a page inside closed
    // panels has its whole chain active. This repeats on every call from 0.2 s on, unlike the
    // journey below, and stands before the early return so that it works without `--zone`.
    if (!show_page.empty() && scene.time() >= 0.2)
      for (ck::engine::GameObject* o = scene.find(show_page); o; o = o->parent().try_get())
        o->set_active(true);
    if (!zone || arrived || scene.time() < 0.2) return;
    // Set before the attempt, so the journey is tried once only, even if an object it looks for is
    // missing.
    arrived = true;
    // The forest and the lairs through the mage guild's buttons, which also wake their bosses;
    // the other places by a plain teleport to their arrival point.
    if (zone->kind == ck::world::ZoneKind::forest || zone->kind == ck::world::ZoneKind::lair) {
      if (ck::engine::GameObject* panel = scene.find(ck::scene_names::kMageGuildPanel))
        panel->set_active(true);
      const char* button = zone->kind == ck::world::ZoneKind::forest
                               ? ck::scene_names::kForestButton
                               : zone->entry.button;
      // If the click fails, control drops out of this block to the plain teleport below.
      if (ck::click_button(scene, button)) {
        // In a lair, face its boss at once: the picture of a boss fight.
        ck::engine::GameObject* hero = scene.find(ck::scene_names::kHero);
        // Not every zone has a boss spawn, and the null test keeps a null name from reaching
        // find().
        ck::engine::GameObject* spawn = zone->boss_spawn ? scene.find(zone->boss_spawn) : nullptr;
        if (hero && spawn) {
          // Seven units down the y axis from the spawn: a boss at (10, 20) puts the hero at (10,
          // 13).
          const ck::engine::Vec2 at = spawn->position2() + ck::engine::Vec2{0, -7};
          hero->set_world_position(ck::engine::Vec3{at.x, at.y, 0});
        }
        // Returns even if the hero or the spawn was not found, because the button has already done
        // the journey and the teleport must not follow it.
        return;
      }
    }
    ck::engine::GameObject* hero = scene.find(ck::scene_names::kHero);
    ck::engine::GameObject* point = scene.find(zone->arrival);
    if (hero && point) ck::teleport(hero->ref(), point->ref());
  };
  if (!icon.empty()) return ck::frontend::write_icon(icon);
  if (!screenshot.empty()) {
    app.screenshot = screenshot;
    app.after = after;
    return ck::frontend::take_screenshot(app);
  }
  if (!replay.empty() && !headless) {
    ck::OpenedJournal opened = ck::open_journal(replay, CK_VERSION, false);
    // A journal can open and still carry a message, so the message is printed either way and only
    // `ok` decides whether to stop.
    if (!opened.message.empty()) std::cerr << "crystalkeep: " << opened.message << "\n";
    if (!opened.ok) return 2;
    WindowReplay source(std::move(opened.contents));
    app.replay = &source;
    int rc = ck::frontend::run_window(app);
    if (rc != ck::frontend::kNoDisplay) return rc;
    std::cerr << "crystalkeep: no display to open a window on; replaying headless instead.\n";
    headless = true;
  }
  // Reached with `--headless` or after the window found no display. It is given the path, not the
  // contents, which may have been moved into the window's source by now.
  if (!replay.empty()) return ck::replay_main(replay, CK_VERSION, against);
#ifdef __EMSCRIPTEN__
  if (!headless) {
    // The page keeps its runs in its stored folder. Its frames go on after main returns, and the
    // runs stay for them.
    static WindowRuns page_runs(ck::frontend::kWebStoreDir, options.seed,
                                &ck::frontend::web_file_ops());
    app.session = &page_runs;
    return ck::frontend::run_window(app);
  }
#endif
  if (!headless) {
    // A run in the window is journaled, so that a crash or a closed window loses nothing.
    std::filesystem::path runs_dir = ck::frontend::preferences_dir(config_dir);
    std::unique_ptr<WindowRuns> runs;
    // With no preferences folder there is no session: the window still runs, but unjournaled, and
    // the copy to `--record` below is skipped too.
    if (!runs_dir.empty() && replay.empty()) {
      runs = std::make_unique<WindowRuns>(runs_dir, options.seed);
      app.session = runs.get();
    }
    int rc = ck::frontend::run_window(app);
    // The keeper is destroyed before its file is copied, so the copy is taken once it has finished
    // with the journal. `app.session` still holds the old address, so `app` must not be run again
    // after this.
    runs.reset();
    // Without a display no run took place in the window, so nothing is copied; the headless run
    // below writes to `record` itself. A failed copy is only reported and leaves the exit status
    // as it was.
    if (rc != ck::frontend::kNoDisplay && !record.empty() && !runs_dir.empty()) {
      std::error_code ec;
      std::filesystem::copy_file(runs_dir / ck::RunKeeper::kRunFile, record,
                                 std::filesystem::copy_options::overwrite_existing, ec);
      if (ec) std::cerr << "crystalkeep: cannot write " << record << ": " << ec.message() << "\n";
    }
    if (rc != ck::frontend::kNoDisplay) return rc;
    std::cerr << "crystalkeep: no display to open a window on; running the headless autoplay "
                 "demo instead.\n";
    options.autoplay = true;
  }
  options.record = record;
  options.version = CK_VERSION;
  // The 60 seconds apply only when nothing else was asked for: `--waves 3` or `--autoplay` alone
  // gets no time limit here.
  if (!options.seconds && !options.waves && !options.autoplay) options.seconds = 60;
  ck::HeadlessSummary summary = ck::run_headless(options);
  // Problems go to standard error and end the program before the summary, so standard output
  // carries the JSON line or nothing.
  if (!summary.scene_problems.empty()) {
    std::cerr << "crystalkeep: the scene is inconsistent:\n" << summary.scene_problems << "\n";
    return 1;
  }
  std::cout << ck::summary_json(summary, options.seed) << "\n";
  return 0;
}
