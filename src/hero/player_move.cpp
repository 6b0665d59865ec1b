#include "hero/player_move.hpp"

#include <cmath>

#include "engine/input.hpp"

namespace ck {

using engine::Vec2;
using engine::Vec3;

void Player_move::awake() {
  if (engine::Body* body = get_component<engine::Body>()) rb = engine::ref_of(*body);
}

void Player_move::fixed_update(float) {
  const engine::Input& input = scene().input();
  Move(input.horizontal(), input.vertical());
}

void Player_move::Move(float h, float v) {
  // Any tilt walks at full speed: only the stick's direction counts.
  float len = std::sqrt(h * h + v * v);
  Vec3 dir = len > 1e-5f ? Vec3{h / len, v / len, 0} : Vec3{};
  const float step = static_cast<float>(engine::Scene::kFixedStep);
  movement = Vec3{dir.x * speed * step, dir.y * speed * step, 0};
  // A stick at rest leaves the hero alone, so the keyboard steps of the same step stand.
  if (movement.x == 0 && movement.y == 0) return;
  Vec2 target = game_object().position2() + Vec2{movement.x, movement.y};
  if (engine::Body* body = rb.try_get())
    body->move_to(target);
  else
    game_object().set_world_position(target);
}

}  // namespace ck
