/*
 * Scales two endless-mode effects with the director's wave number: how many burst objects a boss
 * drops and how much health a double starts with. The calling boss owns the timer and the
 * template, while the hero's position and the wave are read afresh on each burst. Each scatter
 * created is given the boss as its owner, so its later ring is credited to that boss.
 */
#include "monsters/endless_boss.hpp"

#include "defence/game_manager.hpp"
#include "defence/wave_director.hpp"
#include "engine/diagnostics.hpp"
#include "engine/numbers.hpp"
#include "monsters/boss_common.hpp"
#include "monsters/giant_goblin.hpp"
#include "monsters/monster_attributes.hpp"

namespace ck {

namespace {
std::int32_t wave_number() {
  // Without a director the wave counts as 0, which still yields one burst object.
  return MonsterMangaer::instance ? MonsterMangaer::instance->batchs : 0;
}
}  // namespace

int endless_burst_count(int batchs) {
  // Whole-number division: wave 59 gives 1, wave 60 gives 2, wave 95 gives 3.
  return batchs < 30 ? 1 : batchs / 30;
}

void endless_burst(engine::Component& boss, float& timer, const engine::Template* burst) {
  if (!endless_mode_open() || timer < kEndlessBurstCooldown) return;
  timer = 0;
  const int n = endless_burst_count(wave_number());
  // Formatted only for a log that is on: a burst fires every few seconds at each boss.
  if (engine::diagnostic_log().enabled)
    engine::diagnostic_log().write("能创建的爆裂球" + engine::to_text(n));
  const std::optional<engine::Vec2> hero = hero_position();
  // Tested after the timer reset, so a burst without a hero or template is skipped, not postponed.
  if (!burst || !hero) return;
  engine::Scene& scene = boss.scene();
  for (int i = 0; i < n; ++i) {
    const float dx = scene.random().range(-kEndlessBurstSpread, kEndlessBurstSpread);
    const float dy = scene.random().range(-kEndlessBurstSpread, kEndlessBurstSpread);
    engine::ObjectRef o = scene.instantiate(*burst, {hero->x + dx, hero->y + dy, 0});
    if (auto* scatter = o->get_component<巨型哥布林_球形子弹爆裂>())
      scatter->所属BOSS.set(boss.object_ref());
  }
}

void 无尽模式BOSS分身::start() {
  if (!endless_mode_open()) return;
  if (auto* attributes = get_component<怪物属性>()) {
    // Wave 40 gives 400000.
    const float hp = static_cast<float>(wave_number()) * kEndlessDoubleHealthPerWave;
    attributes->mon_hp = hp;
    attributes->mon_maxhp = hp;
  }
}

}  // namespace ck
