// Golden replays: short runs played by scripts (tests/headless/scripted_play.hpp) and kept as
// journals under tests/headless/golden/. Replaying each must reach every recorded check point with
// its hash and end at the pinned outcome. A change of play fails here as "diverges at frame N,
// object X"; a change of captions, layout or names does not. After a change of play that is
// meant, write the journals anew with CK_WRITE_GOLDEN=1 and pin the new outcomes.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/journal.hpp"
#include "headless/replay.hpp"
#include "headless/scripted_play.hpp"

namespace ck {
namespace {

const std::filesystem::path kGolden = std::filesystem::path(__FILE__).parent_path() / "golden";

struct Pinned {
  const char* script;
  int wave;
  std::uint64_t kills;
  double coins;
  int hero_level;
  const char* state_hash;
};

const Pinned kPinned[] = {
    {"circling", 2, 0, 0, 1, "d1d566121e3de968"},
    {"square", 2, 0, 0, 1, "28f71fb65b82d2d7"},
    {"zigzag", 2, 4, 40, 2, "7cca36b50fb06b34"},
};

TEST(GoldenReplay, EachGoldenRunReplaysToItsPinnedOutcome) {
  const bool write = std::getenv("CK_WRITE_GOLDEN") != nullptr;
  for (const test::Script& script : test::scripts()) {
    SCOPED_TRACE(script.name);
    const std::filesystem::path file = kGolden / (std::string(script.name) + ".ckj");
    if (write) {
      std::filesystem::create_directories(kGolden);
      test::Played p = test::play(script, file);
      std::printf("    {\"%s\", %d, %" PRIu64 ", %.10g, %d, \"%016" PRIx64 "\"},\n", script.name,
                  p.summary.wave_reached, p.summary.kills, p.summary.coins, p.summary.hero_level,
                  p.summary.state_hash);
    }
    engine::JournalRead read = engine::read_journal(file);
    ASSERT_TRUE(read.ok) << read.problem;
    ASSERT_EQ(read.contents.damage, "");
    ReplayResult r = replay_journal(read.contents);
    EXPECT_TRUE(r.matched) << r.divergence;
    EXPECT_EQ(r.frames, static_cast<std::uint64_t>(script.frames));
    const Pinned* pin = nullptr;
    for (const Pinned& p : kPinned)
      if (std::string(p.script) == script.name) pin = &p;
    ASSERT_NE(pin, nullptr);
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016" PRIx64, r.summary.state_hash);
    EXPECT_EQ(r.summary.wave_reached, pin->wave);
    EXPECT_EQ(r.summary.kills, pin->kills);
    EXPECT_EQ(r.summary.coins, pin->coins);
    EXPECT_EQ(r.summary.hero_level, pin->hero_level);
    EXPECT_EQ(std::string(hash), pin->state_hash);
  }
}

}  // namespace
}  // namespace ck
