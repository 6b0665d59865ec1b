// What a front end needs to show a scene. A scene provides it by adding one Presentation to any
// of its objects, so the front end draws and routes input for whatever scene it is handed
// without knowing the scene's objects by name.
#pragma once

#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck::engine {

class Presentation : public Component {
 public:
  Ref<Camera> camera;  // the view of the world; without one only the canvas is drawn
  ObjectRef follow;    // the camera is kept over this object; none: the camera stays put
  Ref<Canvas> canvas;  // the interface drawn over the world, and where clicks go
  // Panels that only their own buttons close: Escape leaves them, and what lies beneath them.
  std::vector<ObjectRef> pinned_panels;
  // Texts the scene shows later that no label holds yet (toasts built at run time, names of
  // things not spawned yet): the fonts chosen must cover them too.
  std::vector<std::string> texts;

  bool pinned(const GameObject& panel) const {
    for (const ObjectRef& p : pinned_panels)
      if (p.try_get() == &panel) return true;
    return false;
  }
};

// The scene's presentation; null when the scene provides none.
inline Presentation* presentation_of(const Scene& scene) {
  return scene.find_component<Presentation>();
}

}  // namespace ck::engine
