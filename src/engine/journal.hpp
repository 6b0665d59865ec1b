// The journal of a run: the seed, the game's version, the preferences the run started with, and
// per frame its elapsed time and the inputs the game read (the held keys, the stick, the buttons
// clicked, the texts and slider values set). The simulation is deterministic, so the journal is
// the run: replaying it rebuilds the same state, frame by frame. Check points every few seconds
// hold the state's hash (and each object's), so a replay that drifts says where.
//
// The file is a row of records, each framed by its length and a CRC-32, appended and flushed
// (write, then fdatasync) at least once per second of play and at every click: a crash or a kill
// loses at most the frames since the last flush, the last complete record is always readable, and
// a torn tail is found by its framing and cut at the last good record.
//
// A long journal is kept in parts of bounded size: "run.ckj" holds the header and the first
// records, "run.ckj.part1", "run.ckj.part2"... the ones after, each begun whole (written under a
// temporary name, then renamed into place) once the one before is full, and never written again.
// So a copy that follows the files' changes (a page's write-back to its storage) copies one part,
// not the whole run. Each part names the journal it belongs to (an id the first file holds) and
// its place, so a part left from another journal is never read as this one's. A journal of one
// file without an id (as older versions wrote) reads as it always did and gets one when it is
// appended to.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace ck::engine {

class GameObject;
class Scene;
class FileOps;

// Whether the writer may have a thread of its own: a page built without threads has none.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kJournalThreads = false;
#else
inline constexpr bool kJournalThreads = true;
#endif

// What a scene hands to its tap (Scene::set_input_tap). Clicks, texts and slider values are
// reported when they are set between frames, never from inside one.
class InputTap {
 public:
  virtual ~InputTap() = default;
  virtual void clicked(GameObject& button) = 0;
  virtual void typed(GameObject& field, std::string_view text) = 0;
  virtual void slid(GameObject& slider, float value) = 0;
  // At the start of Scene::frame, before anything of the frame runs.
  virtual void frame_begins(Scene& scene, double real_dt) = 0;
  // At the end of Scene::frame, once the frame's state is complete.
  virtual void frame_ends(Scene& scene) = 0;
  // The scene is being destroyed: a tap that keeps it must let go of it.
  virtual void scene_gone(Scene&) {}
};

// One input handed to the scene between frames. The object is named by its path of names from
// its root ("Canvas/开始面板/开始游戏按钮") and, where several live objects have that path, by its
// place among them in creation order: a new label or a renamed page elsewhere leaves it found.
struct JournalEvent {
  enum class Kind : std::uint8_t { click = 1, text = 2, slider = 3 };
  Kind kind = Kind::click;
  std::uint32_t occurrence = 0;
  std::string path;
  std::string text;  // Kind::text
  float value = 0;   // Kind::slider
  bool operator==(const JournalEvent&) const = default;
};

struct JournalFrame {
  double real_dt = 0;
  float horizontal = 0, vertical = 0;  // the stick
  std::uint8_t keys = 0;               // bit k: engine::Key k held
  std::vector<JournalEvent> events;    // in the order they were handed over, before the frame
  bool operator==(const JournalFrame&) const = default;
};

// The state after `frames` frames. `parts` are the pieces of the simulation's hash (in the order
// the recorder names them); `objects` are the objects whose own hash changed since the last check
// point that had objects (slot, hash; 0 for an object gone).
struct JournalCheck {
  std::uint64_t frames = 0;
  std::uint64_t hash = 0;
  std::vector<std::uint64_t> parts;
  bool with_objects = false;
  std::vector<std::pair<std::uint32_t, std::uint64_t>> objects;
};

struct JournalHeader {
  std::string version;
  std::uint64_t seed = 1;
  std::vector<std::pair<std::string, int>> preferences;  // the store's values at the start
  // Recorded in a window, whose drawing puts the camera over the hero after every frame: the
  // camera's place is part of the world's state, so a replay puts it there too.
  bool view_follows = false;
};

// A marker between frames: the run began (the clock started) or ended, and why.
struct JournalMark {
  std::uint64_t frames = 0;
  bool ended = false;
  std::string reason;  // "begun", or "victory", "game_over", "quit"
};

struct JournalContents {
  JournalHeader header;
  // The journal's id (0: a journal of one file without one), and how many of its files were read.
  std::uint64_t id = 0;
  std::uint32_t parts = 1;
  std::vector<JournalFrame> frames;
  std::vector<JournalCheck> checks;
  std::vector<JournalMark> marks;
  // Bytes of the last file read (part `good_part`: 0 is the first file) up to the end of its last
  // good record, and that file's size.
  std::uint64_t good_bytes = 0, file_bytes = 0;
  std::uint32_t good_part = 0;
  // Empty when the whole file read; otherwise what is wrong with the part after good_bytes.
  std::string damage;

  // A run began and has not ended since: a crash, a kill or a closed window.
  bool unfinished() const { return !marks.empty() && !marks.back().ended; }
};

struct JournalRead {
  bool ok = false;      // a header was read: the contents hold what was good
  std::string problem;  // why the file cannot be used at all (with !ok)
  JournalContents contents;
};

// Reads `file`. A file that cannot be opened, is empty, is not a journal or has a damaged header
// is refused (!ok); a damaged tail is reported in contents.damage, the records before it kept.
// Every file call goes through `ops` (null: the plain POSIX calls), as the preferences store's do.
JournalRead read_journal(const std::filesystem::path& file, FileOps* ops = nullptr);

// The file of part `n` of the journal `file`: the file itself for 0, "<name>.part<n>" after.
std::filesystem::path journal_part(const std::filesystem::path& file, std::uint32_t n);

// Renames the journal `from` (its parts first, from the last, then the first file) to `to`. A move
// cut short by a crash and done again ends with the whole journal under `to`; until then `from`
// reads as a beginning of the run. False, with `error`, when a rename failed.
bool move_journal(const std::filesystem::path& from, const std::filesystem::path& to,
                  std::string& error, FileOps* ops = nullptr);

// Renames `file` (with its parts) to "<name>.damaged-<UTC time>[-n]" beside it (never onto an
// existing name) and returns the new path, or an empty one (with `error`) when it could not.
std::filesystem::path set_journal_aside(const std::filesystem::path& file, std::string& error,
                                        FileOps* ops = nullptr);

// Keeps the damaged file (part `part` of the journal, and any part after it) aside and writes its
// first `good_bytes` back under its name (a new file, written and synced before it takes the
// name). Returns the message to show, or sets `error`.
bool cut_damaged_tail(const std::filesystem::path& file, std::uint64_t good_bytes,
                      std::string& message, std::string& error, FileOps* ops = nullptr,
                      std::uint32_t part = 0);

// Appends records to a journal file. Records wait in memory until flush(), which hands them to a
// thread of the writer's own that writes them and syncs the file, so the frame never waits for
// the disk; a failed write is reported (at the next flush) once and the journal stops, the game
// goes on. Where there are no threads (a page without them) flush() writes and syncs at once.
// Its files are kept through the preferences store's file layer (engine/preferences.hpp).
class JournalWriter {
 public:
  JournalWriter() = default;
  ~JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  // A new journal at `file` holding the header (written under a temporary name, synced, then
  // renamed over whatever was there). False, with `error`, when it could not be written.
  bool create(const std::filesystem::path& file, const JournalHeader& header, std::string& error);
  // Goes on appending to a journal that was read whole (see read_journal and cut_damaged_tail), at
  // the end of its last part.
  bool append_to(const std::filesystem::path& file, std::string& error);

  void frame(const JournalFrame& f);
  void check(const JournalCheck& c);
  void mark(const JournalMark& m);
  // Hands what waits to the writing thread. False once a write has failed (reported through
  // `report`).
  bool flush();
  // Waits until everything handed over is written and synced.
  void wait_written();
  bool open() const { return open_; }
  std::size_t waiting_bytes() const { return buffer_.size(); }
  const std::filesystem::path& path() const { return path_; }

  std::function<void(const std::string&)> report;  // null: one line on stderr
  // The file calls, set before create or append_to; null: the plain POSIX calls. Must outlive the
  // writer; with a thread, its write and fsync are called from that thread.
  FileOps* ops = nullptr;
  // Writes in flush() itself instead of on a thread: always where there are no threads.
  bool synchronous = !kJournalThreads;
  // A part holds at most this many bytes (or one flush's, when that is more) before the next
  // flush begins a new one; 0: the program's (default_journal_part_bytes).
  std::uint64_t part_bytes = 0;

 private:
  void close();
  void fail(const std::string& what);
  void start_thread();
  void write_loop();
  std::string write_out(std::string_view bytes);
  // The part being written: its descriptor (the writing thread's while it runs), number and size.
  int fd_ = -1;
  std::uint32_t part_ = 0;
  std::uint64_t part_size_ = 0;
  std::uint64_t id_ = 0;
  bool open_ = false;  // the journal takes records (the caller's view of it)
  bool failed_ = false;
  std::filesystem::path path_;
  std::string buffer_;
  // Shared with the writing thread.
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_, written_;
  std::string handed_;
  bool writing_ = false, stopping_ = false;
  std::string write_error_;
};

// The size of a journal's parts for writers that set none: 256 KiB unless set (a test of the page
// that wants parts within a few seconds of play).
std::uint64_t default_journal_part_bytes();
void set_default_journal_part_bytes(std::uint64_t bytes);

// The encoding of one record, for tests that build damaged files.
std::string encode_header(const JournalHeader& h);
std::string encode_frame(const JournalFrame& f);

}  // namespace ck::engine
