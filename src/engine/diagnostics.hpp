// The developer's diagnostic log and the switches for data the game could send.
//
// The game collects nothing. The log is off by default and only ever written to memory and to a
// sink the developer sets; the analytics switches exist so that every such service can be turned
// off in one call.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace ck::engine {

class DiagnosticLog {
 public:
  bool enabled = false;
  // The most lines kept in memory; the oldest go first.
  std::size_t max_lines = 1000;
  // Receives every line written while the log is enabled (a console, a file).
  std::function<void(std::string_view)> sink;

  // Appends a line when the log is enabled; does nothing otherwise.
  void write(std::string_view line);
  const std::deque<std::string>& lines() const { return lines_; }
  // Lines pushed out of memory by the cap since the last clear.
  std::size_t dropped() const { return dropped_; }
  void clear();

 private:
  std::deque<std::string> lines_;
  std::size_t dropped_ = 0;
};

// The process-wide log.
DiagnosticLog& diagnostic_log();

struct AnalyticsSwitches {
  bool usage_analytics = true;
  bool performance_reporting = true;
  bool crash_reporting = true;
  bool remote_settings = true;
  bool advertising_id = true;

  void turn_all_off();
  bool any_on() const;
};

// The process-wide switches.
AnalyticsSwitches& analytics_switches();

}  // namespace ck::engine
