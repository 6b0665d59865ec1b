// Player_Ui_Info: the hero's status on the screen. Every frame it fills the health, mana and
// experience bars with their labels, the level, the wave number and the seconds to the next wave,
// from the hero's attributes and the wave director. Its button opens the hero-details panel.
#pragma once

#include <cstdint>

#include "common/execution_order.hpp"
#include "engine/numbers.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

class Player_Ui_Info : public engine::Component {
 public:
  static constexpr int execution_order = order::Player_Ui_Info;
  engine::ObjectRef 人物详情面板;  // the hero-details panel
  engine::Ref<engine::Slider> s_hp;
  engine::Ref<engine::Text> t_hp;  // "current/maximum" health
  engine::Ref<engine::Slider> s_mp;
  engine::Ref<engine::Text> t_mp;  // "current/maximum" mana
  engine::Ref<engine::Slider> s_exp;
  engine::Ref<engine::Text> t_lv;     // "LV." and the level
  engine::Ref<engine::Text> t_batch;  // the wave number
  engine::Ref<engine::Text> 倒计时;   // seconds until the next wave

  void update(float dt);

  // Bound to a button: shows the hero-details panel.
  void open_player_ui();

 private:
  // The labels' texts, formatted again only when their values change.
  engine::FormatMemo<float, float> hp_text_, mp_text_;
  engine::FormatMemo<float> lv_text_, countdown_text_;
  engine::FormatMemo<std::int32_t> batch_text_;
};

}  // namespace ck
