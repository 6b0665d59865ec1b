#include "headless/replay.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "defence/crystal.hpp"
#include "defence/save_load_manager.hpp"
#include "defence/wave_director.hpp"
#include "engine/journal.hpp"
#include "engine/scene.hpp"
#include "engine/scratch_dir.hpp"
#include "headless/autopilot.hpp"
#include "headless/scripted_play.hpp"
#include "scene/default_scene.hpp"
#include "scene/simulation_hash.hpp"

namespace ck {
namespace {

using test::ScratchDir;

std::string bytes_of(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
void write_bytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

engine::JournalContents read_whole(const std::filesystem::path& p) {
  engine::JournalRead r = engine::read_journal(p);
  EXPECT_TRUE(r.ok) << r.problem;
  EXPECT_EQ(r.contents.damage, "");
  return r.contents;
}

// ---- record, then replay -----------------------------------------------------------------------

TEST(Replay, EachScriptedRunReplaysToTheSameStateFrameForFrame) {
  for (const test::Script& script : test::scripts()) {
    SCOPED_TRACE(script.name);
    ScratchDir dir;
    test::Played played = test::play(script, dir / "run.ckj");
    engine::JournalContents journal = read_whole(dir / "run.ckj");
    ASSERT_EQ(journal.frames.size(), static_cast<std::size_t>(script.frames));
    EXPECT_EQ(journal.header.seed, script.seed);
    EXPECT_GE(journal.checks.size(), 10u);
    // The clicks are in the journal by name, before the frame they came before.
    EXPECT_EQ(journal.frames[1].events.size(), 1u);
    EXPECT_NE(journal.frames[1].events[0].path.find(scene_names::kStartButton), std::string::npos);
    ASSERT_TRUE(journal.unfinished());

    ReplayResult r = replay_journal(journal);
    EXPECT_TRUE(r.matched) << r.divergence;
    EXPECT_EQ(r.frames, journal.frames.size());
    EXPECT_EQ(r.checks, journal.checks.size());
    EXPECT_EQ(r.last_hash, played.hashes.back());
    EXPECT_EQ(summary_json(r.summary, 0, false), summary_json(played.summary, 0, false));
    // A replay cut short stands where the run stood at that frame.
    ReplayOptions part;
    part.frames = 777;
    EXPECT_EQ(replay_journal(journal, part).last_hash, played.hashes[776]);
  }
}

// A rebuild done a few frames at a time (as a page does it, drawing between the steps) ends where
// the rebuild in one go does, its share of the work growing to 1.
TEST(Replay, AReplayInStepsEndsWhereOneInOneGoDoes) {
  const test::Script& script = test::scripts().front();
  ScratchDir dir;
  test::play(script, dir / "run.ckj");
  const engine::JournalContents journal = read_whole(dir / "run.ckj");
  std::uint64_t whole_hash = 0, whole_frames = 0;
  {
    ReplayResult whole = replay_journal(journal);
    ASSERT_TRUE(whole.matched) << whole.divergence;
    whole_hash = whole.last_hash;
    whole_frames = whole.frames;
  }
  ReplayOptions options;
  options.keep_scene = true;
  JournalReplay steps(journal, options);
  std::vector<double> shares;
  while (!steps.step(7)) shares.push_back(steps.share());
  EXPECT_GE(shares.size(), journal.frames.size() / 7 - 1);
  EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
  EXPECT_GT(shares.front(), 0.0);
  EXPECT_LT(shares.back(), 1.0);
  EXPECT_EQ(steps.share(), 1.0);
  ReplayResult r = steps.finish();
  EXPECT_TRUE(r.matched) << r.divergence;
  EXPECT_EQ(r.frames, whole_frames);
  EXPECT_EQ(r.last_hash, whole_hash);
  ASSERT_NE(r.scene, nullptr);
  EXPECT_EQ(simulation_hash(*r.scene), whole_hash);
  r.scene.reset();
  // The same for a resume: stepped, then finished, it stands where the run was.
  ResumeRun resume(dir / "run.ckj", "test");
  int stepped = 0;
  while (!resume.step(50)) ++stepped;
  EXPECT_GE(stepped, 2);
  Resumed back = resume.finish();
  ASSERT_TRUE(back.ok) << back.message;
  EXPECT_EQ(back.hash, whole_hash);
}

TEST(Replay, AnAutoplayedHeadlessRunReplaysToItsSummary) {
  for (std::uint64_t seed : {2u, 7u}) {
    ScratchDir dir;
    HeadlessOptions options;
    options.seed = seed;
    options.autoplay = true;
    options.seconds = 150;
    options.record = dir / "run.ckj";
    options.version = "test";
    HeadlessSummary recorded = run_headless(options);
    ReplayResult r = replay_journal(read_whole(dir / "run.ckj"));
    EXPECT_TRUE(r.matched) << r.divergence;
    EXPECT_EQ(r.summary.state_hash, recorded.state_hash);
    EXPECT_EQ(r.summary.kills, recorded.kills);
    EXPECT_EQ(r.summary.coins, recorded.coins);
  }
}

TEST(Replay, TheFrameTimesArePartOfTheRun) {
  ScratchDir dir;
  const test::Script& uneven = test::scripts()[2];
  test::play(uneven, dir / "run.ckj");
  engine::JournalContents journal = read_whole(dir / "run.ckj");
  ReplayOptions steady;
  steady.frame_seconds = 1.0 / 60;
  ReplayResult r = replay_journal(journal, steady);
  EXPECT_FALSE(r.matched);
  EXPECT_EQ(r.divergence.rfind("diverges at frame ", 0), 0u) << r.divergence;
  // The recorded times themselves match, and so does a steady run replayed at its own time.
  EXPECT_TRUE(replay_journal(journal).matched);
  test::play(test::scripts()[0], dir / "steady.ckj");
  EXPECT_TRUE(replay_journal(read_whole(dir / "steady.ckj"), steady).matched);
}

// A change of play names the frame and the object; a change of the interface does not show.
TEST(Replay, ADriftNamesItsFrameAndObjectAndACosmeticChangeDoesNotDrift) {
  ScratchDir dir;
  test::play(test::scripts()[0], dir / "run.ckj");
  engine::JournalContents journal = read_whole(dir / "run.ckj");
  const std::uint64_t first_check = journal.checks.at(0).frames;

  ReplayOptions cosmetic;
  cosmetic.recipe = [](engine::Scene& scene) {
    build_default_scene(scene);
    // A new caption on the canvas: every object made after it takes another slot.
    engine::GameObject* canvas = scene.find(scene_names::kCanvas);
    engine::ObjectRef label = scene.create("新提示", {}, canvas->ref());
    label->add_component<engine::Text>().set_text("新的说明文字");
    if (auto* t = scene.find(scene_names::kStartButton)->get_component_in_children<engine::Text>())
      t->set_text("开始!");
  };
  ReplayResult c = replay_journal(journal, cosmetic);
  EXPECT_TRUE(c.matched) << c.divergence;

  ReplayOptions moved_tower;
  moved_tower.recipe = [](engine::Scene& scene) {
    build_default_scene(scene);
    scene.find_with_tag("Tower")->transform.position.x += 0.5f;
  };
  std::string moved;
  {
    engine::Scene probe(1);
    probe.load(build_default_scene);
    moved = object_path(*probe.find_with_tag("Tower"));
  }
  ReplayResult m = replay_journal(journal, moved_tower);
  ASSERT_FALSE(m.matched);
  EXPECT_EQ(m.divergence.rfind(
                "diverges at frame " + std::to_string(first_check) + ", object " + moved + " (", 0),
            0u)
      << m.divergence;

  // Another stick value at one frame: the hero drifts from the next check point on.
  engine::JournalContents changed = journal;
  for (int f = 400; f < 430; ++f) changed.frames[f].horizontal = -changed.frames[f].horizontal;
  ReplayResult h = replay_journal(changed);
  ASSERT_FALSE(h.matched);
  EXPECT_NE(h.divergence.find(std::string("object ") + scene_names::kHero), std::string::npos)
      << h.divergence;
  std::uint64_t at = std::stoull(h.divergence.substr(std::string("diverges at frame ").size()));
  EXPECT_GT(at, 400u);
  EXPECT_LE(at, 430u + 130u);
}

TEST(Replay, AClickOnSomethingTheReplayHasNotIsADrift) {
  ScratchDir dir;
  test::play(test::scripts()[0], dir / "run.ckj");
  engine::JournalContents journal = read_whole(dir / "run.ckj");
  journal.frames[1].events[0].path += "X";
  ReplayResult r = replay_journal(journal);
  EXPECT_FALSE(r.matched);
  EXPECT_EQ(r.divergence.rfind("diverges at frame 1, object ", 0), 0u) << r.divergence;
}

// ---- damaged journals --------------------------------------------------------------------------

TEST(JournalDamage, ATruncatedJournalKeepsEveryCompleteRecordAtEveryLength) {
  ScratchDir dir;
  test::Script tiny = test::scripts()[0];
  tiny.frames = 60;
  test::play(tiny, dir / "run.ckj", JournalTimes{0.5, 0.25});
  const std::string whole = bytes_of(dir / "run.ckj");
  engine::JournalContents full = read_whole(dir / "run.ckj");
  std::size_t last_frames = 0;
  bool header_seen = false;
  for (std::size_t len = 0; len <= whole.size(); ++len) {
    // A new file each time: rewriting one in place makes the file system flush it at each close.
    const std::filesystem::path cut = dir / ("cut-" + std::to_string(len) + ".ckj");
    write_bytes(cut, whole.substr(0, len));
    engine::JournalRead r = engine::read_journal(cut);
    std::filesystem::remove(cut);
    if (!r.ok) {
      ASSERT_FALSE(header_seen) << "refused at " << len << " after a readable header";
      EXPECT_FALSE(r.problem.empty());
      continue;
    }
    header_seen = true;
    const engine::JournalContents& c = r.contents;
    ASSERT_LE(c.good_bytes, len);
    ASSERT_EQ(c.damage.empty(), c.good_bytes == len) << len;
    ASSERT_GE(c.frames.size(), last_frames);
    ASSERT_LE(c.frames.size(), full.frames.size());
    for (std::size_t i = 0; i < c.frames.size(); ++i) ASSERT_EQ(c.frames[i], full.frames[i]);
    last_frames = c.frames.size();
  }
  EXPECT_TRUE(header_seen);
  EXPECT_EQ(last_frames, full.frames.size());
}

TEST(JournalDamage, AFlippedBitCutsTheTailAndKeepsTheDamagedFileAside) {
  ScratchDir dir;
  test::Script tiny = test::scripts()[0];
  tiny.frames = 300;
  test::play(tiny, dir / "run.ckj");
  std::string bytes = bytes_of(dir / "run.ckj");
  const std::size_t at = bytes.size() * 2 / 3;
  bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
  write_bytes(dir / "run.ckj", bytes);

  OpenedJournal opened = open_journal(dir / "run.ckj", "test", true);
  ASSERT_TRUE(opened.ok) << opened.message;
  EXPECT_NE(opened.message.find("damaged"), std::string::npos) << opened.message;
  EXPECT_LT(opened.contents.frames.size(), 300u);
  EXPECT_GT(opened.contents.frames.size(), 100u);
  std::vector<std::string> names = dir.names();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "run.ckj");
  EXPECT_EQ(names[1].rfind("run.ckj.damaged-", 0), 0u) << names[1];
  EXPECT_EQ(bytes_of(dir / names[1]), bytes);  // the damaged file as it was
  // What is left reads whole, and replays to its check points.
  engine::JournalContents cut = read_whole(dir / "run.ckj");
  EXPECT_EQ(cut.frames.size(), opened.contents.frames.size());
  EXPECT_TRUE(replay_journal(cut).matched);
}

TEST(JournalDamage, UnusableJournalsAreRefusedWithAMessageAndKeptAside) {
  ScratchDir dir;
  test::Script tiny = test::scripts()[0];
  tiny.frames = 200;
  test::play(tiny, dir / "run.ckj");
  const std::string good = bytes_of(dir / "run.ckj");

  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* message;
    bool kept_aside;
  };
  const std::vector<Case> cases = {
      {"another version", [&](auto& p) { write_bytes(p, good); }, "version test", true},
      {"an empty file", [&](auto& p) { write_bytes(p, ""); }, "is empty", true},
      {"not a journal", [&](auto& p) { write_bytes(p, "crystalkeep-preferences 1\n"); },
       "not a crystalkeep journal", true},
      {"a damaged header",
       [&](auto& p) {
         std::string b = good;
         b[30] = static_cast<char>(b[30] ^ 1);
         write_bytes(p, b);
       },
       "no readable header", true},
      {"a directory", [&](auto& p) { std::filesystem::create_directories(p / "x"); },
       "is a directory", false},
      {"no file", [&](auto&) {}, "open", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir here;
    c.make(here / "run.ckj");
    Resumed r = resume_run(
        here / "run.ckj", std::string(c.what) == std::string("another version") ? "other" : "test");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.scene, nullptr);
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    EXPECT_FALSE(has_unfinished_run(here / "run.ckj", "test"));
    std::vector<std::string> names = here.names();
    if (c.kept_aside) {
      ASSERT_EQ(names.size(), 1u);
      EXPECT_EQ(names[0].rfind("run.ckj.damaged-", 0), 0u);
      EXPECT_NE(r.message.find("kept as"), std::string::npos) << r.message;
    } else if (std::string(c.what) == "a directory") {
      EXPECT_TRUE(std::filesystem::is_directory(here / "run.ckj" / "x"));
    }
  }
}

TEST(JournalDamage, AJournalThatDoesNotReplayToItsHashesIsRefusedAndKeptAside) {
  ScratchDir dir;
  test::Script tiny = test::scripts()[0];
  tiny.frames = 400;
  test::play(tiny, dir / "run.ckj");
  engine::JournalContents journal = read_whole(dir / "run.ckj");
  // The same records with another seed in the header: the run cannot come back from it.
  journal.header.seed += 1;
  std::string bytes = "crystalkeep-journal 1\n" + engine::encode_header(journal.header);
  const std::string old = bytes_of(dir / "run.ckj");
  const std::size_t header_end = std::string("crystalkeep-journal 1\n").size() +
                                 engine::encode_header(read_whole(dir / "run.ckj").header).size();
  write_bytes(dir / "run.ckj", bytes + old.substr(header_end));
  Resumed r = resume_run(dir / "run.ckj", "test");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("does not replay to its recorded hashes: diverges at frame"),
            std::string::npos)
      << r.message;
  ASSERT_EQ(dir.names().size(), 1u);
  EXPECT_EQ(dir.names()[0].rfind("run.ckj.damaged-", 0), 0u);
}

// ---- resume after a kill -----------------------------------------------------------------------

// What a kill leaves is the file as the last flush wrote it: a copy taken between two frames is
// that file. Each copy must come back exactly where the run stood at its last journaled frame,
// and hold every frame up to the last flush, which is at most a second of play old.
TEST(Resume, AfterAKillAtEachKindOfMomentTheRunComesBackExactly) {
  ScratchDir dir;
  struct Moment {
    const char* what;
    int most;
    std::function<bool(engine::Scene&, bool clicked)> now;
    int taken = 0;
    int last = -100000;
  };
  auto hero_away = [](engine::Scene& s, bool) {
    engine::GameObject* h = s.find(scene_names::kHero);
    return h && std::abs(h->position2().y) > 60;
  };
  auto crystal_falling = [](engine::Scene& s, bool) {
    engine::GameObject* c = s.find(scene_names::kCrystal);
    auto* crystal = c ? c->get_component<Crystal>() : nullptr;
    return crystal && crystal->current_crystal_hp < 0.25 * crystal->max_crystal_hp;
  };
  std::vector<Moment> moments = {
      {"just after the start", 1,
       [](engine::Scene& s, bool) {
         engine::GameObject* start = s.find(scene_names::kStartPanel);
         return s.time() > 0 && start && !start->active_in_hierarchy();
       }},
      {"a click (a purchase, a talent, a page)", 6, [](engine::Scene&, bool c) { return c; }},
      {"a wave spawning", 5,
       [](engine::Scene&, bool) {
         return MonsterMangaer::instance && MonsterMangaer::instance->正在出怪();
       }},
      {"away from the town (a zone change)", 5, hero_away},
      // The store is saved when the crystal falls: the moments before it.
      {"before the store's save at the game over", 2, crystal_falling},
  };
  struct Kill {
    std::string what;
    int frame;
    std::vector<std::string> parts;  // the journal's files, as the kill left them
  };
  auto parts_of = [](const std::filesystem::path& file) {
    std::vector<std::string> out;
    for (std::uint32_t n = 0; std::filesystem::exists(engine::journal_part(file, n)); ++n)
      out.push_back(bytes_of(engine::journal_part(file, n)));
    return out;
  };
  std::vector<Kill> kills;
  std::vector<std::uint64_t> hashes;
  // The game's managers are one per program: the recorded scene goes before a resume builds its
  // own.
  auto scene_owner = std::make_unique<engine::Scene>(5);
  engine::Scene& scene = *scene_owner;
  scene.load(build_default_scene);
  RunJournal recorder;
  std::string error;
  ASSERT_TRUE(recorder.start(scene, 5, dir / "run.ckj", "test", error)) << error;
  // A player who ventures into the forest but leaves the crystal as it is and the lairs alone: the
  // run reaches its game over, the wave monsters wearing the crystal down.
  autoplay::Profile losing;
  losing.leave_alone(autoplay::System::crystal);
  losing.leave_alone(autoplay::System::lairs);
  Autopilot pilot(losing);
  for (int f = 0; f < 60 * 3600; ++f) {
    pilot.act(scene);
    const std::size_t waiting = recorder.writer().waiting_bytes();
    scene.frame(1.0 / 60);
    hashes.push_back(simulation_hash(scene));
    if (engine::GameObject* over = scene.find(scene_names::kGameOverPanel);
        over && over->active_in_hierarchy())
      break;
    // A click is flushed in its own frame.
    const bool clicked =
        waiting > 0 && recorder.writer().waiting_bytes() == 0 && recorder.frames() > 2;
    for (Moment& m : moments) {
      if (m.taken >= m.most || f - m.last < 900 || !m.now(scene, clicked)) continue;
      ++m.taken;
      m.last = f;
      // A kill leaves what the writing thread has written: it writes at once what it is handed.
      recorder.writer().wait_written();
      kills.push_back({m.what, f + 1, parts_of(dir / "run.ckj")});
    }
  }
  recorder.stop();
  scene_owner.reset();
  for (const Moment& m : moments) EXPECT_GT(m.taken, 0) << m.what;
  for (const Kill& k : kills) {
    SCOPED_TRACE(k.what + " at frame " + std::to_string(k.frame));
    ScratchDir here;
    for (std::uint32_t n = 0; n < k.parts.size(); ++n)
      write_bytes(engine::journal_part(here / "run.ckj", n), k.parts[n]);
    ASSERT_TRUE(has_unfinished_run(here / "run.ckj", "test"));
    Resumed r = resume_run(here / "run.ckj", "test");
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_GE(r.frames, 1u);
    EXPECT_LE(r.frames, static_cast<std::uint64_t>(k.frame));
    EXPECT_GE(r.frames + 61, static_cast<std::uint64_t>(k.frame));  // at most a second lost
    EXPECT_EQ(r.hash, hashes[r.frames - 1]);
    EXPECT_EQ(simulation_hash(*r.scene), hashes[r.frames - 1]);
  }
  // After the save the run has ended: nothing is offered.
  EXPECT_FALSE(has_unfinished_run(dir / "run.ckj", "test"));
}

TEST(Resume, ARunThatEndedIsNotOfferedAndAResumedRunGoesOnInItsJournal) {
  ScratchDir dir;
  // Played to its game over by the autopilot: ended.
  HeadlessOptions options;
  options.seed = 4;
  options.autoplay = true;
  options.profile.leave_alone(autoplay::System::crystal);  // a run that ends in a game over
  options.record = dir / "over.ckj";
  options.version = "test";
  HeadlessSummary s = run_headless(options);
  ASSERT_EQ(s.outcome, "game_over");
  EXPECT_FALSE(has_unfinished_run(dir / "over.ckj", "test"));
  Resumed over = resume_run(dir / "over.ckj", "test");
  EXPECT_FALSE(over.ok);
  EXPECT_TRUE(std::filesystem::exists(dir / "over.ckj"));  // an ended run is not refused

  // A run cut off, taken up again and played on: its journal replays whole to the end.
  test::Script script = test::scripts()[1];
  test::Played played = test::play(script, dir / "run.ckj");
  Resumed r = resume_run(dir / "run.ckj", "test");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.hash, played.hashes.back());
  RunJournal again;
  std::string error;
  ASSERT_TRUE(again.resume(*r.scene, dir / "run.ckj", r.contents, error)) << error;
  for (int f = script.frames; f < script.frames + 300; ++f) {
    script.inputs(*r.scene, f);
    r.scene->frame(1.0 / 60);
  }
  const std::uint64_t at_end = simulation_hash(*r.scene);
  again.stop();
  r.scene.reset();
  ReplayResult whole = replay_journal(read_whole(dir / "run.ckj"));
  EXPECT_TRUE(whole.matched) << whole.divergence;
  EXPECT_EQ(whole.frames, static_cast<std::uint64_t>(script.frames + 300));
  EXPECT_EQ(whole.last_hash, at_end);
}

}  // namespace
}  // namespace ck
