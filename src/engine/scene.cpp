#include "engine/scene.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/bodies.hpp"
#include "engine/contacts.hpp"
#include "engine/input.hpp"
#include "engine/journal.hpp"
#include "engine/nav_agent.hpp"
#include "engine/navigation.hpp"
#include "engine/pose.hpp"
#include "engine/preferences.hpp"
#include "engine/records.hpp"
#include "engine/state_hash.hpp"
#include "engine/trigger_area.hpp"
#include "engine/ui.hpp"

namespace ck::engine {

namespace {
// A wait that ends within this much of the clock counts as elapsed: the clock is a double summed
// from frame times, so 60 frames of 1/60 s may land a hair below 1.
constexpr double kClockSlack = 1e-7;
}  // namespace

namespace detail {
std::uint32_t next_component_type_id() {
  static std::atomic<std::uint32_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}
void dead_handle(const char* what) {
  std::fprintf(stderr, "crystalkeep: use of a dead %s handle\n", what);
  std::abort();
}
}  // namespace detail

// ---- Component ---------------------------------------------------------------------------------

void Component::set_enabled(bool on) {
  if (enabled_ == on || destroyed_) return;
  enabled_ = on;
  scene_->note_shown(this);
  if (on) scene_->starts_ready_ = true;  // a pending start may run now
  if (!awoken_ || !owner_->active_in_hierarchy()) return;
  const Scene::Hooks& h = scene_->slots_[type_slot_]->hooks;
  if (on && h.on_enable) h.on_enable(this);
  if (!on && h.on_disable) h.on_disable(this);
}

// ---- GameObject --------------------------------------------------------------------------------

void GameObject::set_active(bool active) {
  if (destroyed_ || active_self_ == active) return;
  active_self_ = active;
  GameObject* p = parent_object();
  bool parent_active = p ? p->active_in_hierarchy_ : true;
  if (!parent_active) return;  // nothing changes in the hierarchy until the parent shows
  if (active)
    scene_->activate_subtree(*this);
  else
    scene_->deactivate_subtree(*this);
}

void GameObject::set_parent(ObjectRef new_parent, bool keep_world_position) {
  Vec3 world = world_position();
  if (GameObject* old = parent_object()) {
    auto& siblings = old->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), ref()), siblings.end());
  }
  set_parent_ref(new_parent);
  GameObject* np = new_parent.try_get();
  if (np) np->children_.push_back(ref());
  if (keep_world_position) set_world_position(world);
  bool should_be_active = active_self_ && (np ? np->active_in_hierarchy_ : true);
  if (should_be_active && !active_in_hierarchy_) scene_->activate_subtree(*this);
  if (!should_be_active && active_in_hierarchy_) scene_->deactivate_subtree(*this);
}

Vec3 GameObject::world_position_under_parent() const {
  const GameObject* p = parent_object();
  return p ? world_pose(*p).apply(transform.position) : transform.position;
}

void GameObject::set_world_position(Vec3 p) {
  const GameObject* parent = parent_object();
  transform.position = parent ? world_pose(*parent).local_of(p) : p;
}

GameObject* GameObject::find_child(std::string_view child_name) const {
  for (const ObjectRef& c : children_) {
    GameObject* o = c.try_get();
    if (!o) continue;
    if (o->name == child_name) return o;
    if (GameObject* deeper = o->find_child(child_name)) return deeper;
  }
  return nullptr;
}

// ---- Pool --------------------------------------------------------------------------------------

namespace {
constexpr std::size_t kNameReserved = 63;  // 21 characters of three bytes
constexpr std::size_t kChildrenReserved = 4;
}  // namespace

void Scene::Pool::refill() {
  // Each chunk as large as all before it, so a type whose count climbs (a crowd building up)
  // refills a few times in all rather than every 128 components.
  constexpr std::size_t kFirstChunk = 128, kLargestChunk = 16384;
  const std::size_t blocks = std::clamp(held, kFirstChunk, kLargestChunk);
  std::size_t stride = (block_size + block_align - 1) / block_align * block_align;
  // new[] of bytes is aligned for any ordinary type; add_slot refuses over-aligned ones.
  auto chunk = std::make_unique<std::byte[]>(stride * blocks);
  std::byte* base = chunk.get();
  held += blocks;
  // Room for every block to come back, so that releasing never allocates.
  free_blocks.reserve(held);
  // Pushed in reverse so that blocks are handed out in address order.
  for (std::size_t i = blocks; i > 0; --i) free_blocks.push_back(base + (i - 1) * stride);
  chunks.push_back(std::move(chunk));
}

// ---- Scene: objects ----------------------------------------------------------------------------

Scene::Scene(std::uint64_t seed)
    : random_(seed),
      records_(std::make_unique<Records>()),
      // Memory only, on purpose: say nothing about the missing directory.
      preferences_(std::make_unique<Preferences>(
          Preferences::open({}, PreferencesOptions{nullptr, [](const std::string&) {}}))),
      contacts_(std::make_unique<ContactWorld>()),
      input_(std::make_unique<Input>()),
      nav_mesh_(std::make_unique<NavMesh>()) {}

Scene::~Scene() {
  if (input_tap_) input_tap_->scene_gone(*this);
  clear_all();
  // Coroutine frames that are still waiting belong to the scene.
  for (Timed& t : timed_)
    if (t.routine) t.routine.destroy();
}

void Scene::set_preferences(std::unique_ptr<Preferences> store) {
  if (store) preferences_ = std::move(store);
}

void Scene::reserve(std::size_t objects) {
  if (objects <= live_objects_) return;
  const std::uint32_t n = static_cast<std::uint32_t>(objects);
  objects_.reserve(n);
  // Slots in use and free ones alike: a freed slot is taken again by any kind of object.
  for (std::uint32_t i = 0; i < n; ++i) {
    GameObject& o = objects_[i];
    o.components_.reserve(GameObject::kComponentsReserved);
    o.name.reserve(kNameReserved);
    o.children_.reserve(kChildrenReserved);
  }
  prepared_objects_ = std::max(prepared_objects_, n);
  object_generations_.reserve(n);
  free_objects_.reserve(n);
  destroyed_objects_.reserve(n);
  // Each type, and what follows the objects, grows by the same factor.
  const double factor = live_objects_ ? double(objects) / double(live_objects_) : 1.0;
  auto scaled = [factor](std::size_t count) { return std::size_t(double(count) * factor) + 1; };
  std::size_t components = 0;
  for (auto& slot : slots_) {
    const std::size_t live = slot->pool.held - slot->pool.free_blocks.size();
    components += live;
    slot->pool.reserve(scaled(live));
    // The list closes up once its holes are half of it: it holds up to twice its live members.
    slot->members.reserve(2 * scaled(live));
    slot->shown.reserve(2 * scaled(live));
    slot->pending_start.reserve(scaled(live));
    if (slot->hooks.reserve)
      for (Component* c : slot->members)
        if (c && !c->destroyed_) slot->hooks.reserve(c, objects);
  }
  const std::size_t timed = scaled(timed_.size());
  timed_.reserve(timed);
  free_timed_.reserve(timed);
  fifo_.reserve(timed);
  due_heap_.reserve(timed);
  due_now_.reserve(timed);
  component_table_.reserve(scaled(components));
  free_components_.reserve(component_table_.capacity());
  destroyed_components_.reserve(scaled(components));
  pending_awake_.reserve(scaled(components));
  contacts_->reserve(scaled(contacts_->area_count()));
  if (nav_agents_) nav_agents_->reserve(scaled(nav_agents_->size()));
}

NavAgents& Scene::nav_agents() {
  if (!nav_agents_) nav_agents_ = std::make_unique<NavAgents>(*nav_mesh_);
  return *nav_agents_;
}

void Scene::set_nav_mesh(std::unique_ptr<NavMesh> mesh) {
  nav_agents_.reset();
  nav_mesh_ = std::move(mesh);
}

ObjectRef Scene::create(std::string_view name, Vec3 position, ObjectRef parent) {
  std::uint32_t index;
  if (!free_objects_.empty()) {
    index = free_objects_.back();
    free_objects_.pop_back();
  } else {
    index = objects_.size();
    objects_.grow();
    // A new slot takes room for a usual object's components at once, not by doubling.
    if (index >= prepared_objects_)
      objects_[index].components_.reserve(GameObject::kComponentsReserved);
    object_generations_.push_back(0);
    // Room for every slot to come back, so that freeing never allocates.
    free_objects_.reserve(object_generations_.capacity());
  }
  GameObject& o = objects_[index];
  o.scene_ = this;
  o.index_ = index;
  // Generations only grow, so a handle to an earlier object in this slot never comes back alive.
  o.generation_ = ++object_generations_[index];
  if (o.generation_ == 0) o.generation_ = ++object_generations_[index];
  // A short name stays inside the string. A longer one takes room for a long name at once: a
  // slot is reused by objects of every kind, and a name longer than the last one's must not take
  // the heap at each reuse.
  if (name.size() > o.name.capacity()) o.name.reserve(std::max(name.size(), kNameReserved));
  o.name.assign(name);
  // A new object named like a found one, in an earlier slot, is the one find() answers now. One
  // in a later slot than every answer cannot be: find() checks a stale answer at its next use.
  if (index < found_below_)
    if (auto it = found_.find(name); it != found_.end()) {
      const GameObject& was = objects_[it->second.index];
      if (was.destroyed_ || was.generation_ != it->second.generation || index < it->second.index) {
        it->second = {index, o.generation_};
        ++found_epoch_;
      }
    }
  o.tag.clear();
  o.layer = 0;
  o.transform = Transform{};
  o.set_parent_ref({});
  o.children_.clear();
  o.components_.clear();
  o.component_slots_.clear();
  o.active_self_ = true;
  o.destroyed_ = false;
  ++live_objects_;
  GameObject* p = parent.try_get();
  o.active_in_hierarchy_ = p ? p->active_in_hierarchy_ : true;
  if (p) {
    o.set_parent_ref(parent);
    p->children_.push_back(o.ref());
  }
  o.transform.position = position;  // relative to the parent, as a recipe writes a tree
  return o.ref();
}

ObjectRef Scene::instantiate(const Template& tpl, Vec3 position, ObjectRef parent) {
  std::size_t mark = pending_awake_.size();
  ++build_depth_;
  ObjectRef root = create(tpl.name, position, parent);
  if (tpl.build) tpl.build(*root);
  --build_depth_;
  if (root.alive() && !tpl.active) root->set_active(false);
  if (build_depth_ == 0) {
    // Creation hooks of the new tree, parents before children whatever the order in which the
    // build added them; on one object, in the order they were added. A hook that instantiates
    // again handles its own part of the list and truncates it back.
    auto depth = [](const Component* c) {
      int d = 0;
      for (const GameObject* o = c->owner_->parent_object(); o; o = o->parent_object()) ++d;
      return d;
    };
    auto by_depth = [&depth](const Component* a, const Component* b) {
      return depth(a) < depth(b);
    };
    // Most builds add parents first: only the others pay for the sort (and its buffer).
    bool sorted = true;
    for (std::size_t i = mark + 1; i < pending_awake_.size() && sorted; ++i) {
      const Component* a = pending_awake_[i - 1];
      const Component* b = pending_awake_[i];
      if (a->owner_ == b->owner_) continue;
      const GameObject* b_parent = b->owner_->parent_object();
      if (b_parent == a->owner_ || b_parent == a->owner_->parent_object()) continue;
      sorted = !by_depth(b, a);
    }
    // A template's few components are sorted in place: std::stable_sort takes a buffer from the
    // heap at every spawn.
    constexpr std::size_t kSortedInPlace = 64;
    if (!sorted && pending_awake_.size() - mark <= kSortedInPlace) {
      for (std::size_t i = mark + 1; i < pending_awake_.size(); ++i) {
        Component* c = pending_awake_[i];
        std::size_t j = i;
        for (; j > mark && by_depth(c, pending_awake_[j - 1]); --j)
          pending_awake_[j] = pending_awake_[j - 1];
        pending_awake_[j] = c;
      }
    } else if (!sorted) {
      std::stable_sort(pending_awake_.begin() + static_cast<std::ptrdiff_t>(mark),
                       pending_awake_.end(), by_depth);
    }
    for (std::size_t i = mark; i < pending_awake_.size(); ++i) {
      Component* c = pending_awake_[i];
      if (!c->destroyed_ && !c->awoken_ && c->owner_->active_in_hierarchy_) awaken(c);
    }
    pending_awake_.resize(mark);
  }
  return root;
}

void Scene::adopt(Component* c, GameObject& owner, std::uint32_t slot) {
  std::uint32_t index;
  if (!free_components_.empty()) {
    index = free_components_.back();
    free_components_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(component_table_.size());
    component_table_.push_back({});
    free_components_.reserve(component_table_.capacity());
  }
  ComponentEntry& e = component_table_[index];
  e.ptr = c;
  if (++e.generation == 0) ++e.generation;
  c->owner_ = &owner;
  c->scene_ = this;
  c->table_index_ = index;
  c->generation_ = e.generation;
  c->type_slot_ = slot;
  owner.components_.push_back(c);
  owner.component_slots_.push_back(slot);
  auto& members = slots_[slot]->members;
  c->member_index_ = static_cast<std::uint32_t>(members.size());
  members.push_back(c);
  slots_[slot]->shown.push_back(0);
  note_shown(c);
  if (build_depth_ > 0) {
    pending_awake_.push_back(c);
  } else if (c->owner_->active_in_hierarchy_) {
    awaken(c);
  }
}

[[gnu::always_inline]] inline void Scene::awaken(Component* c) {
  c->awoken_ = true;
  const Hooks& h = slots_[c->type_slot_]->hooks;
  if (h.awake) h.awake(c);
  if (c->destroyed_) return;  // a second manager destroys itself in its creation hook
  if (c->enabled_ && c->owner_->active_in_hierarchy_ && h.on_enable) h.on_enable(c);
  if (!c->destroyed_) {
    slots_[c->type_slot_]->pending_start.push_back(c);
    ++starts_woken_;
    starts_ready_ = true;
  }
}

void Scene::activate_subtree(GameObject& root) {
  root.active_in_hierarchy_ = true;
  starts_ready_ = true;  // a component shown again may have a start pending
  // Copy: a hook may add or remove components while we walk them.
  for (std::size_t i = 0; i < root.components_.size(); ++i) {
    Component* c = root.components_[i];
    if (c->destroyed_) continue;
    note_shown(c);
    if (!c->awoken_) {
      if (build_depth_ > 0) continue;  // the template's creation pass will wake it
      awaken(c);
    } else if (c->enabled_) {
      if (auto fn = slots_[c->type_slot_]->hooks.on_enable) fn(c);
    }
  }
  for (std::size_t i = 0; i < root.children_.size(); ++i) {
    GameObject* child = root.children_[i].try_get();
    if (child && child->active_self_ && !child->active_in_hierarchy_) activate_subtree(*child);
  }
}

void Scene::deactivate_subtree(GameObject& root) {
  root.active_in_hierarchy_ = false;
  for (std::size_t i = 0; i < root.components_.size(); ++i) {
    Component* c = root.components_[i];
    note_shown(c);
    if (c->destroyed_ || !c->awoken_) continue;
    if (c->enabled_)
      if (auto fn = slots_[c->type_slot_]->hooks.on_disable) fn(c);
    if (c->routine_count_ > 0) cancel_timed_of(c, /*routines_only=*/true);
  }
  for (std::size_t i = 0; i < root.children_.size(); ++i) {
    GameObject* child = root.children_[i].try_get();
    if (child && child->active_in_hierarchy_) deactivate_subtree(*child);
  }
}

void Scene::destroy(ObjectRef object, double delay) {
  GameObject* o = object.try_get();
  if (!o) return;
  if (delay > 0.0) {
    // Destruction after a delay runs on scaled time, like any delayed call; it is owned by the
    // object itself through a hidden bookkeeping entry, so it goes if the object goes first.
    Timed t;
    t.due = time_ + delay;
    t.owner = nullptr;
    t.owner_index = object.index();
    t.owner_generation = object.generation();
    t.destroys = true;
    push_timed(std::move(t));
    return;
  }
  if (GameObject* p = o->parent_object()) {
    auto& siblings = p->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
  }
  mark_destroyed(*o);
}

void Scene::mark_destroyed(GameObject& o) {
  if (o.destroyed_) return;
  bool was_active = o.active_in_hierarchy_;
  o.destroyed_ = true;
  o.active_in_hierarchy_ = false;
  // From here on every handle to the object tests dead.
  if (++object_generations_[o.index_] == 0) ++object_generations_[o.index_];
  --live_objects_;
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i];
    if (c->destroyed_) continue;
    if (was_active && c->awoken_ && c->enabled_)
      if (auto fn = slots_[c->type_slot_]->hooks.on_disable) fn(c);
    mark_component_destroyed(c);
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) {
    ObjectRef child = o.children_[i];
    if (GameObject* co = child.try_get()) mark_destroyed(*co);
  }
  destroyed_objects_.push_back(&o);
}

void Scene::destroy(Component& component) {
  if (component.destroyed_) return;
  if (component.awoken_ && component.enabled_ && component.owner_->active_in_hierarchy_)
    if (auto fn = slots_[component.type_slot_]->hooks.on_disable) fn(&component);
  mark_component_destroyed(&component);
  destroyed_components_.push_back(&component);
}

[[gnu::always_inline]] inline void Scene::mark_component_destroyed(Component* c) {
  c->destroyed_ = true;
  note_shown(c);
  ComponentEntry& e = component_table_[c->table_index_];
  if (++e.generation == 0) ++e.generation;
  slots_[c->type_slot_]->has_dead = true;
  // Most components never schedule anything: only those that did pay for the scan.
  if (c->routine_count_ > 0 || c->invoke_count_ > 0) cancel_timed_of(c, /*routines_only=*/false);
  if (c->awoken_)
    if (auto fn = slots_[c->type_slot_]->hooks.on_destroy) fn(c);
}

GameObject* Scene::find(std::string_view name) const {
  // Most look-ups pass the same few literals frame after frame: an answer kept by the text's
  // address stands while nothing in found_ has changed since (found_epoch_) and the object lives
  // with that name, which spares hashing the name.
  const auto at = reinterpret_cast<std::uintptr_t>(name.data());
  RecentFind& recent = recent_finds_[(at >> 3 ^ at >> 9 ^ name.size()) % recent_finds_.size()];
  if (recent.text == name.data() && recent.size == name.size() && recent.epoch == found_epoch_) {
    const GameObject& o = objects_[recent.index];
    if (!o.destroyed_ && o.generation_ == recent.generation && o.name == name)
      return const_cast<GameObject*>(&o);
  }
  auto remember = [&](std::uint32_t i, std::uint32_t generation) {
    recent = {name.data(), name.size(), found_epoch_, i, generation};
  };
  // The answer of the last scan for this name stands while that object lives and keeps the name
  // (a renamed one is looked for again); create() keeps it the first in slot order.
  auto cached = found_.find(name);
  if (cached != found_.end()) {
    const auto [i, generation] = cached->second;
    const GameObject& o = objects_[i];
    if (!o.destroyed_ && o.generation_ == generation && o.name == name) {
      remember(i, generation);
      return const_cast<GameObject*>(&o);
    }
  }
  for (std::uint32_t i = 0; i < objects_.size(); ++i) {
    const GameObject& o = objects_[i];
    if (!o.destroyed_ && o.generation_ == object_generations_[i] && o.name == name) {
      if (cached != found_.end())
        cached->second = {i, o.generation_};
      else
        found_.emplace(std::string(name), FoundAt{i, o.generation_});
      found_below_ = std::max(found_below_, i + 1);
      ++found_epoch_;
      remember(i, o.generation_);
      return const_cast<GameObject*>(&o);
    }
  }
  if (cached != found_.end()) {
    found_.erase(cached);
    ++found_epoch_;
  }
  return nullptr;
}

std::vector<GameObject*> Scene::find_all(std::string_view name) const {
  std::vector<GameObject*> out;
  for (std::uint32_t i = 0; i < objects_.size(); ++i) {
    const GameObject& o = objects_[i];
    if (!o.destroyed_ && o.generation_ == object_generations_[i] && o.name == name)
      out.push_back(const_cast<GameObject*>(&o));
  }
  return out;
}

GameObject* Scene::find_with_tag(std::string_view tag) const {
  for (std::uint32_t i = 0; i < objects_.size(); ++i) {
    const GameObject& o = objects_[i];
    if (!o.destroyed_ && o.generation_ == object_generations_[i] && o.active_in_hierarchy_ &&
        o.tag == tag)
      return const_cast<GameObject*>(&o);
  }
  return nullptr;
}

std::vector<ObjectRef> Scene::find_all_with_tag(std::string_view tag) const {
  std::vector<ObjectRef> out;
  for (std::uint32_t i = 0; i < objects_.size(); ++i) {
    const GameObject& o = objects_[i];
    if (!o.destroyed_ && o.generation_ == object_generations_[i] && o.active_in_hierarchy_ &&
        o.tag == tag)
      out.push_back(o.ref());
  }
  return out;
}

// ---- Scene: the frame --------------------------------------------------------------------------

void Scene::frame(double real_dt) {
  if (input_tap_) input_tap_->frame_begins(*this, real_dt);
  in_frame_ = true;
  ++frame_count_;
  double real = std::clamp(real_dt, 0.0, kMaxFrameTime);
  double scaled = real * static_cast<double>(std::max(time_scale, 0.0f));
  unscaled_time_ += real;
  time_ += scaled;
  delta_time_ = static_cast<float>(scaled);

  // 1. Fixed steps on scaled time; none at all while paused.
  accumulator_ += scaled;
  int steps = 0;
  while (accumulator_ + kClockSlack >= kFixedStep) {
    accumulator_ -= kFixedStep;
    if (++steps > kMaxStepsPerFrame) {
      accumulator_ = 0.0;  // drop the backlog rather than spiral
      break;
    }
    fixed_step();
  }
  if (accumulator_ < 0.0) accumulator_ = 0.0;

  // 2. Per-frame hooks, after the starts of anything created since the last pass.
  run_pending_starts();
  phase_order();
  for (TypeSlot* slot : update_slots_) {
    auto fn = slot->hooks.update;
    auto& members = slot->members;
    auto& shown = slot->shown;
    std::size_t n = members.size();  // components created during this pass wait for the next
    for (std::size_t i = 0; i < n; ++i) {
      if (!shown[i]) continue;
      Component* c = members[i];
      if (c && c->started_ && c->is_active_and_enabled()) fn(c, delta_time_);
    }
  }

  // 3. Routines and delayed calls, on scaled time: they stand still while paused.
  if (scaled > 0.0) run_timed();

  // 4. Free what was destroyed during the frame, then reload if asked.
  free_destroyed();
  if (reload_requested_) {
    reload_requested_ = false;
    clear_all();
    ++load_count_;
    if (recipe_) recipe_(*this);
  }
  in_frame_ = false;
  if (input_tap_) input_tap_->frame_ends(*this);
}

const std::vector<std::uint32_t>& Scene::phase_order() {
  if (phase_order_stale_) {
    phase_order_.resize(slots_.size());
    for (std::uint32_t i = 0; i < phase_order_.size(); ++i) phase_order_[i] = i;
    std::sort(phase_order_.begin(), phase_order_.end(), [this](std::uint32_t a, std::uint32_t b) {
      return runs_before(*slots_[a], *slots_[b]);
    });
    for (std::uint32_t r = 0; r < phase_order_.size(); ++r) slots_[phase_order_[r]]->rank = r;
    update_slots_.clear();
    fixed_slots_.clear();
    for (std::uint32_t s : phase_order_) {
      if (slots_[s]->hooks.update) update_slots_.push_back(slots_[s].get());
      if (slots_[s]->hooks.fixed_update) fixed_slots_.push_back(slots_[s].get());
    }
    phase_order_stale_ = false;
  }
  return phase_order_;
}

std::vector<Scene::PhaseType> Scene::types_in_phase_order() const {
  std::vector<const TypeSlot*> sorted;
  for (const auto& slot : slots_) sorted.push_back(slot.get());
  std::sort(sorted.begin(), sorted.end(),
            [](const TypeSlot* a, const TypeSlot* b) { return runs_before(*a, *b); });
  std::vector<PhaseType> out;
  for (const TypeSlot* slot : sorted)
    out.push_back({slot->type_name, slot->order, slot->declared, slot->phased});
  return out;
}

void Scene::run_pending_starts() {
  // By place, like the other phases, then in the order the components were woken (creation
  // order; a template's parents first). Each type keeps its own pending list, so this costs no
  // sorting. A start may wake components that need starting too: those of a later type run in
  // this pass, the others in one more pass, before the call returns.
  // Most calls find nothing to start: nothing was woken, shown or enabled since the last pass,
  // so whatever is still pending waits on a hidden object.
  if (!starts_ready_) return;
  starts_ready_ = false;  // what a start shows or enables waits for the next call, as before
  do {
    starts_woken_ = 0;
    for (std::uint32_t s : phase_order()) {
      TypeSlot& slot = *slots_[s];
      if (slot.pending_start.empty()) continue;
      const std::size_t n = slot.pending_start.size();
      for (std::size_t i = 0; i < n; ++i) {
        Component* c = slot.pending_start[i];
        if (c->destroyed_ || c->started_) continue;
        if (!c->is_active_and_enabled()) continue;  // stays pending until shown
        c->started_ = true;
        if (slot.hooks.start) slot.hooks.start(c);
      }
      std::erase_if(slot.pending_start, [](Component* c) { return c->destroyed_ || c->started_; });
    }
  } while (starts_woken_ > 0);
}

void Scene::fixed_step() {
  ++step_count_;
  run_pending_starts();
  const float step = static_cast<float>(kFixedStep);
  phase_order();
  for (TypeSlot* slot : fixed_slots_) {
    auto fn = slot->hooks.fixed_update;
    auto& members = slot->members;
    auto& shown = slot->shown;
    std::size_t n = members.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (!shown[i]) continue;
      Component* c = members[i];
      if (c && c->started_ && c->is_active_and_enabled()) fn(c, step);
    }
  }
  // Bodies and agents move after the game's fixed hooks, so a velocity set in a hook takes
  // effect in the same step; contacts are found after the movement.
  step_bodies(*this, step);
  step_nav_agents(*this, step);
  contact_step();
}

void Scene::contact_step() {
  sync_trigger_areas(*this);
  contacts_->update();
  for (const ContactWorld::Event& e : contacts_->events()) {
    int kind = static_cast<int>(e.kind);
    dispatch_trigger(e.owner_a, e.owner_b, kind);
    dispatch_trigger(e.owner_b, e.owner_a, kind);
  }
}

void Scene::dispatch_trigger(std::uint64_t owner_key, std::uint64_t other_key, int kind) {
  auto index = static_cast<std::uint32_t>(owner_key & 0xFFFFFFFFu);
  auto generation = static_cast<std::uint32_t>(owner_key >> 32);
  if (!object_alive(index, generation)) return;
  GameObject& o = objects_[index];
  if (!o.active_in_hierarchy_) return;
  ObjectRef other(this, static_cast<std::uint32_t>(other_key & 0xFFFFFFFFu),
                  static_cast<std::uint32_t>(other_key >> 32));
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i];
    if (c->destroyed_ || !c->awoken_ || !c->enabled_) continue;
    const Hooks& h = slots_[c->type_slot_]->hooks;
    auto fn = kind == 0 ? h.trigger_enter : (kind == 1 ? h.trigger_stay : h.trigger_exit);
    if (fn) fn(c, other);
    if (!o.active_in_hierarchy_) return;  // the handler hid or destroyed its own object
  }
}

// ---- Scene: routines and delayed calls ---------------------------------------------------------

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  Routine::promise_type& p = h.promise();
  p.wake_at = p.scene->time_ + duration;
  p.waiting = true;
}

void Scene::start_routine(Component& owner, std::string_view name, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h || owner.destroyed_) {
    if (h) h.destroy();
    return;
  }
  h.promise().scene = this;
  ++owner.routine_count_;
  schedule_routine(h, &owner, intern(name));
}

std::uint32_t Scene::intern(std::string_view name) {
  auto it = names_.find(name);
  if (it != names_.end()) return it->second;
  auto id = static_cast<std::uint32_t>(names_.size());
  names_.emplace(std::string(name), id);
  return id;
}

std::uint32_t Scene::known_name(std::string_view name) const {
  auto it = names_.find(name);
  return it == names_.end() ? kNoName : it->second;
}

// Resumes `h` now and, if it waits again, files it under a new sequence number.
void Scene::schedule_routine(Routine::Handle h, Component* owner, std::uint32_t name) {
  // Routines may start or stop routines while they run, so the running one is saved and restored.
  Routine::Handle previous = running_routine_;
  Component* previous_owner = running_owner_;
  std::uint32_t previous_name = running_name_;
  bool previous_stop = stop_running_routine_;
  running_routine_ = h;
  running_owner_ = owner;
  running_name_ = name;
  stop_running_routine_ = false;
  h.promise().waiting = false;
  h.resume();
  bool stop = stop_running_routine_ || owner->destroyed_ || !owner->owner_->active_in_hierarchy_;
  running_routine_ = previous;
  running_owner_ = previous_owner;
  running_name_ = previous_name;
  stop_running_routine_ = previous_stop;
  if (h.done() || stop || !h.promise().waiting) {
    h.destroy();
    --owner->routine_count_;
    return;
  }
  Timed t;
  t.due = h.promise().wake_at;
  t.owner = owner;
  t.owner_index = owner->table_index_;
  t.owner_generation = owner->generation_;
  t.name = name;
  t.routine = h;
  push_timed(std::move(t));
}

void Scene::push_timed(Timed&& t) {
  // Cancelled entries stay queued until they come up; when they are the larger part, the queue
  // is rebuilt without them, so a stream of cancellations cannot grow it.
  if (retired_queued_ > 64 && retired_queued_ * 2 > due_heap_.size() + fifo_.size() - fifo_head_) {
    auto drop_done = [this](const Due& d) {
      if (!timed_[d.entry].done) return false;
      release_timed(d.entry);
      return true;
    };
    fifo_.erase(fifo_.begin(), fifo_.begin() + static_cast<std::ptrdiff_t>(fifo_head_));
    fifo_head_ = 0;
    std::erase_if(fifo_, drop_done);
    std::erase_if(due_heap_, drop_done);
    std::make_heap(due_heap_.begin(), due_heap_.end(), DueLater{});
    retired_queued_ = 0;
  }
  std::uint32_t entry;
  if (!free_timed_.empty()) {
    entry = free_timed_.back();
    free_timed_.pop_back();
  } else {
    entry = static_cast<std::uint32_t>(timed_.size());
    timed_.emplace_back();
    free_timed_.reserve(timed_.capacity());  // freeing never allocates
  }
  t.sequence = next_sequence_++;
  t.done = false;
  t.queued = true;
  Timed& slot = timed_[entry];
  slot = std::move(t);
  const Due d{slot.due, slot.sequence, entry};
  if (fifo_head_ == fifo_.size()) {
    fifo_.clear();
    fifo_head_ = 0;
  }
  if (fifo_.empty() || fifo_.back().due <= d.due) {
    // Drop the line's run part before it would grow, so a steady stream reuses its room.
    if (fifo_.size() == fifo_.capacity() && fifo_head_ > 0) {
      fifo_.erase(fifo_.begin(), fifo_.begin() + static_cast<std::ptrdiff_t>(fifo_head_));
      fifo_head_ = 0;
    }
    fifo_.push_back(d);
  } else {
    due_heap_.push_back(d);
    std::push_heap(due_heap_.begin(), due_heap_.end(), DueLater{});
  }
}

void Scene::retire_timed(Timed& t) {
  t.done = true;
  t.call = nullptr;
  if (t.queued) ++retired_queued_;
}

void Scene::release_timed(std::uint32_t entry) {
  Timed& t = timed_[entry];
  t.call = nullptr;
  t.routine = {};
  t.done = true;
  t.queued = false;
  free_timed_.push_back(entry);
}

void Scene::stop_routine(Component& owner, std::string_view name_text) {
  const std::uint32_t name = known_name(name_text);
  if (name == kNoName) return;
  for (Timed& t : timed_) {
    if (t.done || !t.routine || t.owner != &owner || t.name != name) continue;
    if (!component_alive(t.owner_index, t.owner_generation)) continue;
    t.routine.destroy();
    t.routine = {};
    retire_timed(t);
    --owner.routine_count_;
  }
  // A routine that stops itself ends at its next suspension.
  if (running_routine_ && running_owner_ == &owner && running_name_ == name)
    stop_running_routine_ = true;
}

void Scene::stop_all_routines(Component& owner) {
  cancel_timed_of(&owner, true);
}

bool Scene::routine_running(const Component& owner, std::string_view name_text) const {
  const std::uint32_t name = known_name(name_text);
  if (name == kNoName) return false;
  for (const Timed& t : timed_)
    if (!t.done && t.routine && t.owner == &owner && t.name == name &&
        component_alive(t.owner_index, t.owner_generation))
      return true;
  return false;
}

void Scene::invoke(Component& owner, std::string_view name, double delay,
                   std::function<void()> fn) {
  if (owner.destroyed_) return;
  Timed t;
  t.due = time_ + std::max(delay, 0.0);
  t.owner = &owner;
  t.owner_index = owner.table_index_;
  t.owner_generation = owner.generation_;
  t.name = intern(name);
  t.call = std::move(fn);
  push_timed(std::move(t));
  ++owner.invoke_count_;
}

void Scene::cancel_invoke(Component& owner, std::string_view name_text) {
  const std::uint32_t name = known_name(name_text);
  if (name == kNoName) return;
  for (Timed& t : timed_)
    if (!t.done && !t.routine && t.owner == &owner && t.name == name &&
        component_alive(t.owner_index, t.owner_generation)) {
      retire_timed(t);
      --owner.invoke_count_;
    }
}

bool Scene::invoking(const Component& owner, std::string_view name_text) const {
  const std::uint32_t name = known_name(name_text);
  if (name == kNoName) return false;
  for (const Timed& t : timed_)
    if (!t.done && !t.routine && t.owner == &owner && t.name == name &&
        component_alive(t.owner_index, t.owner_generation))
      return true;
  return false;
}

void Scene::cancel_timed_of(Component* c, bool routines_only) {
  for (Timed& t : timed_) {
    if (t.done || t.owner != c) continue;
    if (t.owner_index != c->table_index_) continue;
    if (t.routine) {
      t.routine.destroy();
      t.routine = {};
      --c->routine_count_;
    } else if (routines_only) {
      continue;
    } else {
      --c->invoke_count_;
    }
    retire_timed(t);
  }
  if (running_routine_ && running_owner_ == c) stop_running_routine_ = true;
}

void Scene::run_timed() {
  // Only what was scheduled before this pass runs in it: a routine that waits 0 seconds resumes
  // in the next frame, not in a loop here. What is due leaves the heap first, then runs in the
  // order it was scheduled.
  const double now = time_ + kClockSlack;
  due_now_.clear();
  auto take = [this](const Due& d) {
    Timed& t = timed_[d.entry];
    t.queued = false;
    if (!t.done) {
      due_now_.push_back(d);
      return;
    }
    --retired_queued_;
    release_timed(d.entry);
  };
  while (fifo_head_ < fifo_.size() && fifo_[fifo_head_].due <= now) take(fifo_[fifo_head_++]);
  while (!due_heap_.empty() && due_heap_.front().due <= now) {
    std::pop_heap(due_heap_.begin(), due_heap_.end(), DueLater{});
    take(due_heap_.back());
    due_heap_.pop_back();
  }
  if (due_now_.empty()) return;
  std::sort(due_now_.begin(), due_now_.end(),
            [](const Due& a, const Due& b) { return a.sequence < b.sequence; });
  // A call may reload the scene, which empties the batch: the loop re-reads its size.
  for (std::size_t i = 0; i < due_now_.size(); ++i) {
    Timed& t = timed_[due_now_[i].entry];
    if (t.done) continue;  // cancelled by an earlier one in this pass
    t.done = true;
    bool owner_ok = t.owner ? component_alive(t.owner_index, t.owner_generation)
                            : object_alive(t.owner_index, t.owner_generation);
    if (t.routine) {
      Routine::Handle h = t.routine;
      Component* owner = t.owner;
      std::uint32_t name = t.name;
      t.routine = {};
      if (!owner_ok) {
        h.destroy();
        continue;
      }
      schedule_routine(h, owner, name);  // may grow timed_: `t` is not used after this
    } else if (t.destroys) {
      if (owner_ok) destroy(ObjectRef(this, t.owner_index, t.owner_generation));
    } else {
      std::function<void()> call = std::move(t.call);
      t.call = nullptr;
      if (owner_ok && t.owner) --t.owner->invoke_count_;
      if (owner_ok && call) call();  // may grow timed_: `t` is not used after this
    }
  }
  for (const Due& d : due_now_) release_timed(d.entry);
  due_now_.clear();
}

// ---- Scene: freeing and reloading --------------------------------------------------------------

void Scene::free_destroyed() {
  if (destroyed_objects_.empty() && destroyed_components_.empty()) return;
  for (auto& slot : slots_)
    if (!slot->pending_start.empty())
      std::erase_if(slot->pending_start, [](Component* c) { return c->destroyed_; });
  std::erase_if(pending_awake_, [](Component* c) { return c->destroyed_; });
  auto release = [this](Component* c) {
    TypeSlot& slot = *slots_[c->type_slot_];
    slot.members[c->member_index_] = nullptr;
    slot.shown[c->member_index_] = 0;
    ++slot.holes;
    free_components_.push_back(c->table_index_);
    component_table_[c->table_index_].ptr = nullptr;
    if (slot.hooks.release) slot.hooks.release(c);
    slot.pool.release(c);
  };
  for (Component* c : destroyed_components_) {
    if (c->owner_->destroyed_) continue;  // freed with its object below
    GameObject& owner = *c->owner_;
    auto& list = owner.components_;
    for (std::size_t i = list.size(); i > 0; --i)
      if (list[i - 1] == c) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i - 1));
        owner.component_slots_.erase(owner.component_slots_.begin() +
                                     static_cast<std::ptrdiff_t>(i - 1));
      }
    release(c);
  }
  destroyed_components_.clear();
  for (GameObject* o : destroyed_objects_) {
    for (Component* c : o->components_) release(c);
    o->components_.clear();
    o->component_slots_.clear();
    o->children_.clear();
    o->set_parent_ref({});
    free_objects_.push_back(o->index_);
  }
  destroyed_objects_.clear();
  // Close up the member lists that are half holes, keeping creation order.
  for (auto& slot : slots_) {
    if (!slot->has_dead) continue;
    slot->has_dead = false;
    if (slot->holes * 2 < slot->members.size()) continue;
    std::uint32_t kept = 0;
    for (std::size_t i = 0; i < slot->members.size(); ++i) {
      Component* c = slot->members[i];
      if (!c) continue;
      c->member_index_ = kept;
      slot->shown[kept] = slot->shown[i];
      slot->members[kept++] = c;
    }
    slot->members.resize(kept);
    slot->shown.resize(kept);
    slot->holes = 0;
  }
}

void Scene::clear_all() {
  for (std::uint32_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = objects_[i];
    if (!o.destroyed_ && o.generation_ == object_generations_[i] && !o.parent_object())
      mark_destroyed(o);
  }
  free_destroyed();
  for (Timed& t : timed_)
    if (t.routine) t.routine.destroy();
  timed_.clear();
  free_timed_.clear();
  fifo_.clear();
  fifo_head_ = 0;
  due_heap_.clear();
  due_now_.clear();
  retired_queued_ = 0;
  // Nothing refers to a name any more, unless a routine reloads the scene while it runs.
  if (!running_routine_) names_.clear();
  pending_awake_.clear();
  for (auto& slot : slots_) slot->pending_start.clear();
  found_.clear();
  found_below_ = 0;
  ++found_epoch_;
}

void Scene::load(SceneRecipe recipe) {
  clear_all();
  recipe_ = std::move(recipe);
  ++load_count_;
  if (recipe_) recipe_(*this);
}

namespace {
// What only a person reads: the objects of a user interface (a canvas and everything under it)
// and texts drawn in the world.
bool part_of_interface(const GameObject& o) {
  if (o.get_component<WorldText>()) return true;
  for (const GameObject* p = &o; p; p = p->parent().try_get())
    if (p->get_component<Canvas>()) return true;
  return false;
}
}  // namespace

namespace {
// One object's part of the world's hash.
StateHash object_state(const GameObject& o) {
  StateHash object;
  object.add(static_cast<int>(o.active_in_hierarchy()));
  object.add(o.transform.position.x);
  object.add(o.transform.position.y);
  object.add(o.transform.rotation);
  return object;
}
}  // namespace

void Scene::each_simulated_object(
    const std::function<void(std::uint32_t, const GameObject&, std::uint64_t)>& f) const {
  for (std::uint32_t i = 0; i < objects_.size(); ++i) {
    const GameObject& o = objects_[i];
    if (o.destroyed_ || o.generation_ != object_generations_[i] || part_of_interface(o)) continue;
    f(i, o, object_state(o).value());
  }
}

std::uint64_t Scene::state_hash() const {
  StateHash h;
  h.add(random_.state_hash());
  h.add(step_count_);
  h.add(std::llround(time_ * 1e6));
  // Each object counts by its own state, not by its slot or its name: slots depend on the order
  // in which a recipe created things and on which slots were freed, and names are not play.
  for (std::uint32_t i = 0; i < objects_.size(); ++i) {
    const GameObject& o = objects_[i];
    if (o.destroyed_ || o.generation_ != object_generations_[i] || part_of_interface(o)) continue;
    h.add_member(object_state(o));
  }
  return h.value();
}

// ---- coroutine frames --------------------------------------------------------------------------

namespace {
// Free lists of coroutine frames by size class (64-byte steps up to 4 KiB).
struct FrameCache {
  static constexpr std::size_t kStep = 64;
  static constexpr std::size_t kClasses = 64;
  void* heads[kClasses] = {};
  ~FrameCache() {
    for (void*& head : heads)
      while (head) {
        void* next = *static_cast<void**>(head);
        ::operator delete(head);
        head = next;
      }
  }
};
FrameCache& frame_cache() {
  static FrameCache cache;
  return cache;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  std::size_t cls = (size + FrameCache::kStep - 1) / FrameCache::kStep;
  if (cls >= FrameCache::kClasses) return ::operator new(size);
  FrameCache& cache = frame_cache();
  if (void* p = cache.heads[cls]) {
    cache.heads[cls] = *static_cast<void**>(p);
    return p;
  }
  return ::operator new(cls* FrameCache::kStep);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
  std::size_t cls = (size + FrameCache::kStep - 1) / FrameCache::kStep;
  if (cls >= FrameCache::kClasses) {
    ::operator delete(p);
    return;
  }
  FrameCache& cache = frame_cache();
  *static_cast<void**>(p) = cache.heads[cls];
  cache.heads[cls] = p;
}

}  // namespace ck::engine
