// The blacksmith: with what the crystal leaves it forges the artifacts, and ascends them, smelting
// star stones for the star marks the steps take.
#include <algorithm>
#include <array>

#include "economy/blacksmith.hpp"
#include "economy/item_records.hpp"
#include "economy/item_table.hpp"
#include "economy/things_manager.hpp"
#include "engine/records.hpp"
#include "headless/errands/errand_table.hpp"
#include "scene/default_scene.hpp"

namespace ck::autoplay {

namespace {

using engine::GameObject;

constexpr std::size_t kArtifactCount = std::size(kArtifacts);
static_assert(scene_names::kForgeEntries.size() == kArtifactCount &&
              scene_names::kAscensionPanels.size() == kArtifactCount);

// The star stones it keeps from the smelter: the legendary ones forge and summon clones, and the
// mythic ones pay for the Trial Tower.
constexpr std::string_view kKept[] = {kLegendaryStone, kMythicStone};
// The smelting tab's stones it smelts, in the tab's order.
constexpr auto kSmelted = [] {
  std::array<std::size_t, kSmeltedStones.size() - std::size(kKept)> out{};
  std::size_t n = 0;
  for (std::size_t k = 0; k < kSmeltedStones.size(); ++k)
    if (std::ranges::find(kKept, kSmeltedStones[k]->key) == std::end(kKept)) out[n++] = k;
  return out;
}();

// The artifact's ascension panel once it is forged and below the top level; null otherwise.
神器升阶面板* open_ascension(engine::Scene& scene, std::size_t i) {
  GameObject* o = scene.find(scene_names::kAscensionPanels[i]);
  if (!o || !o->active_self()) return nullptr;
  神器升阶面板* p = nullptr;
  switch (i) {
    case 0:
      p = o->get_component<吞噬>();
      break;
    case 1:
      p = o->get_component<升阶_贤者之石>();
      break;
    default:
      p = o->get_component<升阶_屠龙者>();
      break;
  }
  return p && p->神器被动 && p->神器被动->Lv < kTopLevel ? p : nullptr;
}

bool ascension_affordable(Pilot& pilot, const 神器升阶面板& p, std::int32_t star_marks) {
  engine::Scene& scene = pilot.scene();
  const ThingsManager& things = *ThingsManager::instance;
  return held(pilot, kOre) >= p.所需魔矿石数量 && star_marks >= p.所需星之痕数量 &&
         things.觉醒点数 >= kStepAwakeningPoints && spare_coins(scene) >= kStepCoins;
}

// Star marks the stones it smelts would add to those held.
std::int32_t star_marks_within_reach(Pilot& pilot) {
  std::int32_t marks = held(pilot, kStarMarks);
  for (std::size_t k : kSmelted) {
    const Item_SO& stone = pilot.record<Item_SO>(kSmeltedStones[k]->key);
    marks += stone.itemCount * stone.产出星之痕;
  }
  return marks;
}

bool forge_affordable(Pilot& pilot, std::size_t i) {
  engine::Scene& scene = pilot.scene();
  GameObject* entry = scene.find(scene_names::kForgeEntries[i]);
  auto* forge = entry ? entry->get_component<锻造神器>() : nullptr;
  return forge && entry->active_self() && held(pilot, kOre) >= kForgeOre &&
         held(pilot, kLegendaryStone) >= kForgeLegendaryStones &&
         spare_coins(scene) >= forge->need_coin;
}

bool wanted(Pilot& p) {
  engine::Scene& scene = p.scene();
  if (!ThingsManager::instance) return false;
  const std::int32_t marks = star_marks_within_reach(p);
  for (std::size_t i = 0; i < kArtifactCount; ++i) {
    if (forge_affordable(p, i)) return true;
    if (const 神器升阶面板* panel = open_ascension(scene, i);
        panel && ascension_affordable(p, *panel, marks))
      return true;
  }
  return false;
}

// Forges what it can pay, smelts stones while an ascension lacks star marks, and ascends while it
// can pay.
After at_panel(Pilot& p) {
  engine::Scene& scene = p.scene();
  click_button(scene, scene_names::kBlacksmithTabButtons[0]);
  for (std::size_t i = 0; i < kArtifactCount; ++i)
    if (forge_affordable(p, i) && click_button(scene, scene_names::kForgeButtons[i]))
      ++p.tally.artifacts_forged;
  for (std::size_t i = 0; i < kArtifactCount; ++i) {
    for (int step = 0; step < kTopLevel; ++step) {
      神器升阶面板* panel = open_ascension(scene, i);
      if (!panel || !ascension_affordable(p, *panel, star_marks_within_reach(p))) break;
      click_button(scene, scene_names::kBlacksmithTabButtons[2]);
      // A refused smelting (too few of the stone) still counts as a click: he smelts on only
      // while the stone's count falls.
      for (std::size_t k : kSmelted)
        while (held(p, kStarMarks) < panel->所需星之痕数量) {
          const std::int32_t stones = held(p, kSmeltedStones[k]->key);
          if (!click_button(scene, scene_names::kSmeltButtons[k]) ||
              held(p, kSmeltedStones[k]->key) >= stones)
            break;
        }
      click_button(scene, scene_names::kBlacksmithTabButtons[1]);
      const std::int32_t before = panel->神器被动->Lv;
      click_button(scene, scene_names::kAscendButtons[i]);
      if (panel->神器被动->Lv == before) break;
      ++p.tally.ascensions;
    }
  }
  click_button(scene, scene_names::kBlacksmithTabButtons[0]);
  return After::walk_away;
}

}  // namespace

constinit const ErrandHooks kBlacksmithErrand{
    .wanted = wanted, .npc = scene_names::kBlacksmith, .at_panel = at_panel};

}  // namespace ck::autoplay
