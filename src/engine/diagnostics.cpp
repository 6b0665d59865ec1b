/*
 * Keeps a capped in-memory log and a set of data switches, each reachable through one process-wide
 * instance built on first use.
 */
#include "engine/diagnostics.hpp"

namespace ck::engine {

void DiagnosticLog::write(std::string_view line) {
  if (!enabled) return;
  if (max_lines > 0) {
    // A loop, since max_lines may have been lowered: with 10 lines kept and a cap of 4, 7 go
    // before the new one is added.
    while (lines_.size() >= max_lines) {
      lines_.pop_front();
      ++dropped_;
    }
    lines_.emplace_back(line);
  }
  if (sink) sink(line);
}

void DiagnosticLog::clear() {
  lines_.clear();
  dropped_ = 0;
}

DiagnosticLog& diagnostic_log() {
  static DiagnosticLog log;
  return log;
}

void AnalyticsSwitches::turn_all_off() {
  *this = AnalyticsSwitches{false, false, false, false, false};
}

bool AnalyticsSwitches::any_on() const {
  return usage_analytics || performance_reporting || crash_reporting || remote_settings ||
         advertising_id;
}

AnalyticsSwitches& analytics_switches() {
  static AnalyticsSwitches switches;
  return switches;
}

}  // namespace ck::engine
