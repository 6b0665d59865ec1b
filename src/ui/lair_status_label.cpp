/*
 * Builds a one-line status from a lair's rest flag, boss list and timer and writes it to a label.
 * Both kinds of lair go through the same text function.
 */
#include "ui/lair_status_label.hpp"

#include "engine/numbers.hpp"
#include "world/ancient_ruins.hpp"
#include "world/purgatory.hpp"

namespace ck {

std::string lair_status(const std::string& boss, bool boss_alive, bool resting, float respawn_time,
                        float timer) {
  // Resting wins over a boss in the list. With 60 seconds of rest and 12.4 elapsed, 47.6 is left
  // and 48 is shown.
  if (resting)
    return boss + engine::format(" · {0}秒后重生", engine::round_even(respawn_time - timer));
  return boss + (boss_alive ? " · 战斗中" : " · 可挑战");
}

namespace {
template <class Lair>
std::string status_of(const std::string& boss, const Lair& lair) {
  return lair_status(boss, !lair.boss_list.empty(), lair.进入CD, lair.设置重生时间,
                     lair.rest_timer());
}
}  // namespace

void LairStatusLabel::refresh() {
  engine::Text* t = text.try_get();
  if (!t) return;
  // The ruins take precedence if both are set; with neither, the text stays unchanged.
  if (const auto* r = ruins.try_get())
    t->set_text(status_of(boss, *r));
  else if (const auto* p = purgatory.try_get())
    t->set_text(status_of(boss, *p));
}

}  // namespace ck
