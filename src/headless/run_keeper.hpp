// Keeps the player's runs in the data folder: each session's run is journaled to "run.ckj";
// at the next start a run that did not end there (a crash, a kill, a closed window) becomes
// "last-run.ckj" and the start page offers "继续上一局", which rebuilds it at full speed and goes
// on journaling it. Starting a new run instead sets the old one aside as "last-run.ckj.declined".
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/preferences.hpp"
#include "engine/scene.hpp"
#include "headless/replay.hpp"

namespace ck {

class RunKeeper {
 public:
  static constexpr const char* kRunFile = "run.ckj";
  static constexpr const char* kLastRunFile = "last-run.ckj";
  static constexpr const char* kDeclinedFile = "last-run.ckj.declined";

  // Every file call goes through `ops` (null: the plain POSIX calls), which must outlive the
  // keeper: the journal's, the renames between the names above, and the store's of the scenes it
  // builds. A page passes the calls that write its storage back.
  RunKeeper(std::filesystem::path dir, std::string version, std::uint64_t seed,
            engine::FileOps* ops = nullptr);

  // Journals the run in `scene` (just built) and shows the start page's "继续上一局" when there is
  // a run to continue. The first call moves an unfinished "run.ckj" to "last-run.ckj".
  void attach(engine::Scene& scene);
  // Whether "继续上一局" was pressed; if so the journal lets go of `scene`, which may then go.
  // A new run begun instead declines the last one.
  bool rebuild_wanted(engine::Scene& scene);
  // Rebuilds the last run (the old scene must be gone). On a refusal, a new scene at the start,
  // with `notice` saying why.
  std::unique_ptr<engine::Scene> rebuild(const std::function<void(double)>& progress,
                                         std::string& notice);
  // The same rebuild a few frames at a time (a page draws its progress between them): begin,
  // step until it returns true (`share` is the part done, 0..1), then finish as rebuild.
  void begin_rebuild();
  bool rebuild_step(std::uint64_t frames, double& share);
  std::unique_ptr<engine::Scene> finish_rebuild(std::string& notice);
  // The window closes: what waits is written, the run stays unfinished.
  void closing(engine::Scene& scene);
  // Writes what waits now; the run goes on.
  void keep_now() { journal_.flush(); }

  bool offering() const { return offering_; }
  // Why the last run cannot be continued, once, for the start page; empty when it can or ended.
  std::string take_notice() { return std::exchange(notice_, {}); }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::unique_ptr<engine::Scene> new_scene(std::uint64_t seed);
  std::unique_ptr<engine::Preferences> open_store() const;
  bool rename(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string& error);

  std::filesystem::path dir_;
  std::string version_;
  std::uint64_t seed_;
  engine::FileOps* ops_;
  bool first_ = true;
  bool offering_ = false;
  std::string notice_;
  RunJournal journal_;
  std::unique_ptr<ResumeRun> rebuilding_;
};

}  // namespace ck
