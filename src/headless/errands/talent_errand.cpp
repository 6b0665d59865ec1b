// Talents: at the astrologer it learns them along a fixed path, each as soon as it can pay for it,
// before a crystal level that costs more.
#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "economy/things_manager.hpp"
#include "engine/ui.hpp"
#include "headless/errands/errand_table.hpp"
#include "scene/default_scene.hpp"
#include "talents/talent_table.hpp"
#include "talents/talent_tree.hpp"

namespace ck::autoplay {

namespace {

using engine::GameObject;

// The talents in the order the autoplay learns them, each row's place on its path: the battle
// roots first (the hero's arrows do the killing) with the blessings right after, so that the kills
// count toward them from the first waves; health next, then mana, the clones once the mana can pay
// for them, and the skills' talents.
std::vector<const TalentRow*> talent_path() {
  std::vector<const TalentRow*> path;
  for (const TalentRow* row : kTalentTree)
    if (row->autoplay > 0) path.push_back(row);
  std::ranges::sort(path, {}, &TalentRow::autoplay);
  return path;
}

// A talent that is no use without an item waits on the path until one is held: the first clone
// talent, for the legendary star stone each summoning costs.
struct TalentWait {
  std::string_view talent;
  std::string_view item;
};
constexpr TalentWait kTalentWaits[] = {{"玩家分身I", kLegendaryStone}};

// The next talent on the path the hero can learn and pay for now, keeping back the price of a
// small red crystal. While the crystal can still be upgraded, only a talent cheaper than its next
// level: the crystal comes first, but its later levels cost many waves of coins.
const TalentButton* next_talent(Pilot& p) {
  const ThingsManager* things = ThingsManager::instance;
  if (!things) return nullptr;
  engine::Scene& scene = p.scene();
  const float cap = crystal_price_cap(scene);
  const float reserve = small_red_price();
  for (const engine::Ref<TalentButton>& button : p.talent_path) {
    const TalentButton* b = button.try_get();
    if (!b || shown_self(b->talen_skill) || !shown_self(b->技能前置条件)) continue;
    // Out of reach for now: a cheaper one further on may not be.
    const auto price = static_cast<float>(b->cost_coin);
    if (things->coin < price + reserve || price >= cap) continue;
    if (!b->test_A() || !b->test_B() || !b->test_C()) continue;
    const bool waits = std::ranges::any_of(kTalentWaits, [&](const TalentWait& w) {
      return b->talenDate && b->talenDate->talentName == w.talent && held(p, w.item) == 0;
    });
    if (!waits) return b;
  }
  return nullptr;
}

// Whether a talent on the path whose prerequisite is learned lacks its star stones.
void each_frame(Pilot& p) {
  p.wants_stones = false;
  for (const engine::Ref<TalentButton>& button : p.talent_path) {
    const TalentButton* b = button.try_get();
    if (!b || shown_self(b->talen_skill) || !shown_self(b->技能前置条件)) continue;
    if (!b->test_A() || !b->test_B() || !b->test_C()) {
      p.wants_stones = true;
      return;
    }
  }
}

// The path's buttons, found once a run rather than by name at every frame.
void new_run(Pilot& p) {
  p.talent_path.clear();
  for (const TalentRow* row : talent_path())
    if (GameObject* o = p.scene().find(std::string("天赋_") + row->key))
      if (TalentButton* b = o->get_component<TalentButton>())
        p.talent_path.push_back(engine::ref_of(*b));
}

// A talent in reach waits for the walk to the astrologer: the skills do not take its coins.
bool claims_coins(Pilot& p, bool) {
  return next_talent(p) != nullptr;
}

bool wanted(Pilot& p) {
  return next_talent(p) != nullptr;
}

// As a person would: turn to the talent's page, tap it, learn it.
After at_panel(Pilot& p) {
  engine::Scene& scene = p.scene();
  if (const TalentButton* talent = next_talent(p))
    if (auto* b = talent->get_component<engine::Button>()) {
      for (const char* tab : scene_names::kTalentPageTabs)
        if (!b->can_click()) click_button(scene, tab);
      if (b->click()) click_button(scene, scene_names::kLearnTalentButton);
    }
  return After::walk_away;
}

}  // namespace

constinit const ErrandHooks kTalentErrand{.new_run = new_run,
                                          .each_frame = each_frame,
                                          .claims_coins = claims_coins,
                                          .wanted = wanted,
                                          .npc = scene_names::kAstrologer,
                                          .at_panel = at_panel};

}  // namespace ck::autoplay
