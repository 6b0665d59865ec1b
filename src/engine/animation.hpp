// Animation states with timed events that call named methods of the object's components.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/method_binding.hpp"
#include "engine/scene.hpp"

namespace ck::engine {

struct AnimationEvent {
  float time = 0.0f;   // seconds from the start of the clip
  std::string method;  // the name bound with Animator::bind_method
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds; a clip of length 0 or less never loops
  bool loop = false;
  std::vector<AnimationEvent> events;
  // Played when a clip that does not loop reaches its end; empty: it stays on its last moment.
  std::string next_state;
};

// Plays one clip at a time, on the scene's scaled time times `speed` (0 or less: paused). Each
// update fires the events whose time it passes or reaches, in time order, again on every loop;
// an update that spans many loops fires the events of its last kMaxLoopsPerUpdate loops only.
// An event whose method is not bound, or whose component is gone, is skipped with a line in the
// diagnostic log. A method that changes the state or destroys the animator ends the update.
class Animator : public Component {
 public:
  static constexpr int kMaxLoopsPerUpdate = 8;
  float speed = 1.0f;

  // Adds a clip, or replaces the one of the same name (which stops it if it is playing).
  void add_clip(AnimationClip clip);
  const AnimationClip* find_clip(std::string_view name) const;

  // Binds `name` to a method of a component (of this object, as a rule); binding a name again
  // replaces it.
  template <class T, class U>
  void bind_method(std::string name, T& component, void (U::*method)()) {
    unbind_method(name);
    methods_.emplace_back(component, method, name);
  }
  void unbind_method(std::string_view name);

  // Plays the state from its start, even if it is the current one. An unknown state is logged
  // and refused, the current one going on.
  bool play(std::string_view state);
  void stop();

  // The current state's name; empty when none.
  std::string_view current_state() const;
  // A state is set and has not reached the end of a clip that does not loop.
  bool is_playing() const { return current_ >= 0 && !finished_; }
  // Seconds into the current loop of the clip, and the same as a fraction of its length.
  float time() const;
  float normalized_time() const;
  // Whole loops completed since the state began (0 for clips that do not loop).
  std::uint64_t loop_count() const;

  void update(float dt);

 private:
  const AnimationClip* clip() const { return current_ >= 0 ? &clips_[current_] : nullptr; }
  void fire_events(double upto);
  void call(const AnimationClip& clip, const AnimationEvent& event);

  std::vector<AnimationClip> clips_;
  std::vector<BoundMethod> methods_;
  int current_ = -1;
  double elapsed_ = 0.0;   // clip seconds since the state began, over all loops
  double fired_to_ = 0.0;  // events up to this clip time (exclusive of later ones) have fired
  bool finished_ = false;
  std::uint64_t serial_ = 0;  // moves on every play and stop
};

}  // namespace ck::engine
