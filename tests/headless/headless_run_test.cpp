#include "headless/headless_run.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/damage_ledger.hpp"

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
  // Three waves have come; the HUD shows the fourth, on which the fragments are paid.
  EXPECT_EQ(a.waves_completed, 3);
  EXPECT_EQ(a.wave_reached, 4);
  EXPECT_EQ(a.waves, a.wave_reached);
  EXPECT_EQ(a.fragments_earned, 4 + 2);
}

// The full autoplay wins a seeded run with every system it plays, and opens the endless mode
// after the victory: one run of about 80 minutes of game time, a few seconds of wall time.
TEST(HeadlessRun, AFullRunWinsWithEverySystemAndPlaysOnIntoTheEndlessWaves) {
  HeadlessOptions options;
  options.seed = 4;
  options.autoplay = true;
  options.profile.endless = true;
  options.seconds = 5000;  // the victory comes at about 4690 s
  const HeadlessSummary s = run_headless(options);
  ASSERT_TRUE(s.won) << summary_json(s, 4);
  EXPECT_EQ(s.outcome, "limit");  // on past the victory page
  EXPECT_GE(s.wave_reached, 31);
  EXPECT_GE(s.endless_waves, 1);
  // A store in memory only: nothing but this run's fragments, paid in at the victory; the endless
  // waves earn more, paid at the run's end.
  EXPECT_GT(s.fragments_stored, 0);
  EXPECT_GT(s.fragments_earned, s.fragments_stored);
  // Damage from the arrows, the towers, the skills and the talents' own hits.
  const auto dealt = [&](DamageSource source) {
    return s.damage.dealt[static_cast<std::size_t>(source)];
  };
  EXPECT_GT(dealt(DamageSource::arrows), 0);
  EXPECT_GT(dealt(DamageSource::towers), 0);
  EXPECT_GT(dealt(DamageSource::thunderstorm) + dealt(DamageSource::shockwave) +
                dealt(DamageSource::purple_meteor),
            0.1 * s.damage.total());
  EXPECT_GT(dealt(DamageSource::talents), 0);
  EXPECT_GT(dealt(DamageSource::clones), 0);
  // Everything else it used: the tree, the forge, the blessings, the clones, the defence array,
  // the rooms and the forest.
  EXPECT_GE(s.talents_learned, 20);
  EXPECT_GE(s.artifacts_forged, 1u);
  EXPECT_GE(s.blessings_picked, 3u);
  EXPECT_GE(s.clones_summoned, 1u);
  EXPECT_GE(s.defence_arrays, 1u);
  EXPECT_GT(s.training_seconds, 60);
  EXPECT_NE(s.training_rooms.find("初级经验"), std::string::npos) << s.training_rooms;
  EXPECT_GT(s.forest_seconds, 600);
  // Per wave, what came and what it took: every monster that came is down by the next wave.
  ASSERT_GE(s.wave_figures.size(), 30u);
  for (const WaveFigures& w : s.wave_figures)
    if (w.wave >= 1 && w.wave <= 29) {
      EXPECT_GT(w.demanded, 0) << "wave " << w.wave;
      EXPECT_NEAR(w.delivered, w.demanded, 1) << "wave " << w.wave;
    }
}

// The careless player ends early: no system but his bow, the towers and the potions.
TEST(HeadlessRun, TheCarelessPlayerEndsInTheFirstWavesAndNeverLeavesTheTown) {
  HeadlessOptions options;
  options.seed = 4;
  options.autoplay = true;
  options.profile.careless = true;
  const HeadlessSummary s = run_headless(options);
  EXPECT_EQ(s.outcome, "game_over");
  EXPECT_FALSE(s.won);
  EXPECT_GE(s.wave_reached, 5);
  EXPECT_LE(s.wave_reached, 12);
  EXPECT_EQ(s.training_seconds, 0);
  EXPECT_EQ(s.forest_seconds, 0);
  EXPECT_EQ(s.talents_learned, 0);
  EXPECT_EQ(s.skills_cast, 0u);
  EXPECT_EQ(s.profile, "careless");
  EXPECT_DOUBLE_EQ(s.town_seconds, s.game_seconds);
}

struct Exe {
  int status;
  std::string out;
};
Exe run_exe(const std::string& args) {
  // A bound on the wall time (and a kill after it, for a run that ignores SIGTERM), so that a
  // value read as "no limit" fails instead of hanging.
  std::string cmd = "timeout -k 10 120 " + std::string(CK_HEADLESS_EXE) + " " + args + " 2>&1";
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
      {"--headless --seed 18446744073709551615 --seconds 0.5", 0, "\"seed\":18446744073709551615,"},
      {"--headless --waves 2", 0, "\"waves\":3,\"waves_completed\":2,\"wave_reached\":3,"},
      // Any finite length: a soak of many hours is one command.
      {"--headless --seconds 1e7 --waves 1", 0, "\"outcome\":\"limit\""},
      {"--headless --autoplay --autoplay-without skills,talents --autoplay-without clones --waves "
       "1",
       0, "\"profile\":\"without:skills,talents,clones\""},
      {"--headless --autoplay --autoplay-profile careless --waves 1", 0,
       "\"profile\":\"careless\""},
      {"--headless --autoplay --autoplay-profile careless --autoplay-without skills", 2,
       "the careless profile"},
  };
  for (const Case& c : cases) {
    Exe r = run_exe(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
}

TEST(HeadlessExe, ABadValueIsRefusedNamingTheFlagAndTheValue) {
  // The screenshot's file lies in a folder that does not exist, so that a value let through
  // cannot leave a picture behind.
  const std::string shot = "--screenshot /nonexistent-crystalkeep/x.png --after ";
  struct Case {
    std::string args;
    const char* flag;
    const char* value;
  };
  const Case cases[] = {
      // Not a number of seconds: "no limit", a picture at time 0, a run that never ends.
      {"--headless --seconds nan", "--seconds", "nan"},
      {"--headless --seconds inf", "--seconds", "inf"},
      {"--headless --seconds -inf", "--seconds", "-inf"},
      {"--headless --seconds 1e400", "--seconds", "1e400"},
      {"--headless --seconds -3", "--seconds", "-3"},
      {"--headless --seconds 0", "--seconds", "0"},
      {"--headless --seconds 5s", "--seconds", "5s"},
      {shot + "nan", "--after", "nan"},
      {shot + "inf", "--after", "inf"},
      {shot + "1e400", "--after", "1e400"},
      {shot + "-1", "--after", "-1"},
      // A seed that is not exactly one of the 2^64 seeds would replay another game.
      {"--headless --seed 18446744073709551616", "--seed", "18446744073709551616"},
      {"--headless --seed 99999999999999999999999", "--seed", "99999999999999999999999"},
      {"--headless --seed -1", "--seed", "-1"},
      {"--headless --seed 5x", "--seed", "5x"},
      {"--headless --seed 0x10", "--seed", "0x10"},
      {"--headless --seed 1e3", "--seed", "1e3"},
      {"--headless --seed banana", "--seed", "banana"},
      {"--headless --waves 0", "--waves", "0"},
      {"--headless --waves -2", "--waves", "-2"},
      {"--headless --waves 2147483648", "--waves", "2147483648"},
      {"--headless --waves 3x", "--waves", "3x"},
      {"--headless --autoplay --autoplay-profile lazy", "--autoplay-profile", "lazy"},
      {"--headless --autoplay --autoplay-without skill", "--autoplay-without", "skill"},
  };
  for (const Case& c : cases) {
    Exe r = run_exe(c.args);
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
    std::string named = std::string(c.flag) + ": '" + c.value + "'";
    EXPECT_NE(r.out.find(named), std::string::npos) << c.args << "\n" << r.out;
  }
}

}  // namespace
}  // namespace ck
