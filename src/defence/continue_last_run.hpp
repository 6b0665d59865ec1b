// The start page's "继续上一局": shown only when the last run did not end (a crash, a kill, a
// closed window). Pressing it asks the application to rebuild that run from its journal; the
// application watches `requested`.
#pragma once

#include "engine/scene.hpp"

namespace ck {

class ContinueLastRun : public engine::Component {
 public:
  bool requested = false;
  void continue_last_run() { requested = true; }
};

}  // namespace ck
