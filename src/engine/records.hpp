// Data records (skill, passive, item and talent records) live outside the scene: they are shared
// by reference between the components that name them and keep their values across reloads.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace ck::engine {

class Records {
 public:
  // The record of type T named `name`, created with its default values on first use.
  template <class T>
  T& get(std::string_view name) {
    auto key = std::make_pair(std::type_index(typeid(T)), std::string(name));
    auto it = records_.find(key);
    if (it == records_.end()) {
      auto holder = std::make_unique<Holder<T>>();
      T& ref = holder->value;
      records_.emplace(std::move(key), std::move(holder));
      return ref;
    }
    return static_cast<Holder<T>&>(*it->second).value;
  }
  template <class T>
  bool contains(std::string_view name) const {
    return records_.count({std::type_index(typeid(T)), std::string(name)}) > 0;
  }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder : HolderBase {
    T value{};
  };
  std::map<std::pair<std::type_index, std::string>, std::unique_ptr<HolderBase>> records_;
};

}  // namespace ck::engine
