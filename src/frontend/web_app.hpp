// The game in a browser page (built with emscripten): the same scene, input router, renderer and
// sound as the window, driven by the browser's frame callback instead of a loop of its own.
#pragma once

#include "engine/preferences.hpp"
#include "frontend/app.hpp"

namespace ck::frontend {

// Where the page keeps the preferences and the run's journal: a folder backed by the browser's
// persistent storage (IndexedDB), loaded before the game starts and written back after every
// change.
inline constexpr const char* kWebStoreDir = "/persist";

#ifdef __EMSCRIPTEN__
// The file calls that write the page's folder back to the browser's storage after each change:
// for everything kept in kWebStoreDir.
engine::FileOps& web_file_ops();

// Starts the game in the page's canvas and returns at once; the browser then calls each frame.
int run_browser(const AppOptions& options);
#endif

}  // namespace ck::frontend
