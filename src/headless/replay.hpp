// Journals of runs and their replays. A RunJournal, attached to a scene as its input tap, writes
// the run's journal (engine/journal.hpp): each frame's inputs, a check point of the simulation's
// hash every few seconds, and marks where a run begins and ends. replay_journal rebuilds the run
// from its journal in a new scene, as fast as the machine goes, and says at which frame and which
// object a replay first drifts from the recorded run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/journal.hpp"
#include "engine/scene.hpp"
#include "headless/headless_run.hpp"

namespace ck {

struct JournalTimes {
  double check_seconds = 2.0;  // of frame time between check points
  double flush_seconds = 1.0;  // of frame time between flushes, at most
};

class RunJournal final : public engine::InputTap {
 public:
  explicit RunJournal(JournalTimes times = {}) : times_(times) {}

  // A window's journal: its drawing moves the camera after every frame (engine/journal.hpp).
  bool view_follows = false;
  ~RunJournal() override;

  // Starts a new journal at `file` for `scene`, which must be loaded and not have run a frame
  // since; attaches itself as the scene's tap. False, with `error`, when the file cannot be made.
  bool start(engine::Scene& scene, std::uint64_t seed, const std::filesystem::path& file,
             const std::string& version, std::string& error);
  // Goes on with a journal that was replayed into `scene` (replay_journal's scene).
  bool resume(engine::Scene& scene, const std::filesystem::path& file,
              const engine::JournalContents& contents, std::string& error);
  // Flushes and detaches from the scene.
  void stop();
  // Writes what waits now (a purchase, a closing window).
  void flush() { writer_.flush(); }
  // Marks the run ended now (the window closes through the game's menu).
  void end(const std::string& reason);

  std::uint64_t frames() const { return frames_; }
  // A run has begun and not ended.
  bool in_run() const { return in_run_; }
  engine::JournalWriter& writer() { return writer_; }

  void clicked(engine::GameObject& button) override;
  void typed(engine::GameObject& field, std::string_view text) override;
  void slid(engine::GameObject& slider, float value) override;
  void frame_begins(engine::Scene& scene, double real_dt) override;
  void frame_ends(engine::Scene& scene) override;
  void scene_gone(engine::Scene& scene) override;

 private:
  void event(engine::JournalEvent::Kind kind, engine::GameObject& o, std::string_view text,
             float value);
  void write_check(engine::Scene& scene, bool with_objects = false);
  static constexpr std::uint64_t kObjectsEvery = 5;

  JournalTimes times_;
  engine::Scene* scene_ = nullptr;
  engine::JournalWriter writer_;
  engine::JournalFrame pending_;
  std::uint64_t frames_ = 0;
  std::uint64_t checks_ = 0;
  double since_check_ = 0, since_flush_ = 0;
  double time_at_begin_ = 0;
  bool flush_now_ = false;
  bool in_run_ = false;
  std::unordered_map<std::uint32_t, std::uint64_t> objects_;  // at the last check point
};

// An object's path of names from its root, and the live object at a path (the n-th of those with
// that path, in creation order).
std::string object_path(const engine::GameObject& o);
engine::GameObject* find_by_path(engine::Scene& scene, std::string_view path,
                                 std::uint32_t occurrence = 0);

// What a window's drawing does to the world between frames: the camera put over the object the
// presentation follows.
void follow_with_camera(engine::Scene& scene);

// The state of the check points' objects, applied one check after the other.
using ObjectHashes = std::unordered_map<std::uint32_t, std::uint64_t>;
void apply_object_deltas(ObjectHashes& into, const engine::JournalCheck& check);
ObjectHashes current_object_hashes(engine::Scene& scene);

struct ReplayOptions {
  // Replaces every frame's recorded time (the frame-time dependence: such a replay must not be
  // claimed to match).
  std::optional<double> frame_seconds;
  // Stops after this many frames (a seek); none: the whole journal.
  std::optional<std::uint64_t> frames;
  // Called now and then with the frames done and the frames to do.
  std::function<void(std::uint64_t, std::uint64_t)> progress;
  // Keep the scene at the end (a resume, a seek in the window).
  bool keep_scene = false;
  // The scene to replay into; null: the default scene (a test changes it to see what shows).
  engine::SceneRecipe recipe;
};

struct ReplayResult {
  bool matched = true;          // every check point reached had the recorded hash
  std::string divergence;       // "diverges at frame N, object X" when !matched
  std::uint64_t frames = 0;     // frames replayed
  std::uint64_t checks = 0;     // check points compared
  std::uint64_t last_hash = 0;  // the simulation's hash at the end
  HeadlessSummary summary;
  std::unique_ptr<engine::Scene> scene;  // with keep_scene
};

ReplayResult replay_journal(const engine::JournalContents& journal,
                            const ReplayOptions& options = {});

// The same replay a few frames at a time, so that a page can draw between them: the scene is
// built at once, step replays frames, finish gives what replay_journal would have. `journal` must
// outlive it.
class JournalReplay {
 public:
  JournalReplay(const engine::JournalContents& journal, ReplayOptions options);
  ~JournalReplay();
  JournalReplay(const JournalReplay&) = delete;
  JournalReplay& operator=(const JournalReplay&) = delete;
  // Replays up to `frames` more frames; true once every frame to replay is done.
  bool step(std::uint64_t frames);
  // The share of the frames done, 0..1.
  double share() const;
  ReplayResult finish();

 private:
  const engine::JournalContents& journal_;
  ReplayOptions options_;
  std::unique_ptr<engine::Scene> scene_;
  ReplayResult out_;
  std::uint64_t total_ = 0, at_ = 0;
  std::size_t next_check_ = 0;
  ObjectHashes recorded_;
  std::string outcome_ = "limit", bad_, bad_hashes_;
  std::uint64_t bad_frame_ = 0;
  bool awaiting_objects_ = false;
};

// Hands one recorded frame's inputs to the scene (its clicks, texts and slider values, then its
// keys and stick); empty, or the input that found nothing to take it.
std::string hand_frame_over(engine::Scene& scene, const engine::JournalFrame& frame);

// A journal played frame by frame, as the window shows a replay: the scene at the start, the
// next frame's inputs, and a new scene re-simulated to any frame (a seek).
class JournalPlayer {
 public:
  explicit JournalPlayer(engine::JournalContents contents);
  std::unique_ptr<engine::Scene> begin();
  // Hands the next frame's inputs to `scene` and returns its frame time; none at the end.
  std::optional<double> next(engine::Scene& scene);
  // The old scene must be gone.
  std::unique_ptr<engine::Scene> seek(std::uint64_t frame,
                                      const std::function<void(double)>& progress);
  std::uint64_t frame() const { return frame_; }
  std::uint64_t frames() const { return journal_.frames.size(); }
  const engine::JournalContents& journal() const { return journal_; }

 private:
  engine::JournalContents journal_;
  std::uint64_t frame_ = 0;
};

// Reads a journal for a replay or a resume: refuses one of another version, cuts a damaged tail
// (keeping the damaged file aside). `message` says what was done or why it was refused.
struct OpenedJournal {
  bool ok = false;
  std::string message;
  engine::JournalContents contents;
};
// Its file calls go through `ops` (null: the plain POSIX calls), as do has_unfinished_run's and
// resume_run's.
OpenedJournal open_journal(const std::filesystem::path& file, const std::string& version,
                           bool repair, engine::FileOps* ops = nullptr);

// Whether `file` holds a run of this version that began and did not end (a crash, a kill, a
// closed window): one the start page offers to continue.
bool has_unfinished_run(const std::filesystem::path& file, const std::string& version,
                        engine::FileOps* ops = nullptr);

// Rebuilds the unfinished run journaled at `file` at full speed. A journal that cannot be used
// (another version, a damaged header, one that does not replay to its recorded hashes) is refused
// with a message and kept aside under another name; a damaged tail is cut first. On success the
// scene stands at the journal's last frame, with the same simulation hash as the run had there.
struct Resumed {
  bool ok = false;
  std::string message;  // what was done, or why the run cannot be continued
  engine::JournalContents contents;
  std::unique_ptr<engine::Scene> scene;
  std::uint64_t frames = 0;
  std::uint64_t hash = 0;
};
Resumed resume_run(const std::filesystem::path& file, const std::string& version,
                   std::function<void(std::uint64_t, std::uint64_t)> progress = {},
                   engine::FileOps* ops = nullptr);

// The same rebuild a few frames at a time (a page draws its progress between them): the journal
// is opened (and cut) at once, step replays frames, finish does the rest and gives what
// resume_run would have.
class ResumeRun {
 public:
  ResumeRun(std::filesystem::path file, std::string version,
            std::function<void(std::uint64_t, std::uint64_t)> progress = {},
            engine::FileOps* ops = nullptr);
  ~ResumeRun();
  ResumeRun(const ResumeRun&) = delete;
  ResumeRun& operator=(const ResumeRun&) = delete;
  // Replays up to `frames` more frames; true once the replay is done (or there is none to do).
  bool step(std::uint64_t frames);
  double share() const;
  Resumed finish();

 private:
  void refuse(const std::string& why);
  std::filesystem::path file_;
  engine::FileOps* ops_;
  OpenedJournal opened_;
  std::unique_ptr<JournalReplay> replay_;
  Resumed out_;
};

// `crystalkeep --headless --replay FILE`: replays the journal, prints the replayed run's summary
// as one JSON line (with the replay's frames, check points and verdict) and, when it drifts, the
// frame and the object on the standard error. 0 when it matches, 1 when it does not, 2 when the
// journal cannot be used.
// With `against`, also checks that the journal is a beginning of that one: the same inputs frame
// for frame and the same hash at each of its check points (a run cut off by a kill, beside the
// same run played to its end).
int replay_main(const std::filesystem::path& file, const std::string& version,
                const std::filesystem::path& against = {});

// The summary of the run in `scene` as the headless runner reports it, from the scene alone.
HeadlessSummary summarize(engine::Scene& scene, const std::string& outcome);

}  // namespace ck
