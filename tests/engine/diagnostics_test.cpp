/*
 * Exercises the diagnostic log and the analytics switches: logs built locally are written to and
 * then compared through their stored lines, drop count and sink callback, while the process-wide
 * accessors are checked for returning one shared object.
 */
#include "engine/diagnostics.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck::engine {
namespace {

TEST(DiagnosticLog, WritesNothingUntilEnabled) {
  DiagnosticLog log;
  std::vector<std::string> sunk;
  // Copies the view into an owned string, so the later comparison does not depend on the written
  // text staying alive.
  log.sink = [&](std::string_view line) { sunk.emplace_back(line); };
  log.write("ignored");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(sunk.empty());
  log.enabled = true;
  log.write("kept");
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines().front(), "kept");
  EXPECT_EQ(sunk, (std::vector<std::string>{"kept"}));
}

TEST(DiagnosticLog, KeepsTheNewestLinesUpToItsCap) {
  DiagnosticLog log;
  log.enabled = true;
  log.max_lines = 3;
  int sunk = 0;
  log.sink = [&](std::string_view) { ++sunk; };
  for (int i = 0; i < 5; ++i) log.write("line " + std::to_string(i));
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines().front(), "line 2");
  EXPECT_EQ(log.lines().back(), "line 4");
  EXPECT_EQ(log.dropped(), 2u);
  EXPECT_EQ(sunk, 5);  // the sink sees every line
}

TEST(DiagnosticLog, TheProcessLogStartsOff) {
  EXPECT_EQ(&diagnostic_log(), &diagnostic_log());
  // Reads shared state, so a test that enables this log in the same process must switch it off
  // again.
  EXPECT_FALSE(diagnostic_log().enabled);
}

TEST(AnalyticsSwitches, TurnAllOffLeavesNoneOn) {
  AnalyticsSwitches s;
  EXPECT_TRUE(s.any_on());
  s.turn_all_off();
  EXPECT_FALSE(s.usage_analytics || s.performance_reporting || s.crash_reporting);
  EXPECT_FALSE(s.any_on());
  EXPECT_EQ(&analytics_switches(), &analytics_switches());
}

}  // namespace
}  // namespace ck::engine
