/*
 * Records a scene's inputs as a journal and rebuilds runs from such journals. While recording,
 * clicks, texts and slider values gather in a pending frame, which goes out with the keys, the
 * stick and the frame time as the next frame begins; check points of the simulation's hash follow
 * as frames end. A replay feeds the same frames to a scene built from the recorded seed and
 * preferences, and compares its hash at each check point it reaches. Resuming, seeking and the
 * command line all go through that one replay. Recorder and replay must agree on frame numbers,
 * object paths and the form of the object hashes.
 */
#include "headless/replay.hpp"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "defence/crystal.hpp"
#include "defence/run_record.hpp"
#include "defence/save_load_manager.hpp"
#include "defence/wave_director.hpp"
#include "economy/things_manager.hpp"
#include "engine/input.hpp"
#include "engine/preferences.hpp"
#include "engine/presentation.hpp"
#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"
#include "scene/default_scene.hpp"
#include "scene/simulation_hash.hpp"

namespace ck {

namespace {

// A panel that exists but is hidden, by itself or by a parent, counts as not shown.
bool shown(engine::Scene& scene, const char* name) {
  engine::GameObject* o = scene.find(name);
  return o && o->active_in_hierarchy();
}

// Why the run in `scene` is over, or empty while it goes on.
std::string run_end(engine::Scene& scene) {
  // The order decides when several hold: a game over page wins over a victory page, and either
  // wins over a request to quit.
  if (shown(scene, scene_names::kGameOverPanel)) return "game_over";
  if (shown(scene, scene_names::kVictoryPanel)) return "victory";
  if (scene.quit_requested()) return "quit";
  return {};
}

// Packs the held keys into one byte, bit k for key k: keys 0 and 2 held give 1 + 4 = 5. The byte
// has room for eight keys; hand_frame_over unpacks it with the same numbering.
std::uint8_t held_keys(const engine::Input& in) {
  std::uint8_t keys = 0;
  for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k)
    if (in.held(static_cast<engine::Key>(k))) keys |= static_cast<std::uint8_t>(1u << k);
  return keys;
}

// Pads to 16 digits, so 255 becomes 00000000000000ff; with the closing null that takes 17 of the
// buffer's 24 characters.
std::string hex(std::uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
  return buf;
}

}  // namespace

// Walks up from the object and puts each parent's name in front, giving for example
// "Canvas/Shop/Buy". Siblings may share a name, so a path alone need not name one object; journal
// events therefore carry an occurrence too.
std::string object_path(const engine::GameObject& o) {
  std::string path = o.name;
  for (engine::ObjectRef p = o.parent(); p.alive(); p = p->parent()) path = p->name + "/" + path;
  return path;
}

engine::GameObject* find_by_path(engine::Scene& scene, std::string_view path,
                                 std::uint32_t occurrence) {
  // Only objects with the path's last name can match, so "Canvas/Shop/Buy" looks through those
  // named "Buy" and compares full paths. Each match that is not yet the wanted one takes one off
  // `occurrence`: with 2, the third match is returned.
  const std::size_t slash = path.rfind('/');
  const std::string_view leaf = slash == std::string_view::npos ? path : path.substr(slash + 1);
  for (engine::GameObject* o : scene.find_all(leaf)) {
    if (object_path(*o) != path) continue;
    if (occurrence == 0) return o;
    --occurrence;
  }
  return nullptr;
}

// ---- recording ---------------------------------------------------------------------------------

RunJournal::~RunJournal() {
  stop();
}

bool RunJournal::start(engine::Scene& scene, std::uint64_t seed, const std::filesystem::path& file,
                       const std::string& version, std::string& error) {
  // Finishes an earlier journal first, so that its waiting records are on their way to its own
  // file before the writer opens another. It also leaves `scene_` null should the creation below
  // fail.
  stop();
  engine::JournalHeader header;
  header.version = version;
  header.seed = seed;
  // The preferences go into the header because a replay starts from them, not from those of the
  // machine it runs on.
  header.preferences = scene.preferences().entries();
  header.view_follows = view_follows;
  if (!writer_.create(file, header, error)) return false;
  scene_ = &scene;
  frames_ = 0;
  checks_ = 0;
  since_check_ = since_flush_ = 0;
  in_run_ = false;
  pending_ = {};
  objects_.clear();
  scene.set_input_tap(this);
  return true;
}

bool RunJournal::resume(engine::Scene& scene, const std::filesystem::path& file,
                        const engine::JournalContents& contents, std::string& error) {
  stop();
  if (!writer_.append_to(file, error)) return false;
  scene_ = &scene;
  // Frame numbers go on from the journal's count: after 900 recorded frames, the next check point
  // or mark counts from 901, as a replay of the whole file will.
  frames_ = contents.frames.size();
  // Starting the count at zero makes the first check point after a resume one that holds the
  // objects.
  checks_ = 0;
  since_check_ = since_flush_ = 0;
  in_run_ = contents.unfinished();
  pending_ = {};
  objects_.clear();
  // Rebuilds the object hashes as the file last stated them. Later check points write only
  // differences from this map, so starting from an empty one would leave objects destroyed since
  // then in a reader's map.
  for (const engine::JournalCheck& c : contents.checks) apply_object_deltas(objects_, c);
  scene.set_input_tap(this);
  return true;
}

void RunJournal::scene_gone(engine::Scene& scene) {
  // Forgets the scene so that a later stop() does not reach into one that no longer exists.
  if (scene_ == &scene) scene_ = nullptr;
}

void RunJournal::stop() {
  writer_.flush();
  writer_.wait_written();
  // The tap is cleared only while it is still this journal; another one attached since then stays
  // in place.
  if (scene_ && scene_->input_tap() == this) scene_->set_input_tap(nullptr);
  scene_ = nullptr;
}

// Writes an end mark at the current frame count, and only for a run in progress, so a second call
// or a call after a game over adds nothing. Without this mark the journal would still count as
// unfinished.
void RunJournal::end(const std::string& reason) {
  if (!in_run_) return;
  in_run_ = false;
  writer_.mark({frames_, true, reason});
  writer_.flush();
}

void RunJournal::event(engine::JournalEvent::Kind kind, engine::GameObject& o,
                       std::string_view text, float value) {
  engine::JournalEvent e;
  e.kind = kind;
  e.path = object_path(o);
  // Counts the objects with the same path that come before this one. find_by_path goes through the
  // same find_all order, so the number leads back to the same object in a replay.
  for (engine::GameObject* same : o.scene().find_all(o.name)) {
    if (same == &o) break;
    if (object_path(*same) == e.path) ++e.occurrence;
  }
  e.text = std::string(text);
  e.value = value;
  pending_.events.push_back(std::move(e));
  flush_now_ = true;  // a purchase, a learnt talent, a page opened: kept at once
}

void RunJournal::clicked(engine::GameObject& button) {
  event(engine::JournalEvent::Kind::click, button, {}, 0);
}
void RunJournal::typed(engine::GameObject& field, std::string_view text) {
  event(engine::JournalEvent::Kind::text, field, text, 0);
}
void RunJournal::slid(engine::GameObject& slider, float value) {
  event(engine::JournalEvent::Kind::slider, slider, {}, value);
}

// Completes the pending frame with the input state and writes it before the simulation runs. Its
// events are those gathered since the last frame began, and a replay likewise hands them over
// before it runs the frame.
void RunJournal::frame_begins(engine::Scene& scene, double real_dt) {
  const engine::Input& in = scene.input();
  pending_.real_dt = real_dt;
  pending_.horizontal = in.horizontal();
  pending_.vertical = in.vertical();
  pending_.keys = held_keys(in);
  writer_.frame(pending_);
  pending_.events.clear();
  // Kept for frame_ends, which tells from it whether the game clock moved during this frame.
  time_at_begin_ = scene.time();
  // The elapsed time as the scene will count it.
  const double counted = std::clamp(real_dt, 0.0, engine::Scene::kMaxFrameTime);
  // Both timers count clamped time, so one long stall adds at most kMaxFrameTime instead of its
  // full length.
  since_check_ += counted;
  since_flush_ += counted;
}

void RunJournal::write_check(engine::Scene& scene, bool with_objects) {
  engine::JournalCheck c;
  c.frames = frames_;
  c.hash = simulation_hash(scene);
  c.parts = simulation_parts(scene);
  // Every object's hash costs more: every few check points, and at the run's end.
  c.with_objects = with_objects || checks_ % kObjectsEvery == 0;
  // With kObjectsEvery at 5, check points 0, 5, 10 and so on hold the objects, besides those that
  // ask for them. The others carry just the whole hash and its parts.
  ++checks_;
  if (!c.with_objects) {
    writer_.check(c);
    return;
  }
  ObjectHashes now = current_object_hashes(scene);
  // Lists the objects that are new or changed since the last check point with objects; unchanged
  // ones are left out to keep the record small.
  for (const auto& [index, hash] : now) {
    auto it = objects_.find(index);
    if (it == objects_.end() || it->second != hash) c.objects.emplace_back(index, hash);
  }
  // An object that is gone is listed with hash 0. This cannot be mistaken for a live one, since
  // current_object_hashes turns a real 0 into 1.
  for (const auto& [index, hash] : objects_)
    if (!now.count(index)) c.objects.emplace_back(index, 0);
  // The hash maps have no fixed order; sorting by slot makes the record the same for the same
  // state.
  std::sort(c.objects.begin(), c.objects.end());
  objects_ = std::move(now);
  writer_.check(c);
}

void RunJournal::frame_ends(engine::Scene& scene) {
  // Counted first, so that check points and marks written below hold the number of frames done:
  // the first frame gives 1, which the replay compares as i + 1.
  ++frames_;
  const std::string ended = run_end(scene);
  // Begun: the clock moves with the start page gone (it may tick once before the page holds it).
  if (!in_run_ && ended.empty() && scene.time() > time_at_begin_ &&
      !shown(scene, scene_names::kStartPanel)) {
    // This can happen more than once in a journal: when a victory page closes and the clock moves
    // again, another run is marked as begun.
    in_run_ = true;
    writer_.mark({frames_, false, "begun"});
    flush_now_ = true;
  } else if (in_run_ && !ended.empty()) {
    in_run_ = false;
    // The final state is recorded with its objects, ahead of the end mark. Resetting the timer
    // then keeps the regular check below from writing a second one for this frame.
    write_check(scene, true);
    since_check_ = 0;
    writer_.mark({frames_, true, ended});
    flush_now_ = true;
  }
  if (since_check_ >= times_.check_seconds) {
    write_check(scene);
    since_check_ = 0;
  }
  // Events and marks force a flush at the end of the frame; otherwise records wait until
  // flush_seconds of frame time have gathered.
  if (flush_now_ || since_flush_ >= times_.flush_seconds) {
    writer_.flush();
    flush_now_ = false;
    since_flush_ = 0;
  }
}

void follow_with_camera(engine::Scene& scene) {
  const engine::Presentation* shown = engine::presentation_of(scene);
  if (!shown) return;
  engine::Camera* camera = shown->camera.try_get();
  engine::GameObject* target = shown->follow.try_get();
  if (!camera || !target) return;
  engine::GameObject& cam = camera->game_object();
  engine::Vec2 p = target->position2();
  // Only x and y follow the target; the camera keeps its own depth.
  cam.set_world_position(engine::Vec3{p.x, p.y, cam.world_position().z});
}

void apply_object_deltas(ObjectHashes& into, const engine::JournalCheck& check) {
  // A check point without objects says nothing about them, so the map stays as it was. Treating
  // its empty list as a full state would lose them all.
  if (!check.with_objects) return;
  for (const auto& [index, hash] : check.objects) {
    if (hash == 0)
      into.erase(index);
    else
      into[index] = hash;
  }
}

ObjectHashes current_object_hashes(engine::Scene& scene) {
  ObjectHashes out;
  // Hash 0 is reserved for "gone" in the check points, so a live object that hashes to 0 is stored
  // as 1. first_difference makes the same change before it compares.
  scene.each_simulated_object([&](std::uint32_t index, const engine::GameObject&,
                                  std::uint64_t hash) { out[index] = hash ? hash : 1; });
  return out;
}

// ---- replaying ---------------------------------------------------------------------------------

namespace {

// Hands one recorded event to the scene; false when the scene has no such thing to take it.
bool hand_over(engine::Scene& scene, const engine::JournalEvent& e) {
  engine::GameObject* o = find_by_path(scene, e.path, e.occurrence);
  if (!o) return false;
  switch (e.kind) {
    case engine::JournalEvent::Kind::click: {
      auto* b = o->get_component<engine::Button>();
      // A button that exists but does not accept the click counts as a failure too, so the replay
      // reports it.
      return b && b->click();
    }
    case engine::JournalEvent::Kind::text: {
      auto* f = o->get_component<engine::InputField>();
      if (!f) return false;
      f->set_text(e.text);
      return true;
    }
    case engine::JournalEvent::Kind::slider: {
      auto* s = o->get_component<engine::Slider>();
      if (!s) return false;
      s->set_value(e.value);
      return true;
    }
  }
  return false;
}

// The first difference between the recorded check point and the replayed scene: the first
// object, in slot order, whose state is not the recorded one. A new label or page moves the slots
// of what is made after it, so when the slots disagree far more than the states do, the objects
// are compared as a set of states instead: the first replayed object whose state the recorded run
// had nowhere.
}  // namespace

std::string hand_frame_over(engine::Scene& scene, const engine::JournalFrame& f) {
  std::string missing;
  // hand_over stands first in the condition, so the remaining events are still delivered after one
  // fails; only the first failure is reported.
  for (const engine::JournalEvent& e : f.events)
    if (!hand_over(scene, e) && missing.empty())
      missing = "object " + e.path + " is not there to take the " +
                (e.kind == engine::JournalEvent::Kind::click ? "click" : "input");
  engine::Input& in = scene.input();
  // Sets released keys as well as held ones; otherwise a key held in the previous frame would stay
  // down.
  for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k)
    in.set_held(static_cast<engine::Key>(k), (f.keys >> k) & 1u);
  in.set_stick(f.horizontal, f.vertical);
  return missing;
}

namespace {

// The first of the hash's pieces that differs.
std::string first_part_difference(engine::Scene& scene, const engine::JournalCheck& recorded) {
  std::vector<std::uint64_t> parts = simulation_parts(scene);
  // Stops at the shorter list, so a check point with fewer parts can still be compared. When the
  // common parts agree, the general answer below is given.
  for (std::size_t i = 0; i < parts.size() && i < recorded.parts.size(); ++i)
    if (parts[i] != recorded.parts[i]) return kSimulationParts[i];
  return "the state as a whole";
}

std::string first_difference(engine::Scene& scene, const engine::JournalCheck& recorded,
                             const ObjectHashes& recorded_objects) {
  // Counts how often each state was recorded. Every replayed object uses up one, so a third object
  // in a state that was recorded twice counts as a miss.
  std::unordered_map<std::uint64_t, int> states;
  for (const auto& [index, hash] : recorded_objects) ++states[hash];
  std::string by_slot, by_state;
  std::size_t slot_misses = 0, state_misses = 0, replayed = 0;
  scene.each_simulated_object(
      [&](std::uint32_t index, const engine::GameObject& o, std::uint64_t raw) {
        ++replayed;
        const std::uint64_t hash = raw ? raw : 1;
        auto at = recorded_objects.find(index);
        if (at == recorded_objects.end() || at->second != hash) {
          if (slot_misses++ == 0) by_slot = "object " + object_path(o);
        }
        auto it = states.find(hash);
        if (it != states.end() && it->second > 0) {
          --it->second;
          return;
        }
        if (state_misses++ == 0) by_state = "object " + object_path(o);
      });
  // One changed object gives 1 slot miss and 1 state miss; 1 is at most 4, so the slot's object is
  // named. One new label that shifts 40 slots gives 40 against 1; 40 is over 4, so the object with
  // the unknown state is named instead.
  if (slot_misses > 0 && slot_misses <= 2 * state_misses + 2) return by_slot;
  if (!by_state.empty()) return by_state;
  // Reached when every replayed state was found in the recorded run, so what differs may be an
  // object that was not made.
  if (replayed < recorded_objects.size()) return "an object the recorded run had is missing";
  return first_part_difference(scene, recorded);
}

}  // namespace

JournalReplay::JournalReplay(const engine::JournalContents& journal, ReplayOptions options)
    : journal_(journal), options_(std::move(options)) {
  scene_ = std::make_unique<engine::Scene>(journal.header.seed);
  // Set before the scene loads, so that anything the load reads from them has the recorded value.
  for (const auto& [key, value] : journal.header.preferences)
    scene_->preferences().set_int(key, value);
  scene_->load(options_.recipe ? options_.recipe : engine::SceneRecipe(build_default_scene));
  if (std::string problems = check_default_scene(*scene_); !problems.empty()) {
    out_.matched = false;
    out_.divergence = "the scene is inconsistent: " + problems;
    // Without a scene, step() reports done at once and finish() returns the result with this
    // message.
    scene_.reset();
    return;
  }
  // With no limit the whole journal is played; a limit past its end is cut to its length. A limit
  // of 600 on 1000 frames gives 600, one of 5000 gives 1000.
  total_ = std::min<std::uint64_t>(journal.frames.size(), options_.frames.value_or(UINT64_MAX));
  // A check point before the first frame has nothing to compare with.
  while (next_check_ < journal.checks.size() && journal.checks[next_check_].frames == 0)
    apply_object_deltas(recorded_, journal.checks[next_check_++]);
}

JournalReplay::~JournalReplay() = default;

double JournalReplay::share() const {
  // Nothing to replay counts as all done, which also avoids dividing by zero.
  return total_ ? static_cast<double>(at_) / static_cast<double>(total_) : 1.0;
}

bool JournalReplay::step(std::uint64_t frames) {
  if (!scene_) return true;
  engine::Scene& scene = *scene_;
  const engine::JournalContents& journal = journal_;
  for (std::uint64_t n = 0; n < frames && at_ < total_; ++n) {
    const std::uint64_t i = at_++;
    const engine::JournalFrame& f = journal.frames[i];
    // The recorded window moved its camera after drawing each frame, so the move is repeated
    // before the next one. Frame 0 had no drawing before it; finish() makes up the move after the
    // last.
    if (journal.header.view_follows && i > 0) follow_with_camera(scene);
    // The replay goes on after a failed input, but only the first divergence is kept.
    if (std::string missing = hand_frame_over(scene, f); !missing.empty() && out_.matched) {
      out_.matched = false;
      out_.divergence = "diverges at frame " + std::to_string(i) + ", " + missing;
    }
    scene.frame(options_.frame_seconds.value_or(f.real_dt));
    out_.frames = i + 1;
    while (next_check_ < journal.checks.size() && journal.checks[next_check_].frames == i + 1) {
      const engine::JournalCheck& c = journal.checks[next_check_++];
      // Applied even after a mismatch: the records are differences, and skipping one would spoil
      // the map for a later comparison of objects.
      apply_object_deltas(recorded_, c);
      ++out_.checks;
      if (out_.matched && simulation_hash(scene) != c.hash) {
        out_.matched = false;
        bad_frame_ = i + 1;
        bad_ = "diverges at frame " + std::to_string(i + 1) + ", ";
        bad_hashes_ =
            " (recorded hash " + hex(c.hash) + ", replayed " + hex(simulation_hash(scene)) + ")";
        // Only some check points hold the objects: the first such from here on names one.
        out_.divergence = bad_ + first_part_difference(scene, c) + bad_hashes_;
        awaiting_objects_ = true;
      }
      // With check points every 120 frames and objects in every fifth, a mismatch at frame 240 may
      // have to wait until frame 720 for its object. The message keeps 240 as the place and adds
      // where the objects were compared. If the replay ends sooner, the differing part named above
      // remains.
      if (awaiting_objects_ && c.with_objects) {
        awaiting_objects_ = false;
        const std::string at = c.frames == bad_frame_ ? std::string()
                                                      : " (objects compared at frame " +
                                                            std::to_string(c.frames) + ")";
        out_.divergence = bad_ + first_difference(scene, c, recorded_) + at + bad_hashes_;
      }
    }
    // The first end reached stays the outcome, even when play goes on after a victory page. A
    // request to quit is no outcome and leaves "limit".
    if (outcome_ == "limit" && !run_end(scene).empty() && run_end(scene) != "quit")
      outcome_ = run_end(scene);
    // For 1000 frames this reports 1, 513 and 1000, so the caller always hears of the last one.
    if (options_.progress && (i % 512 == 0 || i + 1 == total_)) options_.progress(i + 1, total_);
  }
  return at_ >= total_;
}

ReplayResult JournalReplay::finish() {
  // Moves the result out, so finish() is to be called once.
  ReplayResult out = std::move(out_);
  if (!scene_) return out;
  // The window drew the last frame too.
  if (journal_.header.view_follows && out.frames > 0) follow_with_camera(*scene_);
  // Hash and summary are taken before the scene is handed over or destroyed, since both read it.
  out.last_hash = simulation_hash(*scene_);
  out.summary = summarize(*scene_, outcome_);
  if (options_.keep_scene) out.scene = std::move(scene_);
  scene_.reset();
  return out;
}

ReplayResult replay_journal(const engine::JournalContents& journal, const ReplayOptions& options) {
  JournalReplay replay(journal, options);
  while (!replay.step(UINT64_MAX)) {
  }
  return replay.finish();
}

OpenedJournal open_journal(const std::filesystem::path& file, const std::string& version,
                           bool repair, engine::FileOps* ops) {
  OpenedJournal out;
  engine::JournalRead read = engine::read_journal(file, ops);
  if (!read.ok) {
    out.message = "cannot use the journal: " + read.problem;
    return out;
  }
  if (read.contents.header.version != version) {
    out.message = "the journal " + file.string() + " was written by version " +
                  read.contents.header.version + ", not " + version;
    return out;
  }
  out.contents = std::move(read.contents);
  // `contents` holds the records before the damage either way. With `repair` the file is cut to
  // match, so that new records can be appended; without it the file stays as it is, and the
  // message is a notice beside `ok`.
  if (!out.contents.damage.empty()) {
    if (repair) {
      std::string message, error;
      if (!engine::cut_damaged_tail(file, out.contents.good_bytes, message, error, ops,
                                    out.contents.good_part)) {
        out.message = "cannot cut the damaged end of the journal: " + error;
        return out;
      }
      out.message = message + " (" + out.contents.damage + ")";
    } else {
      out.message = "the journal " + file.string() + " ends in " + out.contents.damage +
                    "; replaying the records before it";
    }
  }
  out.ok = true;
  return out;
}

bool has_unfinished_run(const std::filesystem::path& file, const std::string& version,
                        engine::FileOps* ops) {
  std::error_code ec;
  // A missing file simply means no run to offer; the error code form does not throw on a file
  // system error.
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  // Only reads the file; a damaged tail is left for ResumeRun to cut.
  engine::JournalRead read = engine::read_journal(file, ops);
  return read.ok && read.contents.header.version == version && read.contents.unfinished();
}

ResumeRun::ResumeRun(std::filesystem::path file, std::string version,
                     std::function<void(std::uint64_t, std::uint64_t)> progress,
                     engine::FileOps* ops)
    : file_(std::move(file)), ops_(ops) {
  opened_ = open_journal(file_, version, true, ops);
  if (!opened_.ok) {
    refuse(opened_.message);
    return;
  }
  out_.message = opened_.message;
  // Nothing to continue is not a refusal: `ok` stays false, but the file keeps its name.
  if (!opened_.contents.unfinished()) {
    out_.message = "the last run ended; there is nothing to continue";
    return;
  }
  ReplayOptions options;
  options.keep_scene = true;
  options.progress = std::move(progress);
  // The replay refers to opened_.contents without copying it, so those contents must stay in place
  // for as long as `replay_` exists.
  replay_ = std::make_unique<JournalReplay>(opened_.contents, std::move(options));
}

ResumeRun::~ResumeRun() = default;

// Renames the unusable journal, so that its name is free and its records are kept. The message
// gives the new name, or why the renaming failed; with no regular file there, it gives the reason
// alone.
void ResumeRun::refuse(const std::string& why) {
  out_.ok = false;
  std::error_code ec;
  std::string error;
  if (std::filesystem::is_regular_file(file_, ec)) {
    std::filesystem::path aside = engine::set_journal_aside(file_, error, ops_);
    out_.message = why + (aside.empty() ? "; it could not be set aside: " + error
                                        : "; it is kept as " + aside.string());
  } else {
    out_.message = why;
  }
}

bool ResumeRun::step(std::uint64_t frames) {
  return !replay_ || replay_->step(frames);
}

double ResumeRun::share() const {
  return replay_ ? replay_->share() : 1.0;
}

Resumed ResumeRun::finish() {
  if (!replay_) return std::move(out_);
  // Replays whatever frames earlier step() calls left, so finish() may be called at any time.
  while (!replay_->step(UINT64_MAX)) {
  }
  ReplayResult r = replay_->finish();
  // Released before the contents it refers to are moved out below.
  replay_.reset();
  // A run that drifted is not handed on: its scene would not be the state the player left, and new
  // frames would be appended to a journal that does not lead there.
  if (!r.matched) {
    refuse("the journal " + file_.string() +
           " does not replay to its recorded hashes: " + r.divergence);
    return std::move(out_);
  }
  out_.ok = true;
  out_.contents = std::move(opened_.contents);
  out_.scene = std::move(r.scene);
  out_.frames = r.frames;
  out_.hash = r.last_hash;
  return std::move(out_);
}

Resumed resume_run(const std::filesystem::path& file, const std::string& version,
                   std::function<void(std::uint64_t, std::uint64_t)> progress,
                   engine::FileOps* ops) {
  return ResumeRun(file, version, std::move(progress), ops).finish();
}

namespace {
// Empty when `part` is a beginning of `whole`; otherwise where it is not.
std::string not_a_beginning(const engine::JournalContents& part,
                            const engine::JournalContents& whole) {
  if (part.header.seed != whole.header.seed) return "another seed";
  if (part.frames.size() > whole.frames.size()) return "more frames than the whole run";
  for (std::size_t i = 0; i < part.frames.size(); ++i)
    if (!(part.frames[i] == whole.frames[i])) return "other inputs at frame " + std::to_string(i);
  std::size_t w = 0;
  // Both lists are in frame order, so one pass is enough. The whole run may have extra check
  // points between, but each one of the part must meet one at the same frame with the same hash.
  for (const engine::JournalCheck& c : part.checks) {
    while (w < whole.checks.size() && whole.checks[w].frames < c.frames) ++w;
    if (w == whole.checks.size() || whole.checks[w].frames != c.frames)
      return "a check point at frame " + std::to_string(c.frames) + " the whole run has not";
    if (whole.checks[w].hash != c.hash) return "another state at frame " + std::to_string(c.frames);
  }
  return {};
}
}  // namespace

JournalPlayer::JournalPlayer(engine::JournalContents contents) : journal_(std::move(contents)) {}

std::unique_ptr<engine::Scene> JournalPlayer::begin() {
  ReplayOptions none;
  // A replay of zero frames builds and loads the scene without running it. The result is null when
  // the scene check finds problems.
  none.frames = 0;
  none.keep_scene = true;
  frame_ = 0;
  return replay_journal(journal_, none).scene;
}

std::optional<double> JournalPlayer::next(engine::Scene& scene) {
  if (frame_ >= journal_.frames.size()) return std::nullopt;
  const engine::JournalFrame& f = journal_.frames[frame_++];
  // Only the inputs are handed over; the caller runs the frame with the returned time. An input
  // that finds no object does not stop the playback.
  hand_frame_over(scene, f);
  return f.real_dt;
}

// Replays from the first frame each time, so going back works like going forward, and a later
// frame takes longer. A frame past the end gives the last one.
std::unique_ptr<engine::Scene> JournalPlayer::seek(std::uint64_t frame,
                                                   const std::function<void(double)>& progress) {
  ReplayOptions to;
  to.frames = std::min<std::uint64_t>(frame, journal_.frames.size());
  to.keep_scene = true;
  to.progress = [&](std::uint64_t done, std::uint64_t all) {
    if (progress) progress(all ? static_cast<double>(done) / static_cast<double>(all) : 1.0);
  };
  ReplayResult r = replay_journal(journal_, to);
  // Taken from the frames really replayed, so next() goes on with the frame that follows the
  // returned scene.
  frame_ = r.frames;
  return std::move(r.scene);
}

int replay_main(const std::filesystem::path& file, const std::string& version,
                const std::filesystem::path& against) {
  OpenedJournal opened = open_journal(file, version, false);
  // A message can come with a usable journal, as for a damaged tail; it is then a notice and the
  // replay goes on.
  if (!opened.message.empty()) std::fprintf(stderr, "crystalkeep: %s\n", opened.message.c_str());
  if (!opened.ok) return 2;
  if (!against.empty()) {
    OpenedJournal whole = open_journal(against, version, false);
    if (!whole.ok) {
      std::fprintf(stderr, "crystalkeep: %s\n", whole.message.c_str());
      return 2;
    }
    // Checked before the replay, so a journal that is no beginning of the other ends here with 1
    // and no JSON line.
    if (std::string why = not_a_beginning(opened.contents, whole.contents); !why.empty()) {
      std::fprintf(stderr, "crystalkeep: %s is not a beginning of %s: %s\n", file.string().c_str(),
                   against.string().c_str(), why.c_str());
      return 1;
    }
  }
  ReplayResult r = replay_journal(opened.contents);
  // Wall-clock figures are left out, so that replays of the same journal can be compared as text.
  std::string j = summary_json(r.summary, opened.contents.header.seed, false);
  // Takes off the closing brace so that the replay's fields join the same object; the last piece
  // appended puts it back. This needs the summary to end in the brace, with no newline after it.
  j.pop_back();
  j += ",\"replay_frames\":" + std::to_string(r.frames) +
       ",\"replay_checks\":" + std::to_string(r.checks) + ",\"replay\":\"" +
       (r.matched ? "matches" : "diverges") + "\"}";
  std::printf("%s\n", j.c_str());
  if (!r.matched) std::fprintf(stderr, "crystalkeep: the replay %s\n", r.divergence.c_str());
  return r.matched ? 0 : 1;
}

// Reads the live scene and the managers' shared instances, so it must run while the scene exists.
// A manager that is absent gives 0. Figures not set here, such as the damage by source and the
// wave figures, keep their empty defaults.
HeadlessSummary summarize(engine::Scene& scene, const std::string& outcome) {
  HeadlessSummary out;
  out.outcome = outcome;
  out.wave_reached = MonsterMangaer::instance ? MonsterMangaer::instance->batchs : 0;
  out.waves = out.wave_reached;
  out.fragments_earned =
      SaveLoadManager::instance ? SaveLoadManager::instance->get_memory_count() : 0;
  out.fragments_stored = stored_memory(scene.preferences());
  out.hero_level = 人物属性::instance ? static_cast<int>(人物属性::instance->p_lv) : 0;
  out.kills = RunRecord::instance ? static_cast<std::uint64_t>(RunRecord::instance->kills) : 0;
  out.coins = ThingsManager::instance ? ThingsManager::instance->coin : 0;
  // With no crystal object, or none with that component, the health stays 0.
  if (engine::GameObject* c = scene.find(scene_names::kCrystal))
    if (auto* crystal = c->get_component<Crystal>()) out.crystal_hp = crystal->current_crystal_hp;
  out.game_seconds = scene.time();
  out.steps = scene.step_count();
  out.state_hash = simulation_hash(scene);
  return out;
}

}  // namespace ck
