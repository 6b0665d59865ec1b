// The endless mode: once the run is won, it opens the endless mode on the victory page and plays
// on.
#include "headless/errands/errand_table.hpp"
#include "scene/default_scene.hpp"

namespace ck::autoplay {

namespace {

void each_frame(Pilot& p) {
  if (shown_object(p.scene(), scene_names::kVictoryPanel) &&
      click_button(p.scene(), scene_names::kEndlessButton))
    p.tally.endless_opened = true;
}

}  // namespace

constinit const ErrandHooks kEndlessErrand{.each_frame = each_frame};

}  // namespace ck::autoplay
