// The defence array: with the array's price to spare beyond the crystal's next level and a reserve,
// he builds it at the mage guild when the wave is near, so that the stopped clock leaves him more
// time to train and hunt.
#include "defence/wave_director.hpp"
#include "headless/errands/errand_table.hpp"
#include "hero/hero_attributes.hpp"
#include "scene/default_scene.hpp"

namespace ck::autoplay {

namespace {

// It builds the array only this close to the wave: earlier, training would still have the time.
constexpr float kBuildWithinSeconds = 50;
// Coins it keeps beyond the price, for the talents, the forge and the potions.
constexpr float kReserve = 5000;

bool wanted(Pilot& p) {
  const MonsterMangaer* waves = MonsterMangaer::instance;
  const 人物属性* hero = 人物属性::instance;
  return waves && hero && waves->def_state == MonsterMangaer::Defense_State::未用中 &&
         !waves->正在出怪() && seconds_to_wave() <= kBuildWithinSeconds && !any_threat(p) &&
         spare_coins(p.scene()) >= MonsterMangaer::kDefencePrice + kReserve;
}

After at_panel(Pilot& p) {
  if (click_button(p.scene(), scene_names::kDefenceButton)) ++p.tally.defence_arrays;
  return After::walk_away;
}

}  // namespace

constinit const ErrandHooks kDefenceErrand{
    .wanted = wanted, .npc = scene_names::kMageGuild, .at_panel = at_panel};

}  // namespace ck::autoplay
