/*
 * Handles a lair's cycle through free functions that hold no state: list, timer and flag belong to
 * the calling manager and come in by reference. summon_boss adds to the list, forget_boss removes
 * from it, and drop_ore reads its front, so ore must be dropped before the boss is forgotten. A
 * missing template makes summon_boss and drop_ore create nothing.
 */
#include "world/lair_rules.hpp"

#include <algorithm>

#include "engine/numbers.hpp"

namespace ck {

int ore_for_roll(const OreTable& table, int roll) {
  if (roll <= 47) return table[0];
  if (roll <= 77) return table[1];
  if (roll <= 97) return table[2];
  return table[3];
}

void move_to_point(engine::ObjectRef player, engine::ObjectRef point) {
  engine::GameObject* o = player.try_get();
  engine::GameObject* p = point.try_get();
  if (o && p) o->set_world_position(p->world_position());
}

void hide_panel(engine::ObjectRef panel) {
  if (engine::GameObject* p = panel.try_get()) p->set_active(false);
}

engine::ObjectRef summon_boss(engine::Scene& scene, const engine::Template* boss,
                              engine::ObjectRef spawn_point,
                              std::vector<engine::ObjectRef>& boss_list) {
  const engine::GameObject* at = spawn_point.try_get();
  if (!boss || !at) return {};
  engine::ObjectRef made = scene.instantiate(*boss, at->world_position());
  boss_list.push_back(made);
  return made;
}

void forget_boss(std::vector<engine::ObjectRef>& boss_list, engine::ObjectRef boss) {
  auto it = std::find(boss_list.begin(), boss_list.end(), boss);
  if (it != boss_list.end()) boss_list.erase(it);
}

std::string respawn_countdown_toast(float respawn_time, float timer) {
  // With 30 seconds of rest and a timer at 27.5, 2.5 are left and the toast says 2.
  return engine::format("{0}秒后重生！", engine::round_even(respawn_time - timer));
}

bool lair_cooldown_frame(bool& in_cooldown, float& timer, float respawn_time, float dt) {
  if (in_cooldown) timer += dt;
  // Outside a cooldown the timer stands at 0, so respawn_time must be positive; at 0 every frame
  // would report an end.
  if (timer < respawn_time) return false;
  in_cooldown = false;
  timer = 0;
  return true;
}

void drop_ore(engine::Scene& scene, const OreTable& table, const engine::Template* ore,
              const std::vector<engine::ObjectRef>& boss_list, engine::ObjectRef spawn_point) {
  engine::Random& random = scene.random();
  // The roll is drawn even without an ore template, so the scene's random sequence moves on either
  // way.
  const int count = ore_for_roll(table, random.range(1, 101));
  if (!ore) return;
  const engine::GameObject* from = boss_list.empty() ? nullptr : boss_list.front().try_get();
  if (!from) from = spawn_point.try_get();
  if (!from) return;
  const engine::Vec3 centre = from->world_position();
  for (int i = 0; i < count; ++i) {
    engine::Vec3 at = centre;
    at.x += random.range(-kOreSpread, kOreSpread);
    at.y += random.range(-kOreSpread, kOreSpread);
    scene.instantiate(*ore, at);
  }
}

}  // namespace ck
