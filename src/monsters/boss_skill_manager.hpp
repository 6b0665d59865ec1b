// BossSkillManager: the volley launcher every boss fires through. A fan and a straight spread are
// aimed at the hero; a ring starts from a fixed base direction and spaces its bullets by a whole
// number of degrees. Each bullet is created from the boss's bullet template at the position of
// its source and told its flight; the boss that fires owns it.
#pragma once

#include <vector>

#include "engine/scene.hpp"
#include "monsters/boss_common.hpp"

namespace ck {

// The flight directions of each volley, in firing order; empty when `num` is 0 or less.
// Fan: the unit vector `aim` turned by (i - num / 2) x angle degrees, so an even count has one
// more bullet on the negative side.
std::vector<engine::Vec2> fan_directions(engine::Vec2 aim, int num, float angle);
// Straight spread: `aim` turned about the up axis by 360 / num x i + 1 degrees (whole-number
// division) and flattened: (aim.x cos, aim.y), not renormalised, so every bullet keeps the same
// vertical speed and the spread is sideways.
std::vector<engine::Vec2> straight_directions(engine::Vec2 aim, int num);
// Ring: `base` turned by 360 / num x i degrees (whole-number division); 7 bullets are 51 degrees
// apart with a wider gap of 54 after the last.
std::vector<engine::Vec2> ring_directions(engine::Vec2 base, int num);
// The same into `out` (cleared first), whose capacity the launcher keeps from volley to volley.
void fan_directions(engine::Vec2 aim, int num, float angle, std::vector<engine::Vec2>& out);
void straight_directions(engine::Vec2 aim, int num, std::vector<engine::Vec2>& out);
void ring_directions(engine::Vec2 base, int num, std::vector<engine::Vec2>& out);

class BossSkillManager : public engine::Component {
 public:
  static inline BossSkillManager* instance = nullptr;

  engine::ObjectRef player;  // the hero: fans and straight spreads aim at him

  void awake();
  void on_destroy();

  // Each volley creates its bullets from `go` at the position of `trans`. The bullets belong to
  // `owner` (a scatter or an eye passes on the boss that made it), or to `trans` itself when no
  // owner is given (a boss firing from where it stands).
  void 发射扇形散弹(const engine::Template& go, int num, float angle, float speed,
                    const engine::GameObject& trans, const BossOwner* owner = nullptr);
  void 发射直形散弹(const engine::Template& go, int num, float speed,
                    const engine::GameObject& trans, const BossOwner* owner = nullptr);
  void 发射圆形散弹(const engine::Template& go, int num, float speed,
                    const engine::GameObject& trans, const BossOwner* owner = nullptr);
  // Creates `skill_prfab` at the monster and pushes it once toward the hero with `fly_speed`.
  void 发射类技能(const engine::GameObject& monster_pos, const engine::Template& skill_prfab,
                  float fly_speed);

 private:
  // The unit vector from `from` to the hero; empty without a hero.
  bool aim_from(engine::Vec2 from, engine::Vec2& aim) const;
  void fire(const engine::Template& go, const std::vector<engine::Vec2>& directions, float speed,
            const engine::GameObject& trans, const BossOwner* owner);

  // The volley being fired: kept, so that a ring of bullets costs no heap allocation.
  std::vector<engine::Vec2> directions_;
};

}  // namespace ck
