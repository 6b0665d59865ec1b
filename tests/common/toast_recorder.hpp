// A message manager for small test scenes whose toasts can be read back in order.
#pragma once

#include <string>
#include <vector>

#include "common/messages.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck::testing_support {

class ToastRecorder {
 public:
  explicit ToastRecorder(engine::Scene& scene)
      : toast_{"toast",
               [](engine::GameObject& root) {
                 auto& label = root.add_component<engine::Text>();
                 root.add_component<Text_Prefab>().text = engine::ref_of(label);
               },
               {},
               true} {
    area_ = scene.create("toasts");
    auto& mes = scene.create("MesManager")->add_component<MesManager>();
    mes.mes_parent = area_;
    mes.mes_prefab = &toast_;
    mes.mes_skill_prefab = &toast_;
  }

  // The texts of the toasts shown so far and not yet gone, oldest first.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const engine::ObjectRef& c : area_->children())
      if (const auto* t = c->get_component<engine::Text>()) out.push_back(t->text());
    return out;
  }

 private:
  engine::Template toast_;
  engine::ObjectRef area_;
};

}  // namespace ck::testing_support
