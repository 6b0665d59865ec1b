#include "engine/animation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/diagnostics.hpp"
#include "engine/numbers.hpp"

namespace ck::engine {

namespace {
// Clip time within this much of an event counts as reaching it: float frame times summed to an
// event's time may land a hair below it.
constexpr double kSlack = 1e-6;

// Ruling out zero lengths here lets the looping branches divide by the length unchecked.
bool loops(const AnimationClip& clip) {
  return clip.loop && clip.length > 0.0f;
}
}  // namespace

void Animator::add_clip(AnimationClip clip) {
  // By time, keeping the order of events at the same moment; in place, as a clip holds a few
  // events and std::stable_sort takes a buffer from the heap.
  for (std::size_t i = 1; i < clip.events.size(); ++i)
    for (std::size_t j = i; j > 0 && clip.events[j].time < clip.events[j - 1].time; --j)
      std::swap(clip.events[j], clip.events[j - 1]);
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name != clip.name) continue;
    if (current_ == static_cast<int>(i)) stop();
    clips_[i] = std::move(clip);
    return;
  }
  clips_.push_back(std::move(clip));
}

// The pointer holds only until the next add_clip(), which may move the table or overwrite the
// clip.
const AnimationClip* Animator::find_clip(std::string_view name) const {
  for (const AnimationClip& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

void Animator::unbind_method(std::string_view name) {
  std::erase_if(methods_, [&](const BoundMethod& m) { return m.name() == name; });
}

bool Animator::play(std::string_view state) {
  const AnimationClip* c = find_clip(state);
  if (!c) {
    diagnostic_log().write(engine::format("animator on \"{0}\": no state \"{1}\"",
                                          game_object().name, std::string(state)));
    return false;
  }
  current_ = static_cast<int>(c - clips_.data());
  elapsed_ = 0.0;
  fired_to_ = -kSlack;  // events at the very start fire on the first update
  finished_ = false;
  ++serial_;
  return true;
}

void Animator::stop() {
  current_ = -1;
  elapsed_ = 0.0;
  finished_ = false;
  ++serial_;
}

std::string_view Animator::current_state() const {
  return current_ >= 0 ? std::string_view(clips_[current_].name) : std::string_view();
}

float Animator::time() const {
  const AnimationClip* c = clip();
  if (!c) return 0.0f;
  // elapsed_ runs on over all loops: at 5 s a clip of length 2 gives 1 here and 2 in loop_count().
  if (loops(*c)) return static_cast<float>(std::fmod(elapsed_, static_cast<double>(c->length)));
  return static_cast<float>(std::min(elapsed_, static_cast<double>(std::max(c->length, 0.0f))));
}

float Animator::normalized_time() const {
  const AnimationClip* c = clip();
  if (!c) return 0.0f;
  if (c->length <= 0.0f) return finished_ ? 1.0f : 0.0f;
  return time() / c->length;
}

std::uint64_t Animator::loop_count() const {
  const AnimationClip* c = clip();
  if (!c || !loops(*c)) return 0;
  return static_cast<std::uint64_t>(elapsed_ / static_cast<double>(c->length));
}

void Animator::update(float dt) {
  const AnimationClip* c = clip();
  // The negated comparisons also turn away a NaN speed or step.
  if (!c || finished_ || !(speed > 0.0f) || !(dt > 0.0f)) return;
  double length = std::max(static_cast<double>(c->length), 0.0);
  double next = elapsed_ + static_cast<double>(dt) * static_cast<double>(speed);
  bool ends = !loops(*c) && next + kSlack >= length;
  if (ends) next = length;
  elapsed_ = next;

  std::uint64_t serial = serial_;
  // The slack is stored in fired_to_ too, so an event caught just ahead of the clock does not fire
  // again next time.
  fire_events(next + kSlack);
  // If a method changed the state, the end reached here belongs to the old one and must not start
  // its follower.
  if (serial_ != serial || !alive() || !ends) return;
  finished_ = true;
  std::string follow = clips_[current_].next_state;
  if (!follow.empty()) play(follow);
}

// Fires the events of the current clip in (fired_to_, upto], loop by loop.
void Animator::fire_events(double upto) {
  const int index = current_;
  const std::uint64_t serial = serial_;
  const AnimationClip& first = clips_[index];
  if (first.events.empty()) {
    fired_to_ = upto;
    return;
  }
  const bool looping = loops(first);
  const double length = std::max(static_cast<double>(first.length), 0.0);
  // Stays fixed while fired_to_ moves, so several events at the same time all fire.
  double from = fired_to_;
  bool from_included = false;
  double k_first = looping ? std::floor(std::max(from, 0.0) / length) : 0.0;
  double k_last = looping ? std::floor(upto / length) : 0.0;
  // With length 1, from 0 and upto 20.5, loops 0 to 20 make 21, so k_first becomes 13. The start
  // is then included, or an event at time 0 of loop 13 would be lost.
  if (k_last - k_first + 1.0 > kMaxLoopsPerUpdate) {
    k_first = k_last - (kMaxLoopsPerUpdate - 1);
    from = k_first * length;
    from_included = true;
  }
  for (double k = k_first; k <= k_last; k += 1.0) {
    // By index and through the table: a called method may add clips.
    for (std::size_t i = 0; i < clips_[index].events.size(); ++i) {
      const AnimationEvent& e = clips_[index].events[i];
      if (e.time > length + kSlack) break;  // past the end: never reached
      double at = k * length + std::clamp(static_cast<double>(e.time), 0.0, length);
      if (at > upto) break;
      if (at < from || (at == from && !from_included)) continue;
      fired_to_ = at;
      AnimationEvent event = e;  // the clip may be replaced by the call
      call(clips_[index], event);
      if (serial_ != serial || !alive()) return;
    }
  }
  fired_to_ = upto;
}

void Animator::call(const AnimationClip& clip, const AnimationEvent& event) {
  for (const BoundMethod& m : methods_) {
    if (m.name() != event.method) continue;
    BoundMethod bound = m;  // the call may rebind
    // On success clip is not read again, since the method may have moved the table it refers to.
    if (bound.call()) return;
    diagnostic_log().write(engine::format(
        "animator on \"{0}\": event \"{1}\" of \"{2}\" at {3} s: its component is gone",
        game_object().name, event.method, clip.name, event.time));
    return;
  }
  diagnostic_log().write(
      engine::format("animator on \"{0}\": event \"{1}\" of \"{2}\" at {3} s names no bound method",
                     game_object().name, event.method, clip.name, event.time));
}

}  // namespace ck::engine
