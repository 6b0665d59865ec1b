// The game in a window, the screenshot mode and the icon writer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/scene.hpp"

namespace ck::frontend {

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
};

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
