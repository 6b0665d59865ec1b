// The blacksmith: with what the crystal leaves it forges the artifacts, and ascends them, smelting
// star stones for the star marks the steps take. The Dragonslayer comes first, forged and then
// ascended: its crystal arrows grow with the hero's attack, while the two bursts grow with his
// health and mana, which count for little beside it late in a run.
#include <algorithm>
#include <array>
#include <optional>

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

// The artifacts by the blacksmith's index, in the order it forges and ascends them: each one
// waits for those before it.
constexpr std::array<std::size_t, kArtifactCount> kOrder = {2, 1, 0};

// The star stones it keeps from the smelter: the legendary ones forge and summon clones, and the
// mythic ones pay for the Trial Tower.
constexpr std::string_view kKept[] = {kLegendaryStone, kMythicStone};
// The smelting tab's stones it smelts, in the tab's order (the common ones first: the talents
// want few of them).
constexpr auto kSmelted = [] {
  std::array<std::size_t, kSmeltedStones.size() - std::size(kKept)> out{};
  std::size_t n = 0;
  for (std::size_t k = 0; k < kSmeltedStones.size(); ++k)
    if (std::ranges::find(kKept, kSmeltedStones[k]->key) == std::end(kKept)) out[n++] = k;
  return out;
}();
// Of the rare and epic stones it keeps this many for the talents, which ask for a few of each.
constexpr std::int32_t kKeptForTalents = 8;
std::int32_t kept_for_talents(std::string_view stone) {
  return stone == item_row("普通星石").key ? 0 : kKeptForTalents;
}
// The stones of the tab's place k it may smelt now.
std::int32_t smeltable(Pilot& pilot, std::size_t k) {
  const std::string_view key = kSmeltedStones[k]->key;
  return std::max(0, held(pilot, key) - kept_for_talents(key));
}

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

bool ascension_affordable(Pilot& p, const 神器升阶面板& panel, std::int32_t star_marks) {
  engine::Scene& scene = p.scene();
  const ThingsManager& things = *ThingsManager::instance;
  return held(p, kOre) >= panel.所需魔矿石数量 && star_marks >= panel.所需星之痕数量 &&
         things.觉醒点数 >= kStepAwakeningPoints && spare_coins(scene) >= kStepCoins;
}

// Star marks the stones it smelts would add to those held.
std::int32_t star_marks_within_reach(Pilot& pilot) {
  std::int32_t marks = held(pilot, kStarMarks);
  for (std::size_t k : kSmelted) {
    const Item_SO& stone = pilot.record<Item_SO>(kSmeltedStones[k]->key);
    marks += smeltable(pilot, k) * stone.产出星之痕;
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

bool forged(engine::Scene& scene, std::size_t i) {
  const GameObject* entry = scene.find(scene_names::kForgeEntries[i]);
  return !entry || !entry->active_self();
}

// The next artifact to forge, in the order, if any is left.
std::optional<std::size_t> next_to_forge(engine::Scene& scene) {
  for (std::size_t i : kOrder)
    if (!forged(scene, i)) return i;
  return std::nullopt;
}

// The first artifact in the order still to ascend (forged, below the top), if any.
std::optional<std::size_t> next_to_ascend(engine::Scene& scene) {
  for (std::size_t i : kOrder)
    if (open_ascension(scene, i)) return i;
  return std::nullopt;
}

bool wanted(Pilot& p) {
  engine::Scene& scene = p.scene();
  if (!ThingsManager::instance) return false;
  if (const auto i = next_to_forge(scene); i && forge_affordable(p, *i)) return true;
  const auto i = next_to_ascend(scene);
  return i && ascension_affordable(p, *open_ascension(scene, *i), star_marks_within_reach(p));
}

// The next ascension step in the order, smelting stones while it lacks star marks; false when
// it cannot be paid or was refused.
bool ascend_once(Pilot& p) {
  engine::Scene& scene = p.scene();
  const auto i = next_to_ascend(scene);
  神器升阶面板* panel = i ? open_ascension(scene, *i) : nullptr;
  if (!panel || !ascension_affordable(p, *panel, star_marks_within_reach(p))) return false;
  click_button(scene, scene_names::kBlacksmithTabButtons[2]);
  // A refused smelting (too few of the stone) still counts as a click: he smelts on only while
  // the stone's count falls.
  for (std::size_t k : kSmelted)
    while (held(p, kStarMarks) < panel->所需星之痕数量 && smeltable(p, k) > 0) {
      const std::int32_t stones = held(p, kSmeltedStones[k]->key);
      if (!click_button(scene, scene_names::kSmeltButtons[k]) ||
          held(p, kSmeltedStones[k]->key) >= stones)
        break;
    }
  click_button(scene, scene_names::kBlacksmithTabButtons[1]);
  const std::int32_t before = panel->神器被动->Lv;
  click_button(scene, scene_names::kAscendButtons[*i]);
  if (panel->神器被动->Lv == before) return false;
  ++p.tally.ascensions;
  return true;
}

// Forges what it can pay in the order, then ascends while it can pay.
After at_panel(Pilot& p) {
  engine::Scene& scene = p.scene();
  click_button(scene, scene_names::kBlacksmithTabButtons[0]);
  while (const auto i = next_to_forge(scene)) {
    if (!forge_affordable(p, *i) || !click_button(scene, scene_names::kForgeButtons[*i]) ||
        !forged(scene, *i))
      break;
    ++p.tally.artifacts_forged;
  }
  while (ascend_once(p)) {
  }
  click_button(scene, scene_names::kBlacksmithTabButtons[0]);
  return After::walk_away;
}

}  // namespace

constinit const ErrandHooks kBlacksmithErrand{
    .wanted = wanted, .npc = scene_names::kBlacksmith, .at_panel = at_panel};

}  // namespace ck::autoplay
