// The scene: objects, components with their hooks, templates, the frame with its fixed steps,
// timed routines, delayed calls, destruction and hiding.
//
// Components are plain classes derived from `Component`. The scene finds their hooks at compile
// time; none of them is virtual and all are optional:
//
//   void awake();                      creation: once, when the object is created active or is
//                                      first activated; inside the creating call, after the
//                                      whole template is built, parents before children, so the
//                                      creator may overwrite values afterwards
//   void on_enable(); void on_disable();   the object (or the component) is shown / hidden
//   void start();                      once, before the component's first fixed or frame hook
//   void update(float dt);             every frame, with the scaled elapsed time (0 when paused)
//   void fixed_update(float step);     every fixed step (0.02 s of scaled time)
//   void on_trigger_enter(ObjectRef other);   contact handling, once per pair of areas;
//   void on_trigger_stay(ObjectRef other);    `other` may already be dead in an exit (compare
//   void on_trigger_exit(ObjectRef other);    it, never use it)
//   void on_destroy();                 the component or its object is destroyed
//
// The order within a phase is a property of the code, never of the recipe. A component type
// with a start, per-frame or fixed-step hook declares its place with
// `static constexpr int execution_order = N;` (the game's places are listed in
// common/execution_order.hpp); a type that declares none takes kDefaultExecutionOrder, and a
// type without those hooks may not declare one, since no phase runs it. Pending starts, fixed hooks
// and per-frame hooks run type by type in the order of their places, types with equal places by
// their compile-time type names, then component by component in creation order (starts in the order
// the components were woken: creation order, a template's parents first). Contact hooks run per
// event, on the object's components in the order its builder added them. Nothing is freed inside a
// hook: destruction marks at once (handles test dead from that moment) and memory is released at
// the end of the frame.
#pragma once

#include <array>
#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/numbers.hpp"
#include "engine/routine.hpp"
#include "engine/small_list.hpp"

namespace ck::engine {

// The place of a component type that declares none (engine components, test components): before
// every place the game declares.
inline constexpr int kDefaultExecutionOrder = 0;

namespace detail {
// The type's name as the compiler spells it ("ck::Crystal"): a tie-break that depends only on the
// code.
template <class T>
constexpr std::string_view type_name() {
  std::string_view f = __PRETTY_FUNCTION__;  // "... [with T = ck::Crystal; ...]" or "[T = ...]"
  std::size_t begin = f.find("T = ") + 4;
  std::size_t end = f.find(';', begin);
  if (end == std::string_view::npos) end = f.rfind(']');
  return f.substr(begin, end - begin);
}
}  // namespace detail

namespace detail {
std::uint32_t next_component_type_id();
// A small number for each component type, the same in every scene: the scene's table from types
// to their slots is indexed by it.
template <class T>
std::uint32_t component_type_id() {
  static const std::uint32_t id = next_component_type_id();
  return id;
}
}  // namespace detail

template <class T>
concept DeclaresExecutionOrder = requires {
  { T::execution_order } -> std::convertible_to<int>;
};
// Whether the phases run anything of T: a start, a per-frame or a fixed-step hook. Only such a
// type has a place to declare.
template <class T>
concept HasPhaseHooks = requires(T& t) {
  t.start();
}
|| requires(T& t, float dt) {
  t.update(dt);
}
|| requires(T& t, float dt) {
  t.fixed_update(dt);
};
template <class T>
constexpr int execution_order_of() {
  if constexpr (DeclaresExecutionOrder<T>)
    return T::execution_order;
  else
    return kDefaultExecutionOrder;
}

class ContactWorld;
class NavMesh;
class NavAgents;
class Input;
class Preferences;
class Records;
class InputTap;

// Base of every component. Holds the engine's bookkeeping; game components add public fields.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& game_object() const { return *owner_; }
  Scene& scene() const { return *scene_; }
  ObjectRef object_ref() const;
  template <class T>
  T* get_component() const;

  // False once the component or its object has been destroyed.
  bool alive() const { return !destroyed_; }
  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // Enabled, not destroyed, and its object active in the hierarchy.
  bool is_active_and_enabled() const;

 protected:
  ~Component() = default;  // destroyed only by the scene, through its own type

 private:
  friend class Scene;
  friend class GameObject;
  template <class T>
  friend Ref<T> ref_of(T& component);

  GameObject* owner_ = nullptr;
  Scene* scene_ = nullptr;
  std::uint32_t table_index_ = 0;
  std::uint32_t generation_ = 0;
  std::uint32_t type_slot_ = 0;
  std::uint32_t member_index_ = 0;   // its place in its type's member list
  std::uint32_t routine_count_ = 0;  // live routines it owns
  std::uint32_t invoke_count_ = 0;   // delayed calls it has waiting
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
};

// A weak handle to a live component.
template <class T>
Ref<T> ref_of(T& component) {
  return Ref<T>(component.scene_, component.table_index_, component.generation_);
}

// Relative to the parent: a child's position turns with its parent's rotation and flips with its
// mirror, and its rotation and mirror add to the parent's (see Pose in pose.hpp). Scale is the
// object's own and sizes only its drawing, never its children or its trigger areas.
struct Transform {
  Vec3 position;          // relative to the parent
  float rotation = 0.0f;  // degrees about the depth axis, counterclockwise
  bool mirrored = false;  // mirrored about the vertical axis (a sprite looking left)
  Vec2 scale{1.0f, 1.0f};
};

// A scene object. Its transform is relative to its parent.
//
// What the loops of every step read (the activity, the transform, the parent, the handle) comes
// first and fills one cache line of its own; the names, children and components follow.
class alignas(64) GameObject {
 private:
  Scene* scene_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
  std::uint32_t parent_index_ = 0;
  std::uint32_t parent_generation_ = 0;  // 0: no parent

 public:
  Transform transform;
  int layer = 0;

 private:
  std::uint32_t stay_hooks_ = 0;  // components added with a stay hook (never lowered)
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool destroyed_ = false;

 public:
  std::string name;
  std::string tag;  // "Player", "Enemy", "Tower" or empty

  Scene& scene() const { return *scene_; }
  ObjectRef ref() const { return ObjectRef(scene_, index_, generation_); }
  bool destroyed() const { return destroyed_; }

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  // Shows or hides the object and its children. Hiding stops their hooks and routines and
  // reports their contact exits; showing runs pending creation hooks and lets areas enter again.
  void set_active(bool active);

  ObjectRef parent() const {
    return parent_generation_ ? ObjectRef(scene_, parent_index_, parent_generation_) : ObjectRef{};
  }
  std::span<const ObjectRef> children() const { return children_; }
  // Places the object under `parent` (none: the scene root). With keep_world_position the object
  // stays where it is; otherwise its local position is kept and becomes relative to the parent.
  void set_parent(ObjectRef parent, bool keep_world_position = true);

  Vec3 world_position() const {
    return parent_generation_ ? world_position_under_parent() : transform.position;
  }
  Vec2 position2() const { return world_position().xy(); }
  void set_world_position(Vec3 p);
  void set_world_position(Vec2 p) { set_world_position(Vec3{p.x, p.y, world_position().z}); }

  template <class T>
  T& add_component();
  // The first live component of type T on this object.
  template <class T>
  T* get_component() const;
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const;
  template <class T>
  T* get_component_in_parent() const;
  std::span<Component* const> components() const { return components_; }
  // Whether a component with a contact stay hook was ever added: its areas' pairs are reported
  // each step they last only then (a crowd at the crystal holds thousands of lasting pairs).
  bool wants_trigger_stays() const { return stay_hooks_ != 0; }

  // The first child (any depth) with this name, or null.
  GameObject* find_child(std::string_view child_name) const;

 private:
  friend class Scene;
  // The parent, or null when there is none (or it is gone).
  GameObject* parent_object() const;
  void set_parent_ref(ObjectRef parent) {
    parent_index_ = parent.index();
    parent_generation_ = parent.scene() ? parent.generation() : 0;
  }
  Vec3 world_position_under_parent() const;

  std::vector<ObjectRef> children_;
  std::vector<Component*> components_;
  static constexpr std::size_t kComponentsReserved = 8;
  // Each component's type slot, beside components_: a look-up by type reads one small array, not
  // every component.
  SmallList<std::uint32_t, 16> component_slots_;  // in place for an object's first 16
};

// A recipe that builds an object tree with its authored values. `build` receives the new root
// (already placed) and adds components and children; references it keeps to parts of the tree
// point into the new copy.
struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
  Vec3 position;       // the position stored in the template
  bool active = true;  // whether the root starts active
};

// Builds a whole scene.
using SceneRecipe = std::function<void(Scene&)>;

class Scene {
 public:
  static constexpr double kFixedStep = 0.02;      // seconds of scaled time per fixed step
  static constexpr double kMaxFrameTime = 0.333;  // a slow frame cannot snowball past this
  static constexpr int kMaxStepsPerFrame = 64;

  explicit Scene(std::uint64_t seed = 1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // ---- objects -----------------------------------------------------------------------------
  // `position` is relative to `parent` (the world when there is none).
  ObjectRef create(std::string_view name, Vec3 position = {}, ObjectRef parent = {});
  ObjectRef instantiate(const Template& tpl, Vec3 position, ObjectRef parent = {});
  ObjectRef instantiate(const Template& tpl) { return instantiate(tpl, tpl.position); }
  // Destroys the object and its children now (delay 0) or after `delay` seconds of scaled time.
  void destroy(ObjectRef object, double delay = 0.0);
  void destroy(Component& component);

  // The first live object with this name in slot order; slots depend on the order things were
  // created and freed, so look up names that are unique.
  GameObject* find(std::string_view name) const;
  GameObject* find_with_tag(std::string_view tag) const;
  // Every live object with this name, in slot order.
  std::vector<GameObject*> find_all(std::string_view name) const;
  std::vector<ObjectRef> find_all_with_tag(std::string_view tag) const;
  template <class T>
  T* find_component() const;
  std::size_t object_count() const { return live_objects_; }
  // Makes room for `objects` live objects, so that a scene growing to that many allocates
  // nothing on the way: object slots with room for a name, components and children, every
  // component type's pool and list in proportion to its share of the objects now, the trigger
  // areas' pairs and the navigation agents likewise; and each live component with a
  // `reserve_room(std::size_t objects)` method makes room in its own lists (what is in its range,
  // say). Changes nothing that the scene does.
  void reserve(std::size_t objects);
  // Calls f(T&) for every live, enabled component of type T whose object is shown, in creation
  // order.
  template <class T, class F>
  void each(F&& f);

  // ---- the frame ---------------------------------------------------------------------------
  // Runs one frame of `real_dt` seconds of real time.
  void frame(double real_dt);
  float time_scale = 1.0f;
  double time() const { return time_; }  // scaled seconds since the scene began
  double unscaled_time() const { return unscaled_time_; }
  std::uint64_t frame_count() const { return frame_count_; }
  std::uint64_t step_count() const { return step_count_; }
  float delta_time() const { return delta_time_; }  // the current frame's scaled elapsed time

  // ---- timed routines and delayed calls ----------------------------------------------------
  // The scheduler keeps its own copy of each name, so a name built at run time may be freed or
  // changed after the call. Names are interned for the scene's life (until the next load): a
  // known name costs a lookup and no allocation.
  // Starts `routine` for `owner` under `name`; it runs at once up to its first wait.
  void start_routine(Component& owner, std::string_view name, Routine routine);
  void stop_routine(Component& owner, std::string_view name);
  void stop_all_routines(Component& owner);
  bool routine_running(const Component& owner, std::string_view name) const;
  // Calls `fn` after `delay` seconds of scaled time, unless `owner` is destroyed first.
  void invoke(Component& owner, std::string_view name, double delay, std::function<void()> fn);
  void cancel_invoke(Component& owner, std::string_view name);
  bool invoking(const Component& owner, std::string_view name) const;

  // ---- reload --------------------------------------------------------------------------------
  // Builds the scene from `recipe` now, and remembers it for reloads.
  void load(SceneRecipe recipe);
  // Rebuilds the scene from its recipe at the end of the current frame.
  void request_reload() { reload_requested_ = true; }
  std::uint32_t load_count() const { return load_count_; }

  // ---- shared engine services --------------------------------------------------------------
  // Data records: owned by the scene object but not by its contents, so they keep their values
  // across reloads.
  Records& records() { return *records_; }
  // The preferences store. A new scene has one that keeps values in memory only; the game gives
  // it the player's store.
  Preferences& preferences() { return *preferences_; }
  void set_preferences(std::unique_ptr<Preferences> store);
  // Asks the application to quit after the current frame.
  void request_quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  Random& random() { return random_; }
  ContactWorld& contacts() { return *contacts_; }
  Input& input() { return *input_; }
  NavMesh& nav_mesh() { return *nav_mesh_; }
  NavAgents& nav_agents();
  // Replaces the navigation mesh; agents are rebuilt on the new one.
  void set_nav_mesh(std::unique_ptr<NavMesh> mesh);

  // The component types the scene has met, in the order the phases run them.
  struct PhaseType {
    std::string_view name;  // as the compiler spells it, "ck::Crystal"
    int order = kDefaultExecutionOrder;
    bool declared = false;  // whether the type declares its place
    bool phased = false;    // whether it has a start, per-frame or fixed-step hook
  };
  std::vector<PhaseType> types_in_phase_order() const;

  // A hash of the simulated world, for determinism checks: the random generator, the step count
  // and the clock, and every object outside the interface (its activity, position and turn).
  // The interface (a canvas and what is under it, texts drawn in the world) does not count, nor
  // does any name: objects count by their own state, not by their slots or names, so the hash
  // depends neither on the order in which they were created nor on what they are called.
  std::uint64_t state_hash() const;
  // The objects state_hash counts, each with its own part of it: f(slot index, object, hash).
  void each_simulated_object(
      const std::function<void(std::uint32_t, const GameObject&, std::uint64_t)>& f) const;

  // ---- the input journal ---------------------------------------------------------------------
  // A tap sees what the player (or the autopilot) hands the scene: the clicks, texts and slider
  // values set between frames, and each frame's inputs as the frame begins. Null: none.
  void set_input_tap(InputTap* tap) { input_tap_ = tap; }
  InputTap* input_tap() const { return input_tap_; }
  // True while a frame runs: what the game's own hooks do then is not input.
  bool in_frame() const { return in_frame_; }

  // ---- engine internals used by handles and components ---------------------------------------
  bool object_alive(std::uint32_t index, std::uint32_t generation) const {
    return generation != 0 && index < object_generations_.size() &&
           object_generations_[index] == generation;
  }
  GameObject* object_at(std::uint32_t index) { return &objects_[index]; }
  bool component_alive(std::uint32_t index, std::uint32_t generation) const {
    return generation != 0 && index < component_table_.size() &&
           component_table_[index].generation == generation;
  }
  Component* component_at(std::uint32_t index) const { return component_table_[index].ptr; }

 private:
  friend class GameObject;
  friend class Component;
  friend struct WaitSeconds;

  struct Hooks {
    // The two the phases call for every type, every pass, first.
    void (*update)(Component*, float) = nullptr;
    void (*fixed_update)(Component*, float) = nullptr;
    void (*awake)(Component*) = nullptr;
    void (*start)(Component*) = nullptr;
    void (*on_enable)(Component*) = nullptr;
    void (*on_disable)(Component*) = nullptr;
    void (*on_destroy)(Component*) = nullptr;
    void (*trigger_enter)(Component*, ObjectRef) = nullptr;
    void (*trigger_stay)(Component*, ObjectRef) = nullptr;
    void (*trigger_exit)(Component*, ObjectRef) = nullptr;
    void (*release)(Component*) = nullptr;  // runs the destructor, if it is not trivial
    void (*reserve)(Component*, std::size_t) = nullptr;
  };

  // Fixed-size blocks for one component type; freed blocks are reused.
  struct Pool {
    std::size_t block_size = 0;
    std::size_t block_align = 0;
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::vector<void*> free_blocks;
    std::size_t held = 0;  // blocks in all chunks
    void* allocate() {
      if (free_blocks.empty()) refill();
      void* p = free_blocks.back();
      free_blocks.pop_back();
      return p;
    }
    void refill();
    void reserve(std::size_t blocks) {
      while (held < blocks) refill();
    }
    void release(void* p) { free_blocks.push_back(p); }
  };

  // What the phases read of every type at every pass (its members, their bytes, the hook to
  // call) comes first, in one cache line.
  struct alignas(64) TypeSlot {
    // In creation order. A freed component leaves a null hole, so that freeing touches only
    // what goes; the list closes up once holes are half of it.
    std::vector<Component*> members;
    // Beside members, one byte each: 0 when that component is surely not running (destroyed,
    // disabled or its object hidden), so that the loops pass over it without reading it. A 1
    // only means "look": the loops still test the component itself.
    std::vector<std::uint8_t> shown;
    Hooks hooks;
    const void* type_key = nullptr;
    std::string_view type_name;
    int order = kDefaultExecutionOrder;
    bool declared = false;
    bool phased = false;
    std::uint32_t rank = 0;  // position in phase_order_
    Pool pool;
    std::size_t holes = 0;
    std::vector<Component*> pending_start;  // woken, not started yet
    bool has_dead = false;
  };

  struct ComponentEntry {
    Component* ptr = nullptr;
    std::uint32_t generation = 0;
  };

  struct Timed {
    std::uint64_t sequence = 0;
    double due = 0.0;
    Component* owner = nullptr;
    std::uint32_t owner_index = 0;
    std::uint32_t owner_generation = 0;
    std::uint32_t name = kNoName;  // interned
    Routine::Handle routine;       // a waiting routine, or
    std::function<void()> call;    // a delayed call, or
    bool destroys = false;         // destroying its owner object (no closure to allocate)
    bool done = true;              // ran, cancelled, or a free entry
    bool queued = false;           // in the queue (not yet taken into a pass)
  };
  // What the queue orders by: the due time, then the order of scheduling.
  struct Due {
    double due = 0.0;
    std::uint64_t sequence = 0;
    std::uint32_t entry = 0;  // index into timed_
  };
  // The top of the heap is the entry that comes due first (the earliest scheduled on a tie).
  struct DueLater {
    bool operator()(const Due& a, const Due& b) const {
      return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
  };

  template <class T>
  static const void* key_of() {
    static const char key = 0;
    return &key;
  }
  template <class T>
  static Hooks make_hooks();
  static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
  template <class T>
  std::uint32_t slot_for() {
    const std::uint32_t id = detail::component_type_id<T>();
    if (id < slot_of_type_.size() && slot_of_type_[id] != kNoSlot) return slot_of_type_[id];
    return add_slot<T>(id);
  }
  // The slot of a type met before, or null.
  template <class T>
  TypeSlot* known_slot() const {
    const std::uint32_t id = detail::component_type_id<T>();
    if (id >= slot_of_type_.size() || slot_of_type_[id] == kNoSlot) return nullptr;
    return slots_[slot_of_type_[id]].get();
  }
  template <class T>
  std::uint32_t add_slot(std::uint32_t type_id);
  // Files a component just built in `slot`'s memory under `owner`, and wakes it unless a
  // template is being built.
  void adopt(Component* c, GameObject& owner, std::uint32_t slot);

  static bool runs_before(const TypeSlot& a, const TypeSlot& b) {
    return a.order != b.order ? a.order < b.order : a.type_name < b.type_name;
  }
  const std::vector<std::uint32_t>& phase_order();
  void awaken(Component* c);
  // Brings the component's byte in its slot's `shown` up to date.
  void note_shown(const Component* c) {
    slots_[c->type_slot_]->shown[c->member_index_] =
        !c->destroyed_ && c->enabled_ && c->owner_->active_in_hierarchy_;
  }
  void run_pending_starts();
  void fixed_step();
  void contact_step();
  void run_timed();
  void free_destroyed();
  void clear_all();

  void activate_subtree(GameObject& root);
  void deactivate_subtree(GameObject& root);
  void mark_destroyed(GameObject& object);
  void mark_component_destroyed(Component* c);
  void cancel_timed_of(Component* c, bool routines_only);
  // Files a new entry in the queue; it gets the next sequence number.
  void push_timed(Timed&& t);
  // Marks an entry done; the queue drops it when it comes up or when done entries pile up.
  void retire_timed(Timed& t);
  void release_timed(std::uint32_t entry);
  void schedule_routine(Routine::Handle h, Component* owner, std::uint32_t name);
  static constexpr std::uint32_t kNoName = 0xFFFFFFFFu;
  std::uint32_t intern(std::string_view name);
  // The id of a name already interned, or kNoName: nothing is scheduled under a name never seen.
  std::uint32_t known_name(std::string_view name) const;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  void dispatch_trigger(std::uint64_t owner_key, std::uint64_t other_key, int kind);

  // Objects live in chunks of fixed size: their addresses never move, and neighbours in the
  // table are neighbours in memory.
  class ObjectStore {
   public:
    static constexpr std::uint32_t kChunkBits = 8;
    static constexpr std::uint32_t kChunk = 1u << kChunkBits;
    std::uint32_t size() const { return size_; }
    GameObject& operator[](std::uint32_t i) { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }
    const GameObject& operator[](std::uint32_t i) const {
      return chunks_[i >> kChunkBits][i & (kChunk - 1)];
    }
    void grow() {
      if (size_ == capacity()) chunks_.push_back(std::make_unique<GameObject[]>(kChunk));
      ++size_;
    }
    std::uint32_t capacity() const { return std::uint32_t(chunks_.size()) * kChunk; }
    // Chunks enough for `n` objects.
    void reserve(std::uint32_t n) {
      while (capacity() < n) chunks_.push_back(std::make_unique<GameObject[]>(kChunk));
    }

   private:
    std::vector<std::unique_ptr<GameObject[]>> chunks_;
    std::uint32_t size_ = 0;
  };

  Random random_;
  ObjectStore objects_;
  std::uint32_t prepared_objects_ = 0;  // slots below this have their room (reserve())
  std::vector<std::uint32_t> object_generations_;
  std::vector<std::uint32_t> free_objects_;
  std::size_t live_objects_ = 0;
  std::vector<ComponentEntry> component_table_;
  std::vector<std::uint32_t> free_components_;
  std::vector<std::unique_ptr<TypeSlot>> slots_;  // in the order the scene first met each type
  std::vector<std::uint32_t> slot_of_type_;       // by component_type_id, kNoSlot if unmet
  // The slots sorted by place: what the phases iterate. Rebuilt only when a new type appears,
  // before the next pass (a type met during a pass has no started component yet).
  std::vector<std::uint32_t> phase_order_;
  // The slots in phase_order_ with a per-frame hook, and those with a fixed-step hook: a phase
  // visits only the types it runs.
  std::vector<TypeSlot*> update_slots_;
  std::vector<TypeSlot*> fixed_slots_;
  bool phase_order_stale_ = false;
  std::size_t starts_woken_ = 0;  // since the current pass of pending starts began
  // Something was woken, shown or enabled since the last pass of pending starts began.
  bool starts_ready_ = false;
  std::vector<Component*> pending_awake_;
  std::vector<GameObject*> destroyed_objects_;
  std::vector<Component*> destroyed_components_;
  // Routines and delayed calls: the entries, reused through free_timed_, queued by due time so
  // that a frame touches only what is due. Most waits are filed in due order (bullets that all
  // live a second): those queue in a plain line, fifo_ from fifo_head_ on; the others in a
  // binary heap.
  std::vector<Timed> timed_;
  std::vector<std::uint32_t> free_timed_;
  std::vector<Due> fifo_;
  std::size_t fifo_head_ = 0;
  std::vector<Due> due_heap_;
  std::vector<Due> due_now_;        // the pass's batch, in scheduling order
  std::size_t retired_queued_ = 0;  // done entries still queued
  std::uint64_t next_sequence_ = 1;
  Routine::Handle running_routine_;
  Component* running_owner_ = nullptr;
  std::uint32_t running_name_ = kNoName;
  std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>> names_;
  // find()'s answers by name, checked at each use.
  struct FoundAt {
    std::uint32_t index;
    std::uint32_t generation;
  };
  mutable std::unordered_map<std::string, FoundAt, NameHash, std::equal_to<>> found_;
  mutable std::uint32_t found_below_ = 0;  // above the slot of every answer in found_
  // find()'s latest answers by the address of the name asked for, valid while found_epoch_ (raised
  // at every change of found_) stands.
  struct RecentFind {
    const char* text = nullptr;
    std::size_t size = 0;
    std::uint64_t epoch = 0;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
  };
  mutable std::array<RecentFind, 64> recent_finds_{};
  mutable std::uint64_t found_epoch_ = 1;
  bool stop_running_routine_ = false;
  int build_depth_ = 0;

  double time_ = 0.0;
  double unscaled_time_ = 0.0;
  double accumulator_ = 0.0;
  float delta_time_ = 0.0f;
  std::uint64_t frame_count_ = 0;
  std::uint64_t step_count_ = 0;

  SceneRecipe recipe_;
  bool reload_requested_ = false;
  std::uint32_t load_count_ = 0;

  bool quit_requested_ = false;
  InputTap* input_tap_ = nullptr;
  bool in_frame_ = false;
  std::unique_ptr<Records> records_;
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<ContactWorld> contacts_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<NavMesh> nav_mesh_;
  std::unique_ptr<NavAgents> nav_agents_;
};

// Registers a manager's static `instance`. A second copy destroys its own component and returns
// false; the first stays.
template <class T>
bool claim_instance(T*& instance, T* self) {
  if (instance && instance != self && instance->alive()) {
    self->scene().destroy(*self);
    return false;
  }
  instance = self;
  return true;
}
// Clears `instance` when its component goes.
template <class T>
void release_instance(T*& instance, T* self) {
  if (instance == self) instance = nullptr;
}

// ---- inline and template definitions -----------------------------------------------------------

inline bool ObjectRef::alive() const {
  return scene_ && scene_->object_alive(index_, generation_);
}
inline GameObject* ObjectRef::get() const {
  if (!alive()) detail::dead_handle("object");
  return scene_->object_at(index_);
}
inline GameObject* ObjectRef::try_get() const {
  return alive() ? scene_->object_at(index_) : nullptr;
}
inline GameObject* GameObject::parent_object() const {
  return parent_generation_ && scene_->object_alive(parent_index_, parent_generation_)
             ? scene_->object_at(parent_index_)
             : nullptr;
}

template <class T>
bool Ref<T>::alive() const {
  return scene_ && scene_->component_alive(index_, generation_);
}
template <class T>
T* Ref<T>::get() const {
  if (!alive()) detail::dead_handle("component");
  return static_cast<T*>(scene_->component_at(index_));
}
template <class T>
T* Ref<T>::try_get() const {
  return alive() ? static_cast<T*>(scene_->component_at(index_)) : nullptr;
}

inline ObjectRef Component::object_ref() const {
  return owner_->ref();
}
inline bool Component::is_active_and_enabled() const {
  return !destroyed_ && enabled_ && owner_->active_in_hierarchy();
}
template <class T>
T* Component::get_component() const {
  return owner_->get_component<T>();
}

template <class T>
Scene::Hooks Scene::make_hooks() {
  Hooks h;
  if constexpr (requires(T & t) { t.awake(); })
    h.awake = [](Component* c) { static_cast<T*>(c)->awake(); };
  if constexpr (requires(T & t) { t.start(); })
    h.start = [](Component* c) { static_cast<T*>(c)->start(); };
  if constexpr (requires(T & t, float dt) { t.update(dt); })
    h.update = [](Component* c, float dt) { static_cast<T*>(c)->update(dt); };
  if constexpr (requires(T & t, float dt) { t.fixed_update(dt); })
    h.fixed_update = [](Component* c, float dt) { static_cast<T*>(c)->fixed_update(dt); };
  if constexpr (requires(T & t) { t.on_enable(); })
    h.on_enable = [](Component* c) { static_cast<T*>(c)->on_enable(); };
  if constexpr (requires(T & t) { t.on_disable(); })
    h.on_disable = [](Component* c) { static_cast<T*>(c)->on_disable(); };
  if constexpr (requires(T & t) { t.on_destroy(); })
    h.on_destroy = [](Component* c) { static_cast<T*>(c)->on_destroy(); };
  if constexpr (requires(T & t, ObjectRef o) { t.on_trigger_enter(o); })
    h.trigger_enter = [](Component* c, ObjectRef o) { static_cast<T*>(c)->on_trigger_enter(o); };
  if constexpr (requires(T & t, ObjectRef o) { t.on_trigger_stay(o); })
    h.trigger_stay = [](Component* c, ObjectRef o) { static_cast<T*>(c)->on_trigger_stay(o); };
  if constexpr (requires(T & t, ObjectRef o) { t.on_trigger_exit(o); })
    h.trigger_exit = [](Component* c, ObjectRef o) { static_cast<T*>(c)->on_trigger_exit(o); };
  if constexpr (requires(T & t, std::size_t n) { t.reserve_room(n); })
    h.reserve = [](Component* c, std::size_t n) { static_cast<T*>(c)->reserve_room(n); };
  // Most components hold plain values: freeing them only returns their block.
  if constexpr (!std::is_trivially_destructible_v<T>)
    h.release = [](Component* c) { static_cast<T*>(c)->~T(); };
  return h;
}

template <class T>
std::uint32_t Scene::add_slot(std::uint32_t type_id) {
  const void* key = key_of<T>();
  static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned components are not pooled");
  static_assert(!DeclaresExecutionOrder<T> || HasPhaseHooks<T>,
                "a component type without a start, update or fixed_update hook runs in no phase: "
                "it needs no execution_order (and no entry in common/execution_order.hpp)");
  auto slot = std::make_unique<TypeSlot>();
  slot->type_key = key;
  slot->type_name = detail::type_name<T>();
  slot->order = execution_order_of<T>();
  slot->declared = DeclaresExecutionOrder<T>;
  slot->phased = HasPhaseHooks<T>;
  slot->hooks = make_hooks<T>();
  slot->pool.block_size = sizeof(T);
  slot->pool.block_align = alignof(T);
  slots_.push_back(std::move(slot));
  phase_order_stale_ = true;
  if (type_id >= slot_of_type_.size()) slot_of_type_.resize(type_id + 1, kNoSlot);
  slot_of_type_[type_id] = static_cast<std::uint32_t>(slots_.size() - 1);
  return slot_of_type_[type_id];
}

template <class T>
T& GameObject::add_component() {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  Scene& s = *scene_;
  std::uint32_t index = s.slot_for<T>();
  void* mem = s.slots_[index]->pool.allocate();
  T* c = new (mem) T();
  if constexpr (requires(T & t, ObjectRef o) { t.on_trigger_stay(o); }) ++stay_hooks_;
  s.adopt(c, *this, index);
  return *c;
}

template <class T>
T* GameObject::get_component() const {
  // Components of one type share their scene's slot: compare slot numbers, not the slots' keys.
  const std::uint32_t id = detail::component_type_id<T>();
  const auto& slot_of_type = scene_->slot_of_type_;
  if (id >= slot_of_type.size()) return nullptr;
  const std::uint32_t slot = slot_of_type[id];
  if (slot == Scene::kNoSlot) return nullptr;
  const std::uint32_t* slots = component_slots_.data();
  const std::size_t n = component_slots_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (slots[i] == slot && !components_[i]->destroyed_) return static_cast<T*>(components_[i]);
  return nullptr;
}

template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
  if (T* c = get_component<T>()) return c;
  for (const ObjectRef& child : children_) {
    GameObject* o = child.try_get();
    if (!o || (!include_inactive && !o->active_self())) continue;
    if (T* c = o->get_component_in_children<T>(include_inactive)) return c;
  }
  return nullptr;
}

template <class T>
T* GameObject::get_component_in_parent() const {
  for (const GameObject* o = this; o; o = o->parent_object())
    if (T* c = o->get_component<T>()) return c;
  return nullptr;
}

template <class T, class F>
void Scene::each(F&& f) {
  TypeSlot* s = known_slot<T>();
  if (!s) return;
  auto& members = s->members;
  auto& shown = s->shown;
  std::size_t n = members.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!shown[i]) continue;
    Component* c = members[i];
    if (c && c->awoken_ && c->is_active_and_enabled()) f(*static_cast<T*>(c));
  }
}

template <class T>
T* Scene::find_component() const {
  if (TypeSlot* s = known_slot<T>())
    for (Component* c : s->members)
      if (c && !c->destroyed_) return static_cast<T*>(c);
  return nullptr;
}

}  // namespace ck::engine
