#include "headless/headless_run.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ck {
namespace {

TEST(HeadlessRun, SameSeedSameSummary) {
  HeadlessOptions options;
  options.seed = 9;
  options.autoplay = true;
  options.waves = 3;
  HeadlessSummary a = run_headless(options);
  HeadlessSummary b = run_headless(options);
  EXPECT_EQ(summary_json(a, 9, false), summary_json(b, 9, false));
  EXPECT_EQ(a.outcome, "limit");
  EXPECT_GT(a.kills, 0u);
  EXPECT_GE(a.waves, 3);
}

TEST(HeadlessRun, AnAutoplayedRunEndsAtGameOverAndStoresItsFragmentsInItsOwnStore) {
  HeadlessOptions options;
  options.seed = 4;
  options.autoplay = true;
  HeadlessSummary s = run_headless(options);
  EXPECT_EQ(s.outcome, "game_over");
  EXPECT_GT(s.fragments_earned, 0);
  // A store in memory only: nothing but this run's fragments.
  EXPECT_EQ(s.fragments_stored, s.fragments_earned);
  EXPECT_LE(s.crystal_hp, 0);
}

struct Exe {
  int status;
  std::string out;
};
Exe run_exe(const std::string& args) {
  std::string cmd = std::string(CK_HEADLESS_EXE) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  int status = p ? pclose(p) : -1;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(HeadlessExe, FlagsAndTheirRefusals) {
  struct Case {
    const char* args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"--help", 0, "--headless"},
      {"--version", 0, "crystalkeep"},
      {"--headless --seconds 2", 0, "\"outcome\":\"limit\""},
      {"--headless --frobnicate", 2, "frobnicate"},
      {"--headless --seed banana", 2, "seed"},
      {"--headless --seconds -3", 2, "seconds"},
      {"--headless --waves 0", 2, "waves"},
  };
  for (const Case& c : cases) {
    Exe r = run_exe(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
}

}  // namespace
}  // namespace ck
