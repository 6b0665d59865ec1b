/*
 * Stores a journal of frames, checks and marks as checksummed records in one file or a chain of
 * part files, and reads it back. The encoders and decoders mirror each other field by field, so a
 * change to one side needs the same change on the other. The writer gathers records in a buffer;
 * flush() hands them to a thread that appends and syncs them or begins the next part, and an error
 * met there surfaces at a later flush(). Reading stops at the first damaged record and keeps what
 * came before it, so that the damaged end can be cut off before the journal is appended to again.
 */
#include "engine/journal.hpp"

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <random>

#include "engine/preferences.hpp"

namespace ck::engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMagic = "crystalkeep-journal 1\n";
constexpr std::string_view kPartMagic = "crystalkeep-journal-part 1\n";
// 64 MiB, or 67,108,864 bytes. The reader takes a longer length field for damage.
constexpr std::uint32_t kMaxRecord = 64u << 20;

// kId: the journal's id and the part's number, in the first file (part 0) and at the head of
// every part after it.
enum Type : std::uint8_t { kHeader = 'H', kFrame = 'F', kCheck = 'C', kMark = 'M', kId = 'I' };

// ---- encoding: little-endian integers, reals by their bits, strings by a 32-bit length --------

void put(std::string& out, std::uint64_t v, int bytes) {
  // Lowest byte first: 258 in 4 bytes becomes 2, 1, 0, 0. Bits above the given width are dropped,
  // so the width must hold the value's whole range.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// Copies the bits instead of converting the number, so that a replayed value is exactly the
// recorded one, down to the sign of a zero.
void put_f32(std::string& out, float v) {
  std::uint32_t u;
  std::memcpy(&u, &v, sizeof u);
  put(out, u, 4);
}
void put_f64(std::string& out, double v) {
  std::uint64_t u;
  std::memcpy(&u, &v, sizeof u);
  put(out, u, 8);
}
void put_str(std::string& out, std::string_view s) {
  put(out, s.size(), 4);
  out.append(s);
}

// The length counts the type byte and the payload, but neither itself nor the checksum. An id
// record has a 12-byte payload, so its length says 13 and it takes 4 + 13 + 4 = 21 bytes.
std::string framed(Type type, const std::string& payload) {
  std::string body(1, static_cast<char>(type));
  body += payload;
  std::string out;
  put(out, body.size(), 4);
  out += body;
  put(out, crc32(body), 4);
  return out;
}

// The part number is written beside the id so that a part found under the wrong number is not read
// as the next one.
std::string encode_id(std::uint64_t id, std::uint32_t part) {
  std::string p;
  put(p, id, 8);
  put(p, part, 4);
  return framed(kId, p);
}

// A new journal's id: random, and never 0 (a journal without one).
std::uint64_t new_journal_id() {
  std::random_device device;
  // Two 32-bit draws fill the 64 bits. The clock is mixed in because the standard allows a
  // random_device that repeats its sequence.
  std::uint64_t id =
      (std::uint64_t{device()} << 32) ^ device() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return id ? id : 1;
}

// Takes fields off the front of a byte view, which must outlive it. Failure is sticky: a read past
// the end gives 0 or an empty string and clears ok() for good, so decoders can read several fields
// and test once.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}
  bool ok() const { return ok_; }
  bool done() const { return at_ == s_.size(); }
  std::uint64_t get(int bytes) {
    if (s_.size() - at_ < static_cast<std::size_t>(bytes)) {
      ok_ = false;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
      v |= std::uint64_t{static_cast<unsigned char>(s_[at_ + i])} << (8 * i);
    at_ += bytes;
    return v;
  }
  float f32() {
    auto u = static_cast<std::uint32_t>(get(4));
    float v;
    std::memcpy(&v, &u, sizeof v);
    return v;
  }
  double f64() {
    std::uint64_t u = get(8);
    double v;
    std::memcpy(&v, &u, sizeof v);
    return v;
  }
  std::string str() {
    std::uint64_t n = get(4);
    // The length comes from the file and may be anything up to 4,294,967,295, so it is held
    // against the bytes left before anything is copied. Subtracting cannot wrap, as at_ never
    // passes the end.
    if (!ok_ || s_.size() - at_ < n) {
      ok_ = false;
      return {};
    }
    std::string v(s_.substr(at_, n));
    at_ += n;
    return v;
  }
  // A count of items of at least `min_bytes` each: refused when the rest cannot hold them.
  std::uint64_t count(int bytes, std::size_t min_bytes) {
    // Stops a bad count from driving a long loop: a count of 1,000,000 items of 12 bytes with 120
    // bytes left is refused, since only 10 fit.
    std::uint64_t n = get(bytes);
    if (ok_ && n > (s_.size() - at_) / std::max<std::size_t>(min_bytes, 1)) ok_ = false;
    return ok_ ? n : 0;
  }

 private:
  std::string_view s_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

bool decode_header(Reader& r, JournalHeader& h) {
  h.version = r.str();
  h.seed = r.get(8);
  // A preference takes at least 8 bytes: 4 for the key's length and 4 for the value.
  std::uint64_t n = r.count(4, 8);
  for (std::uint64_t i = 0; i < n && r.ok(); ++i) {
    std::string key = r.str();
    // Negative values survive the trip: -1 is stored as 4,294,967,295 and the cast to 32 signed
    // bits turns it back into -1.
    int value = static_cast<std::int32_t>(r.get(4));
    h.preferences.emplace_back(std::move(key), value);
  }
  h.view_follows = r.get(1) != 0;
  // The payload must be used up exactly; bytes left over mean a different layout, and the record
  // counts as unreadable.
  return r.ok() && r.done();
}

bool decode_frame(Reader& r, JournalFrame& f) {
  f.real_dt = r.f64();
  f.horizontal = r.f32();
  f.vertical = r.f32();
  f.keys = static_cast<std::uint8_t>(r.get(1));
  // The smallest event is 9 bytes: kind 1, occurrence 4, and 4 for the length of an empty path.
  std::uint64_t n = r.count(2, 9);
  for (std::uint64_t i = 0; i < n && r.ok(); ++i) {
    JournalEvent e;
    auto kind = r.get(1);
    // Checked before the cast, as the kind decides which fields follow: a text or a slider value
    // for those two kinds, nothing more for the third.
    if (kind < 1 || kind > 3) return false;
    e.kind = static_cast<JournalEvent::Kind>(kind);
    e.occurrence = static_cast<std::uint32_t>(r.get(4));
    e.path = r.str();
    if (e.kind == JournalEvent::Kind::text) e.text = r.str();
    if (e.kind == JournalEvent::Kind::slider) e.value = r.f32();
    f.events.push_back(std::move(e));
  }
  return r.ok() && r.done();
}

bool decode_check(Reader& r, JournalCheck& c) {
  c.frames = r.get(8);
  c.hash = r.get(8);
  std::uint64_t parts = r.count(1, 8);
  for (std::uint64_t i = 0; i < parts && r.ok(); ++i) c.parts.push_back(r.get(8));
  c.with_objects = r.get(1) != 0;
  // An object is an index of 4 bytes and a hash of 8.
  std::uint64_t n = r.count(4, 12);
  for (std::uint64_t i = 0; i < n && r.ok(); ++i) {
    auto index = static_cast<std::uint32_t>(r.get(4));
    c.objects.emplace_back(index, r.get(8));
  }
  return r.ok() && r.done();
}

bool decode_mark(Reader& r, JournalMark& m) {
  m.frames = r.get(8);
  m.ended = r.get(1) != 0;
  m.reason = r.str();
  return r.ok() && r.done();
}

std::string call_error(const char* call, const fs::path& path) {
  // Copied first, because building the message may itself change errno.
  const int error = errno;
  return std::string(call) + " " + path.string() + ": " + std::strerror(error);
}

FileOps& or_posix(FileOps* ops) {
  return ops ? *ops : posix_file_ops();
}

// The whole of `file`, or its first `limit` bytes; false (with `error`) when it cannot be read.
bool read_file(FileOps& ops, const fs::path& file, std::string& bytes, std::string& error,
               std::uint64_t limit = UINT64_MAX) {
  int fd;
  do fd = ops.open(file.c_str(), O_RDONLY | O_CLOEXEC, 0);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = call_error("open", file);
    return false;
  }
  bytes.clear();
  char buf[1 << 16];
  while (bytes.size() < limit) {
    // With a limit of 70,000 the first read asks for 65,536 bytes and the next for at most 4,464.
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buf, limit - bytes.size()));
    const ssize_t n = ops.read(fd, buf, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The message is made before the close, which could overwrite errno.
      error = call_error("read", file);
      ops.close(fd);
      return false;
    }
    // A file that ends before `limit` is no error here; a caller that needs the full length must
    // compare sizes itself.
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ops.close(fd);
  return true;
}

// Whether `file` can be opened for reading.
bool file_exists(FileOps& ops, const fs::path& file) {
  int fd;
  do fd = ops.open(file.c_str(), O_RDONLY | O_CLOEXEC, 0);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  ops.close(fd);
  return true;
}

}  // namespace

std::string encode_header(const JournalHeader& h) {
  std::string p;
  put_str(p, h.version);
  put(p, h.seed, 8);
  put(p, h.preferences.size(), 4);
  for (const auto& [key, value] : h.preferences) {
    put_str(p, key);
    put(p, static_cast<std::uint32_t>(value), 4);
  }
  put(p, h.view_follows ? 1 : 0, 1);
  return framed(kHeader, p);
}

std::string encode_frame(const JournalFrame& f) {
  std::string p;
  put_f64(p, f.real_dt);
  put_f32(p, f.horizontal);
  put_f32(p, f.vertical);
  put(p, f.keys, 1);
  // The count has two bytes, so a frame holds at most 65,535 events.
  put(p, f.events.size(), 2);
  for (const JournalEvent& e : f.events) {
    put(p, static_cast<std::uint8_t>(e.kind), 1);
    put(p, e.occurrence, 4);
    put_str(p, e.path);
    if (e.kind == JournalEvent::Kind::text) put_str(p, e.text);
    if (e.kind == JournalEvent::Kind::slider) put_f32(p, e.value);
  }
  return framed(kFrame, p);
}

// The suffix joins the file name itself: part 2 of "a.journal" is "a.journal.part2", in the same
// directory.
fs::path journal_part(const fs::path& file, std::uint32_t n) {
  if (n == 0) return file;
  fs::path p = file;
  p += ".part" + std::to_string(n);
  return p;
}

JournalRead read_journal(const fs::path& file, FileOps* ops) {
  JournalRead out;
  std::error_code ec;
  // POSIX lets a directory be opened for reading and fails only at the read, so it is caught here
  // for a clearer message.
  if (fs::is_directory(file, ec)) {
    out.problem = file.string() + " is a directory, not a journal";
    return out;
  }
  FileOps& o = or_posix(ops);
  std::string bytes;
  if (!read_file(o, file, bytes, out.problem)) return out;
  JournalContents& c = out.contents;
  c.file_bytes = bytes.size();
  if (bytes.empty()) {
    out.problem = file.string() + " is empty";
    return out;
  }
  if (bytes.compare(0, kMagic.size(), kMagic) != 0) {
    out.problem = file.string() + " is not a crystalkeep journal";
    return out;
  }
  bool have_header = false;
  // Reads the records of one file from `at`; false when it ends in damage (c.damage says where).
  auto records = [&](std::size_t at, const fs::path& name) {
    while (at < bytes.size()) {
      std::string_view rest = std::string_view(bytes).substr(at);
      const std::string where = " at byte " + std::to_string(at) +
                                (name == file ? std::string() : " of " + name.string());
      // The smallest record is 9 bytes: length 4, type 1, checksum 4.
      if (rest.size() < 9) {
        c.damage = "a record cut short" + where;
        return false;
      }
      Reader len(rest.substr(0, 4));
      const std::uint64_t n = len.get(4);
      // A record needs 8 + n bytes: with 20 bytes left, a length of 13 asks for 21 and is refused.
      // This comes before the checksum, which lies n bytes further on.
      if (n == 0 || n > kMaxRecord || rest.size() < 8 + n) {
        c.damage = "a record cut short" + where;
        return false;
      }
      std::string_view body = rest.substr(4, n);
      Reader crc(rest.substr(4 + n, 4));
      if (crc.get(4) != crc32(body)) {
        c.damage = "a record whose checksum does not match" + where;
        return false;
      }
      Reader r(body.substr(1));
      bool good = false;
      const auto type = static_cast<std::uint8_t>(body[0]);
      // The first record must be the header. A second header later matches no branch below, and
      // like an unknown type it ends the reading as damage.
      if (!have_header) {
        good = type == kHeader && decode_header(r, c.header);
        have_header = good;
      } else if (type == kFrame) {
        JournalFrame f;
        good = decode_frame(r, f);
        if (good) c.frames.push_back(std::move(f));
      } else if (type == kCheck) {
        JournalCheck k;
        good = decode_check(r, k);
        if (good) c.checks.push_back(std::move(k));
      } else if (type == kMark) {
        JournalMark m;
        good = decode_mark(r, m);
        if (good) c.marks.push_back(std::move(m));
      } else if (type == kId && c.good_part == 0) {
        // The first file's id (a journal of one file gets its id when it is appended to).
        const std::uint64_t id = r.get(8);
        // An id is accepted once, as part 0 and not 0, since 0 stands for a journal without one.
        good = r.get(4) == 0 && r.ok() && r.done() && id != 0 && c.id == 0;
        if (good) c.id = id;
      }
      if (!good) {
        c.damage = "an unreadable record" + where;
        return false;
      }
      at += 8 + n;
      // Moves only past a record that was decoded, so it marks where a damaged file can be cut.
      c.good_bytes = at;
    }
    return true;
  };
  const bool whole = records(kMagic.size(), file);
  if (!have_header) {
    out.problem = file.string() + " has no readable header";
    return out;
  }
  // A readable header is enough for success. Damage further on leaves `ok` true and is told in
  // `damage`, so callers must look at both.
  out.ok = true;
  // The parts after it, while each is this journal's next one.
  for (std::uint32_t n = 1; whole && c.id != 0; ++n) {
    const fs::path part = journal_part(file, n);
    std::string error;
    if (!file_exists(o, part) || !read_file(o, part, bytes, error)) break;
    // Comparing the whole head checks the magic, the id, the part number and the checksum at once.
    // A leftover part of another journal fails here and ends the chain without counting as damage.
    const std::string head = std::string(kPartMagic) + encode_id(c.id, n);
    if (bytes.compare(0, head.size(), head) != 0) break;  // another journal's, or none
    c.parts = n + 1;
    c.good_part = n;
    // The head already counts as good, so damage in the part's first record still leaves a valid,
    // empty part after a cut.
    c.good_bytes = head.size();
    c.file_bytes = bytes.size();
    if (!records(head.size(), part)) break;
  }
  return out;
}

bool move_journal(const fs::path& from, const fs::path& to, std::string& error, FileOps* ops) {
  FileOps& o = or_posix(ops);
  std::uint32_t parts = 1;
  while (file_exists(o, journal_part(from, parts))) ++parts;
  // Last part first, so that a move cut short and done again ends whole.
  for (std::uint32_t left = parts; left > 0; --left) {
    const std::uint32_t n = left - 1;
    // With parts 0 to 2, a stop after moving part 2 leaves 0 and 1 under the old name; the next
    // call counts those two and moves them to join it.
    if (o.rename(journal_part(from, n).c_str(), journal_part(to, n).c_str()) != 0) {
      error = call_error("rename", journal_part(from, n));
      return false;
    }
  }
  return sync_directory(o, to.has_parent_path() ? to.parent_path() : fs::path("."), error);
}

fs::path set_journal_aside(const fs::path& file, std::string& error, FileOps* ops) {
  FileOps& o = or_posix(ops);
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::vector<std::string> names;
  if (o.list(dir.c_str(), names) != 0) {
    error = call_error("list", dir);
    return {};
  }
  const std::string base = file.filename().string() + ".damaged-" + utc_stamp();
  std::string name = base;
  // A name already taken gets "-2", then "-3" and so on, so an earlier damaged copy made in the
  // same stamp is not overwritten.
  for (int n = 2; std::find(names.begin(), names.end(), name) != names.end(); ++n)
    name = base + "-" + std::to_string(n);
  const fs::path to = dir / name;
  if (!move_journal(file, to, error, ops)) return {};
  return file.has_parent_path() ? to : fs::path(name);
}

bool cut_damaged_tail(const fs::path& file, std::uint64_t good_bytes, std::string& message,
                      std::string& error, FileOps* ops, std::uint32_t part) {
  FileOps& o = or_posix(ops);
  const fs::path damaged = journal_part(file, part);
  std::string bytes;
  // The good bytes are read into memory before any renaming, so a failed or short read leaves the
  // files as they were.
  if (!read_file(o, damaged, bytes, error, good_bytes)) return false;
  if (bytes.size() != good_bytes) {
    error = "read " + damaged.string() + ": the file is shorter than its good records";
    return false;
  }
  // The parts after the damaged one hold nothing that can be read after it: they go aside too,
  // from the last, so that the journal never reads as having a gap.
  std::uint32_t parts = part + 1;
  while (file_exists(o, journal_part(file, parts))) ++parts;
  // With damage in part 1 of parts 0 to 3, part 3 goes aside, then part 2. Part 1 follows below
  // and is written anew from its good bytes.
  for (std::uint32_t n = parts - 1; n > part; --n)
    if (set_journal_aside(journal_part(file, n), error, ops).empty()) return false;
  fs::path aside = set_journal_aside(damaged, error, ops);
  if (aside.empty()) return false;
  if (!replace_file(o, damaged, bytes, error)) return false;
  message = "the journal " + file.string() + " had a damaged end" +
            (part ? " (in " + damaged.filename().string() + ")" : std::string()) +
            "; the records before it are kept, " + "and the damaged file is kept as " +
            aside.string();
  return true;
}

namespace {
// Atomic because the writer thread reads it while another thread may set it. It guards no other
// data, so relaxed order is enough.
std::atomic<std::uint64_t> default_part_bytes{256u << 10};
}  // namespace

std::uint64_t default_journal_part_bytes() {
  return default_part_bytes.load(std::memory_order_relaxed);
}

void set_default_journal_part_bytes(std::uint64_t bytes) {
  // Zero restores the default of 262,144 bytes.
  default_part_bytes.store(bytes > 0 ? bytes : 256u << 10, std::memory_order_relaxed);
}

JournalWriter::~JournalWriter() {
  // Hands over what is still buffered; close() then lets the thread finish writing it before
  // joining.
  flush();
  close();
}

void JournalWriter::start_thread() {
  // close() leaves this true, and a thread started with it set would return as soon as it had
  // nothing to write.
  stopping_ = false;
  if (!synchronous) thread_ = std::thread([this] { write_loop(); });
}

// Appends `bytes` and syncs the file, or begins the next part with them once this one is full;
// an empty string, or what failed.
std::string JournalWriter::write_out(std::string_view bytes) {
  FileOps& o = or_posix(ops);
  std::string error;
  const std::uint64_t most = part_bytes ? part_bytes : default_journal_part_bytes();
  // A batch is never split between parts. With 200,000 bytes in the part and 70,000 to add,
  // 270,000 exceeds 262,144 and all 70,000 open the next part; a batch larger than the limit makes
  // one oversized part.
  if (part_size_ > 0 && part_size_ + bytes.size() > most) {
    std::string whole = std::string(kPartMagic) + encode_id(id_, part_ + 1);
    whole += bytes;
    int fd = -1;
    // The fields change only once the new part is written, so on failure the writer still refers
    // to the old file.
    if (!replace_file(o, journal_part(path_, part_ + 1), whole, error, &fd)) return error;
    o.close(fd_);
    fd_ = fd;
    ++part_;
    part_size_ = whole.size();
    return error;
  }
  if (write_all(o, fd_, bytes, path_, error) && o.fsync(fd_) != 0)
    error = call_error("fsync", journal_part(path_, part_));
  part_size_ += bytes.size();
  return error;
}

void JournalWriter::write_loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !handed_.empty(); });
    // Stops only when nothing is left to write, so bytes handed over before close() still reach
    // the file.
    if (handed_.empty() && stopping_) return;
    std::string bytes = std::move(handed_);
    // A moved-from string has no specified content, so it is emptied explicitly.
    handed_.clear();
    // Set under the lock: otherwise wait_written() would see an empty queue and return while these
    // bytes are still being written.
    writing_ = true;
    // The disk work runs unlocked, so flush() does not wait for it. Batches handed over meanwhile
    // pile up in handed_ and go out as one.
    lock.unlock();
    const std::string error = write_out(bytes);
    lock.lock();
    writing_ = false;
    // The first error is kept, being the cause of those after it or at least the earliest.
    if (!error.empty() && write_error_.empty()) write_error_ = error;
    written_.notify_all();
  }
}

void JournalWriter::wait_written() {
  std::unique_lock lock(mutex_);
  written_.wait(lock, [&] { return handed_.empty() && !writing_; });
}

void JournalWriter::close() {
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      // Set under the mutex so that the thread cannot miss the wake-up between testing its
      // condition and falling asleep.
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  // Closed after the join, since the thread uses the descriptor until it ends.
  if (fd_ >= 0) or_posix(ops).close(fd_);
  fd_ = -1;
  open_ = false;
}

void JournalWriter::fail(const std::string& what) {
  // A journal that has failed stays silent until create() or append_to() clears the flag, so the
  // report comes once.
  if (failed_) return;
  failed_ = true;
  std::string message = "crystalkeep: the journal stops: " + what;
  if (report)
    report(message);
  else
    std::cerr << message << "\n";
  close();
  buffer_.clear();
}

bool JournalWriter::create(const fs::path& file, const JournalHeader& header, std::string& error) {
  // Finishes the journal open before; its thread must be gone before the fields it uses are set
  // anew.
  close();
  failed_ = false;
  buffer_.clear();
  path_ = file;
  id_ = new_journal_id();
  part_ = 0;
  std::string bytes(kMagic);
  bytes += encode_header(header);
  bytes += encode_id(id_, 0);
  write_error_.clear();
  FileOps& o = or_posix(ops);
  int fd = -1;
  if (!replace_file(o, file, bytes, error, &fd)) return false;
  // The parts of the journal this one replaced: another id, never read as this one's; removed.
  for (std::uint32_t n = 1; file_exists(o, journal_part(file, n)); ++n)
    o.unlink(journal_part(file, n).c_str());
  fd_ = fd;
  part_size_ = bytes.size();
  open_ = true;
  start_thread();
  return true;
}

bool JournalWriter::append_to(const fs::path& file, std::string& error) {
  close();
  failed_ = false;
  buffer_.clear();
  path_ = file;
  write_error_.clear();
  JournalRead read = read_journal(file, ops);
  if (!read.ok || !read.contents.damage.empty()) {
    // Records appended after a damaged one could never be read back.
    error = read.ok ? file.string() + " ends in " + read.contents.damage + "; cut it first"
                    : read.problem;
    return false;
  }
  part_ = read.contents.parts - 1;
  const fs::path last = journal_part(file, part_);
  do fd_ = or_posix(ops).open(last.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC, 0);
  while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    error = call_error("open", last);
    return false;
  }
  // No damage was found, so the whole last file is good and its size is where appending continues.
  part_size_ = read.contents.file_bytes;
  id_ = read.contents.id;
  if (id_ == 0) {
    // A journal of one file, as older versions wrote: it gets its id before any part follows it.
    id_ = new_journal_id();
    const std::string id = encode_id(id_, 0);
    // Written directly, as the thread has not started yet. The id must be on disk before a second
    // part exists, because the reader looks for parts only when it has an id.
    if (!write_all(or_posix(ops), fd_, id, last, error) || or_posix(ops).fsync(fd_) != 0) {
      if (error.empty()) error = call_error("fsync", last);
      close();
      return false;
    }
    part_size_ += id.size();
  }
  open_ = true;
  start_thread();
  return true;
}

void JournalWriter::frame(const JournalFrame& f) {
  // Only memory is touched here; nothing reaches the file before flush(). Once the writer is
  // closed, frames are dropped.
  if (open_) buffer_ += encode_frame(f);
}

void JournalWriter::check(const JournalCheck& c) {
  if (!open_) return;
  std::string p;
  put(p, c.frames, 8);
  put(p, c.hash, 8);
  // One byte for the count, so at most 255 parts.
  put(p, c.parts.size(), 1);
  for (std::uint64_t v : c.parts) put(p, v, 8);
  put(p, c.with_objects ? 1 : 0, 1);
  put(p, c.objects.size(), 4);
  for (const auto& [index, hash] : c.objects) {
    put(p, index, 4);
    put(p, hash, 8);
  }
  buffer_ += framed(kCheck, p);
}

void JournalWriter::mark(const JournalMark& m) {
  if (!open_) return;
  std::string p;
  put(p, m.frames, 8);
  put(p, m.ended ? 1 : 0, 1);
  put_str(p, m.reason);
  buffer_ += framed(kMark, p);
}

bool JournalWriter::flush() {
  // With no journal open this is true unless a failure closed it, so a game that never started one
  // sees no error.
  if (!open_) return !failed_ && buffer_.empty();
  if (synchronous) {
    // No thread to hand the bytes to: they are written and synced here, in the frame.
    if (buffer_.empty()) return true;
    const std::string error = write_out(buffer_);
    buffer_.clear();
    if (!error.empty()) {
      fail(error);
      return false;
    }
    return true;
  }
  std::string error;
  {
    std::lock_guard lock(mutex_);
    // An error of the thread belongs to an earlier batch. Returning true therefore means the bytes
    // were handed over, not that they are on disk.
    error = write_error_;
    if (error.empty() && !buffer_.empty()) {
      handed_ += buffer_;
      buffer_.clear();
    }
  }
  if (!error.empty()) {
    // Called after the lock is released, because fail() goes through close(), which takes the same
    // mutex and joins the thread.
    fail(error);
    return false;
  }
  wake_.notify_one();
  return true;
}

}  // namespace ck::engine
