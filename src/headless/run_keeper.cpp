#include "headless/run_keeper.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "defence/continue_last_run.hpp"
#include "engine/preferences.hpp"
#include "scene/default_scene.hpp"

namespace ck {

namespace fs = std::filesystem;

namespace {
ContinueLastRun* continue_button(engine::Scene& scene) {
  engine::GameObject* o = scene.find(scene_names::kContinueLastRunButton);
  return o ? o->get_component<ContinueLastRun>() : nullptr;
}
}  // namespace

RunKeeper::RunKeeper(fs::path dir, std::string version, std::uint64_t seed, engine::FileOps* ops)
    : dir_(std::move(dir)), version_(std::move(version)), seed_(seed), ops_(ops) {
  journal_.view_follows = true;
  journal_.writer().ops = ops;
}

std::unique_ptr<engine::Preferences> RunKeeper::open_store() const {
  engine::PreferencesOptions options;
  options.ops = ops_;
  return std::make_unique<engine::Preferences>(engine::Preferences::open(dir_, options));
}

bool RunKeeper::rename(const fs::path& from, const fs::path& to, std::string& error) {
  return engine::move_journal(from, to, error, ops_);  // with its parts
}

void RunKeeper::attach(engine::Scene& scene) {
  std::error_code ec;
  if (first_) {
    first_ = false;
    const fs::path run = dir_ / kRunFile;
    if (has_unfinished_run(run, version_, ops_)) {
      std::string error;
      if (!rename(run, dir_ / kLastRunFile, error))
        std::fprintf(stderr, "crystalkeep: cannot keep the last run's journal: %s\n",
                     error.c_str());
    } else if (fs::is_regular_file(run, ec)) {
      // One that cannot be continued here (another version, a damaged start) is kept aside,
      // never overwritten; one whose run ended has nothing left to give.
      engine::JournalRead read = engine::read_journal(run, ops_);
      std::string why = !read.ok ? read.problem
                        : read.contents.header.version != version_
                            ? "it was written by version " + read.contents.header.version
                            : std::string();
      if (!why.empty() && (!read.ok || read.contents.unfinished())) {
        std::string error;
        fs::path aside = engine::set_journal_aside(run, error, ops_);
        notice_ = "上一局无法继续（" + why + "）";
        std::fprintf(stderr, "crystalkeep: the last run cannot be continued: %s; %s\n", why.c_str(),
                     aside.empty() ? ("it could not be set aside: " + error).c_str()
                                   : ("its journal is kept as " + aside.string()).c_str());
      }
    }
  }
  offering_ = has_unfinished_run(dir_ / kLastRunFile, version_, ops_);
  if (offering_)
    if (engine::GameObject* b = scene.find(scene_names::kContinueLastRunButton))
      b->set_active(true);
  std::string error;
  if (!journal_.start(scene, seed_, dir_ / kRunFile, version_, error))
    std::fprintf(stderr, "crystalkeep: the run is not journaled: %s\n", error.c_str());
}

bool RunKeeper::rebuild_wanted(engine::Scene& scene) {
  ContinueLastRun* c = continue_button(scene);
  if (c && c->requested) {
    c->requested = false;
    // The scene goes before the rebuild: the journal lets go of it while it is still there.
    if (offering_) journal_.stop();
    return offering_;
  }
  if (offering_ && journal_.in_run()) {
    // A new run instead: the last one is declined, kept under another name until the next.
    offering_ = false;
    std::string error;
    rename(dir_ / kLastRunFile, dir_ / kDeclinedFile, error);
    if (engine::GameObject* b = scene.find(scene_names::kContinueLastRunButton))
      b->set_active(false);
  }
  return false;
}

std::unique_ptr<engine::Scene> RunKeeper::new_scene(std::uint64_t seed) {
  auto scene = std::make_unique<engine::Scene>(seed);
  scene->set_preferences(open_store());
  scene->load(build_default_scene);
  return scene;
}

std::unique_ptr<engine::Scene> RunKeeper::rebuild(const std::function<void(double)>& progress,
                                                  std::string& notice) {
  begin_rebuild();
  double share = 0;
  // Steps of 512 frames: the window draws its bar between them.
  while (!rebuild_step(512, share))
    if (progress) progress(share);
  if (progress) progress(1.0);
  return finish_rebuild(notice);
}

void RunKeeper::begin_rebuild() {
  journal_.stop();  // already let go of its scene when the rebuild was asked for
  offering_ = false;
  rebuilding_ = std::make_unique<ResumeRun>(dir_ / kLastRunFile, version_, nullptr, ops_);
}

bool RunKeeper::rebuild_step(std::uint64_t frames, double& share) {
  if (!rebuilding_) begin_rebuild();
  const bool done = rebuilding_->step(frames);
  share = rebuilding_->share();
  return done;
}

std::unique_ptr<engine::Scene> RunKeeper::finish_rebuild(std::string& notice) {
  if (!rebuilding_) begin_rebuild();
  Resumed r = rebuilding_->finish();
  rebuilding_.reset();
  if (!r.ok) {
    notice = "无法继续上一局：" + r.message;
    std::fprintf(stderr, "crystalkeep: %s\n", r.message.c_str());
    auto scene = new_scene(seed_);
    attach(*scene);
    return scene;
  }
  // The rebuilt run plays on with the player's own store, which already holds what it wrote.
  r.scene->set_preferences(open_store());
  std::string error;
  if (!rename(dir_ / kLastRunFile, dir_ / kRunFile, error) ||
      !journal_.resume(*r.scene, dir_ / kRunFile, r.contents, error))
    std::fprintf(stderr, "crystalkeep: the rebuilt run is not journaled: %s\n", error.c_str());
  if (!r.message.empty()) notice = r.message;
  return std::move(r.scene);
}

void RunKeeper::closing(engine::Scene&) {
  journal_.stop();
}

}  // namespace ck
