// The defence array: a hero too weak for the next wave, with the array's price to spare, builds it
// at the mage guild when the wave is near, so that the stopped clock leaves him more time to train.
#include "defence/wave_director.hpp"
#include "headless/errands/errand_table.hpp"
#include "hero/hero_attributes.hpp"
#include "scene/default_scene.hpp"

namespace ck::autoplay {

namespace {

// It builds the array only this close to the wave: earlier, training would still have the time.
constexpr float kBuildWithinSeconds = 50;

bool wanted(Pilot& p) {
  const MonsterMangaer* waves = MonsterMangaer::instance;
  const 人物属性* hero = 人物属性::instance;
  return waves && hero && waves->def_state == MonsterMangaer::Defense_State::未用中 &&
         !waves->正在出怪() && weak(*hero) && seconds_to_wave() <= kBuildWithinSeconds &&
         !any_threat(p.scene()) && spare_coins(p.scene()) >= MonsterMangaer::kDefencePrice;
}

After at_panel(Pilot& p) {
  if (click_button(p.scene(), scene_names::kDefenceButton)) ++p.tally.defence_arrays;
  return After::walk_away;
}

}  // namespace

constinit const ErrandHooks kDefenceErrand{
    .wanted = wanted, .npc = scene_names::kMageGuild, .at_panel = at_panel};

}  // namespace ck::autoplay
