// 设置: the settings panel's three buttons: the background music on and off, the crystal's
// self-destruct that ends the run (refused during the first wave), and quitting the game.
#pragma once

#include "engine/audio.hpp"
#include "engine/scene.hpp"

namespace ck {

class 设置 : public engine::Component {
 public:
  engine::Ref<engine::SoundSource> BGM;  // the background music
  engine::ObjectRef 水晶;                // the main crystal (carries Crystal)
  engine::ObjectRef 人物详情面板;        // the hero-details panel

  // Bound to a button: disables the music when it is enabled, enables it otherwise.
  void 关闭音乐();
  // Bound to a button: after the first wave, sets the crystal's health to -1 so the run ends.
  void 自爆水晶();
  // Bound to a button: quits the game.
  void 退出游戏();
};

}  // namespace ck
