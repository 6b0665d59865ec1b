// What the four lair managers share: the move to a lair's arrival point, the boss summoned at its
// spawn point, the respawn cooldown of the Ancient Ruins and Purgatory, and their ore reward.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/messages.hpp"
#include "engine/numbers.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "world/teleports.hpp"

namespace ck {

// Ore pickups paid for a kill, by the roll from 1 to 100: 1-47, 48-77, 78-97, 98-100.
using OreTable = std::array<int, 4>;
inline constexpr OreTable kAncientRuinsOre = {4, 6, 10, 20};
inline constexpr OreTable kPurgatoryOre = {2, 3, 5, 10};
// Half-width of the square around the dying boss where its ore appears.
inline constexpr float kOreSpread = 2.0f;

// The number of ore pickups of `table` for a roll from 1 to 100.
int ore_for_roll(const OreTable& table, int roll);

// Moves `player` to `point`; nothing when either is gone.
void move_to_point(engine::ObjectRef player, engine::ObjectRef point);
// Hides the lair's panel after an entry; nothing when it is gone.
void hide_panel(engine::ObjectRef panel);
// Creates `boss` at `spawn_point` and lists it; none when either is missing.
engine::ObjectRef summon_boss(engine::Scene& scene, const engine::Template* boss,
                              engine::ObjectRef spawn_point,
                              std::vector<engine::ObjectRef>& boss_list);
// Forgets a dying boss of a lair's list.
void forget_boss(std::vector<engine::ObjectRef>& boss_list, engine::ObjectRef boss);

// The refusal of an entry during the cooldown: the seconds left, rounded ties to even.
std::string respawn_countdown_toast(float respawn_time, float timer);
// One frame of a resting lair's cooldown; true when the cooldown ends in it.
bool lair_cooldown_frame(bool& in_cooldown, float& timer, float respawn_time, float dt);
// The ore reward of a resting lair: a roll on `table`, each pickup created at the first listed
// boss (the dying one) plus up to 2 on each axis; at the spawn point if no boss is listed.
void drop_ore(engine::Scene& scene, const OreTable& table, const engine::Template* ore,
              const std::vector<engine::ObjectRef>& boss_list, engine::ObjectRef spawn_point);

// What the four lair managers share: the single instance, the mage guild's panel that an entry
// closes, the hero, the boss's spawn point and the living boss (zero or one). `Self` is the
// lair's own manager, which keeps its own place in the order of component types.
template <class Self>
class Lair : public engine::Component {
 public:
  static inline Self* instance = nullptr;

  engine::ObjectRef 魔法师协会面板;  // hidden after an entry
  engine::ObjectRef player;
  engine::ObjectRef 复活点;
  std::vector<engine::ObjectRef> boss_list;  // the living boss, if any

  void awake() { engine::claim_instance(instance, static_cast<Self*>(this)); }
  void on_destroy() { engine::release_instance(instance, static_cast<Self*>(this)); }

 protected:
  // The hero to the lair's arrival point (a field of the teleport registry).
  void arrive(engine::ObjectRef Trans_Manager::*point) {
    if (Trans_Manager* points = Trans_Manager::instance) move_to_point(player, points->*point);
  }
};

// The Ancient Ruins and Purgatory: an entry sends the hero to the lair and summons its boss
// (`Self::summon`) when none is alive; the boss's death pays magic ore (`Self::kOre`) and rests the
// lair for 设置重生时间 seconds, during which entries are refused with the seconds left; the end
// of the rest is announced (`Self::kRespawned`).
template <class Self>
class RestingLair : public Lair<Self> {
 public:
  const engine::Template* 魔矿石 = nullptr;  // the ore pickup
  float 设置重生时间 = 0;                    // seconds of rest after a kill; must be positive

 private:
  float 计时器 = 0;

 public:
  bool 进入CD = false;

  void update(float dt) {
    if (lair_cooldown_frame(进入CD, 计时器, 设置重生时间, dt)) toast(Self::kRespawned);
  }
  // The ore reward of a kill.
  void 神器材料() { drop_ore(this->scene(), Self::kOre, 魔矿石, this->boss_list, this->复活点); }
  float rest_timer() const { return 计时器; }

 protected:
  void enter(engine::ObjectRef Trans_Manager::*point) {
    if (进入CD) {
      toast(respawn_countdown_toast(设置重生时间, 计时器));
      return;
    }
    this->arrive(point);
    if (this->boss_list.empty()) static_cast<Self&>(*this).summon();
    hide_panel(this->魔法师协会面板);
  }
};

// The Trial Tower and the Death Abyss: the layer grows by one with each boss killed, and the
// entry's button shows it (按钮信息, in the format `Self::kLayerLabel`).
template <class Self>
class LayeredLair : public Lair<Self> {
 public:
  engine::Ref<engine::Text> 按钮信息;  // the layer label
  std::int32_t layers = 0;

  void update(float) {
    if (engine::Text* label = 按钮信息.try_get())
      label->set_text(engine::format_fixed(Self::kLayerLabel, layers));
  }
};

}  // namespace ck
