// Weak handles to scene objects and components.
//
// Every reference to something that may be destroyed is an index plus a generation into the
// scene's tables; testing it says whether the thing still exists. Using a dead handle is a
// programming error: it stops the program with a message (in every build), never a dangling
// pointer.
#pragma once

#include <cassert>
#include <cstdint>
#include <functional>

namespace ck::engine {

class Scene;
class GameObject;
class Component;

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(Scene* scene, std::uint32_t index, std::uint32_t generation)
      : scene_(scene), index_(index), generation_(generation) {}

  // True while the object exists (it may be hidden).
  bool alive() const;
  explicit operator bool() const { return alive(); }

  // The object; stops the program if it is gone.
  GameObject* get() const;
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  // The object, or null when it is gone.
  GameObject* try_get() const;

  std::uint32_t index() const { return index_; }
  std::uint32_t generation() const { return generation_; }
  Scene* scene() const { return scene_; }
  // A number that identifies this object among all objects ever created in the scene.
  std::uint64_t key() const { return std::uint64_t{generation_} << 32 | index_; }

  // Dead handles still compare, so a contact exit can remove the object it names from a list.
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
    return a.scene_ == b.scene_ && a.index_ == b.index_ && a.generation_ == b.generation_;
  }

 private:
  Scene* scene_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;  // 0 never names a live object
};

namespace detail {
// Reports the use of a dead handle and stops the program.
[[noreturn]] void dead_handle(const char* what);
}  // namespace detail

// A weak handle to a component of type T.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(Scene* scene, std::uint32_t index, std::uint32_t generation)
      : scene_(scene), index_(index), generation_(generation) {}

  // Defined with the scene (scene.hpp), inline: handles are tested many times a frame.
  bool alive() const;
  explicit operator bool() const { return alive(); }
  T* get() const;
  T* try_get() const;
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  template <class U>
  friend class Ref;
  template <class U>
  Ref(const Ref<U>& other)  // NOLINT: converting a derived handle to a base one is safe
      requires std::is_base_of_v<T, U>
      : scene_(other.scene_), index_(other.index_), generation_(other.generation_) {}

  friend bool operator==(const Ref& a, const Ref& b) {
    return a.scene_ == b.scene_ && a.index_ == b.index_ && a.generation_ == b.generation_;
  }

 private:
  Scene* scene_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace ck::engine

template <>
struct std::hash<ck::engine::ObjectRef> {
  std::size_t operator()(const ck::engine::ObjectRef& r) const noexcept {
    return std::hash<std::uint64_t>{}(r.key());
  }
};
