// A named no-argument method of a component, held through a weak handle: once the component is
// destroyed the binding calls nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene.hpp"

namespace ck::engine {

class BoundMethod {
 public:
  template <class T, class U>
  requires std::is_base_of_v<Component, T> && std::is_base_of_v<U, T> BoundMethod(
      T& component, void (U::*method)(), std::string_view name)
      : target_(ref_of(component)),
        name_(name),
        call_([method](Component& c) { (static_cast<T&>(c).*method)(); }) {}

  const std::string& name() const { return name_; }
  bool alive() const { return target_.alive(); }
  Component* target() const { return target_.try_get(); }

  // Calls the method; false (and nothing called) when the component is gone.
  bool call() const {
    Component* c = target_.try_get();
    if (!c) return false;
    call_(*c);
    return true;
  }

 private:
  Ref<Component> target_;
  std::string name_;
  std::function<void(Component&)> call_;
};

}  // namespace ck::engine
