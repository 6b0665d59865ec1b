/*
 * Keeps the forest populated on two clocks: a routine adds field monsters at a fixed interval,
 * while `update` times the return of each dead boss. The public counts link spawning to dying,
 * since the routine raises them and a monster's death lowers them, which opens room under the cap.
 * Band edges and boss spawn points are scene objects whose positions are read at each use, so
 * moving one affects the next spawn.
 */
#include "world/forest_manager.hpp"

#include <algorithm>
#include <string>

#include "engine/diagnostics.hpp"

namespace ck {

namespace {
float x_of(const engine::ObjectRef& ref) {
  const engine::GameObject* o = ref.try_get();
  // A marker that no longer exists counts as coordinate 0, so a point is still drawn, with that
  // edge of the band on the axis.
  return o ? o->world_position().x : 0.0f;
}
float y_of(const engine::ObjectRef& ref) {
  const engine::GameObject* o = ref.try_get();
  return o ? o->world_position().y : 0.0f;
}
}  // namespace

void 星夜森林野怪管理器::awake() {
  engine::claim_instance(instance, this);
}

void 星夜森林野怪管理器::on_destroy() {
  engine::release_instance(instance, this);
}

void 星夜森林野怪管理器::start() {
  scene().start_routine(*this, "Create_mon", Create_mon());
  初始化boss();
}

void 星夜森林野怪管理器::update(float dt) {
  boss0_复活(dt);
  boss1_复活(dt);
  boss2_复活(dt);
}

engine::Vec2 星夜森林野怪管理器::band_point(const engine::ObjectRef& from,
                                            const engine::ObjectRef& to) {
  engine::Random& random = scene().random();
  const float x = random.range(x_of(左), x_of(右));
  const float y = random.range(y_of(from), y_of(to));
  return {x, y};
}

engine::Vec2 星夜森林野怪管理器::初级区域() {
  return band_point(最下, 中2);
}
engine::Vec2 星夜森林野怪管理器::中级区域() {
  return band_point(中2, 中1);
}
engine::Vec2 星夜森林野怪管理器::高级区域() {
  return band_point(中1, 最上);
}

engine::ObjectRef 星夜森林野怪管理器::boss(int index) const {
  const engine::ObjectRef& b = index == 0 ? boss_0 : index == 1 ? boss_1 : boss_2;
  // A dead boss yields an empty reference, not the stale one. An index other than 0 or 1 selects
  // boss_2.
  return b.alive() ? b : engine::ObjectRef{};
}

void 星夜森林野怪管理器::spawn_kind(const engine::Template* kind, float& count, float cap,
                                    std::vector<engine::ObjectRef>& list, engine::Vec2 at) {
  if (!kind) return;
  // Room is made only when the list is full: with a cap of 5 an empty list reserves 6 places, and
  // a full list of 6 grows to 12. A negative cap is raised to 0 before the conversion to an
  // unsigned size.
  if (list.size() == list.capacity())
    list.reserve(std::max(2 * list.size(), std::size_t(std::max(cap, 0.0f)) + 1));
  // List entry and count go up together, because `forget` lowers the count only for a monster it
  // finds in the list.
  list.push_back(scene().instantiate(*kind, {at.x, at.y, 0}));
  count += 1;
}

engine::Routine 星夜森林野怪管理器::Create_mon() {
  for (;;) {
    // A band's point is drawn only when its kind spawns, so a full kind leaves the others'
    // points as they would be.
    if (蘑菇怪个数 < 蘑菇怪上限) spawn_kind(蘑菇怪, 蘑菇怪个数, 蘑菇怪上限, 蘑菇怪列表, 初级区域());
    if (野怪狼人个数 < 野怪狼人上限)
      spawn_kind(野怪狼人, 野怪狼人个数, 野怪狼人上限, 野怪狼人列表, 中级区域());
    if (森林恶鬼个数 < 森林恶鬼上限)
      spawn_kind(森林恶鬼, 森林恶鬼个数, 森林恶鬼上限, 森林恶鬼列表, 高级区域());
    // Waiting comes last, so the first monsters appear at once; an empty kind with a cap of 3
    // fills up after the steps at 0, 5 and 10 seconds.
    co_await engine::seconds(kForestSpawnInterval);
  }
}

void 星夜森林野怪管理器::初始化boss() {
  // Indices 0 to 2 are read from this list, here and in `respawn`, so a shorter one places no boss
  // at all.
  if (野怪boss.size() < 3) {
    engine::diagnostic_log().write(
        "星夜森林野怪管理器: 野怪boss needs the three forest bosses, has " +
        std::to_string(野怪boss.size()));
    return;
  }
  // An empty result looks like a dead boss to `respawn`, which tries again once the delay has run.
  auto place = [this](int index, const engine::ObjectRef& point) {
    const engine::Template* tpl = 野怪boss[static_cast<std::size_t>(index)];
    const engine::GameObject* at = point.try_get();
    if (!tpl || !at) return engine::ObjectRef{};
    return scene().instantiate(*tpl, at->world_position());
  };
  boss_0 = place(0, 四眼孔雀复活点);
  boss_1 = place(1, 远古魔像复活点);
  boss_2 = place(2, 荒野死神复活点);
}

void 星夜森林野怪管理器::respawn(int index, engine::ObjectRef& instance_field, float& timer,
                                 float delay, const engine::ObjectRef& spawn_point, float dt) {
  // While the boss lives its timer rests at 0, so the delay counts from the first update that
  // finds it gone.
  if (instance_field.alive()) return;
  if (野怪boss.size() < 3) return;  // reported once at start
  timer += dt;
  if (timer < delay) return;
  const engine::Template* tpl = 野怪boss[static_cast<std::size_t>(index)];
  const engine::GameObject* at = spawn_point.try_get();
  if (tpl && at) instance_field = scene().instantiate(*tpl, at->world_position());
  // Reset even when the template or spawn point was absent, so the next try waits the whole delay
  // again. With a delay of 15 and a dt of 0.5, a try comes on every 30th update.
  timer = 0;
}

void 星夜森林野怪管理器::boss0_复活(float dt) {
  respawn(0, boss_0, 计时器0, kPeacockRespawnDelay, 四眼孔雀复活点, dt);
}
void 星夜森林野怪管理器::boss1_复活(float dt) {
  respawn(1, boss_1, 计时器1, kGolemRespawnDelay, 远古魔像复活点, dt);
}
void 星夜森林野怪管理器::boss2_复活(float dt) {
  respawn(2, boss_2, 计时器2, kReaperRespawnDelay, 荒野死神复活点, dt);
}

}  // namespace ck
