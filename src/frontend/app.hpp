// The game in a window, the screenshot mode and the icon writer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene.hpp"

struct SDL_Renderer;

namespace ck::frontend {

// What the executable keeps of the window's runs: their journal, and the rebuilding of a run that
// did not end. The front end calls it; it knows nothing of the game.
class RunSession {
 public:
  virtual ~RunSession() = default;
  // After the window's scene is built (at the start, and after a rebuild).
  virtual void attach(engine::Scene& scene) = 0;
  // After each frame: whether the player asked for the last run to be rebuilt.
  virtual bool rebuild_wanted(engine::Scene& scene) = 0;
  // Rebuilds the last run, reporting the share done (0..1) as it goes. The scene it was asked
  // from is gone by then. Returns the scene to play on (the rebuilt run, or a new start with
  // `notice` saying why not).
  virtual std::unique_ptr<engine::Scene> rebuild(const std::function<void(double)>& progress,
                                                 std::string& notice) = 0;
  // The same rebuild a few frames at a time, for a page that draws its progress between them:
  // step until it returns true (`share` is the part done, 0..1), then finish as rebuild does.
  virtual bool rebuild_step(std::uint64_t frames, double& share) = 0;
  virtual std::unique_ptr<engine::Scene> finish_rebuild(std::string& notice) = 0;
  // A message for the player after attach (why the last run cannot be continued), once.
  virtual std::string take_notice() { return {}; }
  // The window closes (the run stays unfinished, to be offered at the next start).
  virtual void closing(engine::Scene& scene) = 0;
  // Writes what waits now, the run going on (a page being hidden, which may be its end).
  virtual void keep_now(engine::Scene&) {}
};

// A journal played back in the window (--replay FILE): Space pauses, 1, 2 and 8 set the speed,
// the arrow keys step ten seconds back or on, and a click on the bar at the bottom seeks there.
// The front end hands it the frames; it knows nothing of the journal.
class ReplaySource {
 public:
  virtual ~ReplaySource() = default;
  // The scene at the journal's start.
  virtual std::unique_ptr<engine::Scene> begin() = 0;
  // Hands the next frame's inputs to the scene and returns its frame time; a negative one at the
  // end.
  virtual double next(engine::Scene& scene) = 0;
  // A new scene re-simulated to `frame` (the old scene is gone by then).
  virtual std::unique_ptr<engine::Scene> seek(std::uint64_t frame,
                                              const std::function<void(double)>& progress) = 0;
  virtual std::uint64_t frame() const = 0;
  virtual std::uint64_t frames() const = 0;
};

struct AppOptions {
  // The scene to show, built by the executable's choice of recipe; its Presentation says where
  // the camera, the hero and the canvas are.
  engine::SceneRecipe scene;
  // Sets the inputs before each frame, playing through the stick and buttons a person uses:
  // every frame with autoplay, and always for a screenshot (to press start at least).
  std::function<void(engine::Scene&)> autopilot;
  bool fullscreen = false;           // desktop fullscreen at start (--fullscreen); else a window
  std::string font;                  // --font FILE
  std::filesystem::path config_dir;  // empty: the player's default place
  std::uint64_t seed = 1;
  bool autoplay = false;
  std::filesystem::path screenshot;  // with after: render off screen and write this PNG
  double after = 0;
  int width = 1280, height = 720;
  // With screenshot: output pixels per point, as on a high-density screen (a phone's 3).
  float pixel_ratio = 1.0f;
  // With screenshot: draw as a touch screen would (the pages at a finger's sizes).
  bool touch = false;
  RunSession* session = nullptr;   // null: no journal
  ReplaySource* replay = nullptr;  // a replay to show instead of a game
};

// The rebuilding of a run: a bar across the middle of the output, filled to `share` (0..1), with a
// line over it saying so (when there are fonts), drawn and presented.
inline constexpr const char* kRebuildCaption = "正在恢复上一局";
class FontSet;
void draw_progress(SDL_Renderer* renderer, double share, FontSet* fonts = nullptr);

// Returned by run_window when there is no display to open a window on.
inline constexpr int kNoDisplay = -100;

// Plays the game in a window until it quits; the exit code, or kNoDisplay.
int run_window(const AppOptions& options);
// Plays `after` seconds of game time (the autopilot pressing start, and playing the hero with
// autoplay) on SDL's dummy video driver with the software renderer and writes that frame.
int take_screenshot(const AppOptions& options);
// Writes the game's icon, drawn by the game's code, as a PNG.
int write_icon(const std::filesystem::path& file, int pixels = 256);

// Where the preferences live: the given folder, else the player's data folder, else SDL's.
std::filesystem::path preferences_dir(const std::filesystem::path& given);
// The next free "crystalkeep-NNNN.png" in `dir`.
std::filesystem::path next_screenshot_path(const std::filesystem::path& dir);

}  // namespace ck::frontend
