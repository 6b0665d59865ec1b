// The autoplay's errands: one small strategy per part of the game, each in its own file beside
// this one, registered in one table. A row names the errand (its key and its name in reports),
// its place in the autopilot's decision order, and the hooks it takes part in:
//  - new_run:        once at the start of each run;
//  - each_frame:     every frame the hero is up, before anything else (drinking, casting...);
//  - away:           out of town in the errand's own zone: drives the hero; true when it did, and
//                    the frame is then over (the hero is in one zone at a time);
//  - guard:          at home: keeps the hero at the crystal; true while a fight holds him there;
//  - claims_coins:   at home or in a room: whether it means to spend coins on a walk in town
//                    (`fighting`: a fight keeps him from walking now), so that no errand after it
//                    spends them from afar;
//  - spend_anywhere: spends from wherever the hero is what no errand before it claims;
//  - wanted, npc, at_panel: a town errand between fights: whether it has work now, the NPC whose
//                    panel it uses, and the work done there once the panel is open.
// The autopilot runs the rows in the order of their places, hook by hook (autopilot.cpp).
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "headless/errands/pilot.hpp"
#include "scene/default_scene.hpp"

namespace ck::autoplay {

// What follows the work at an NPC's panel: walking out of his area again, or nothing, the
// hero having left by a teleport.
enum class After { walk_away, gone };

struct ErrandRow {
  const char* key;
  const char* name;
  int place;
  void (*new_run)(Pilot& p) = nullptr;
  void (*each_frame)(Pilot& p) = nullptr;
  bool (*away)(Pilot& p) = nullptr;
  bool (*guard)(Pilot& p) = nullptr;
  bool (*claims_coins)(Pilot& p, bool fighting) = nullptr;
  bool (*spend_anywhere)(Pilot& p) = nullptr;
  bool (*wanted)(Pilot& p) = nullptr;
  const char* npc = nullptr;
  After (*at_panel)(Pilot& p) = nullptr;
};

// ---- the errands, one namespace each, defined in errands/<namespace>.cpp (the fragments and the
// souls, the two exchanges, share exchange_errand.cpp) ----
namespace fight_errand {
bool guard(Pilot& p);
}
namespace talent_errand {
void new_run(Pilot& p);
bool claims_coins(Pilot& p, bool fighting);
bool wanted(Pilot& p);
After at_panel(Pilot& p);
}  // namespace talent_errand
namespace crystal_errand {
bool claims_coins(Pilot& p, bool fighting);
bool wanted(Pilot& p);
After at_panel(Pilot& p);
}  // namespace crystal_errand
namespace potion_errand {
void each_frame(Pilot& p);
bool wanted(Pilot& p);
After at_panel(Pilot& p);
}  // namespace potion_errand
namespace blessing_errand {
void each_frame(Pilot& p);
}
namespace skill_errand {
void each_frame(Pilot& p);
bool spend_anywhere(Pilot& p);
}  // namespace skill_errand
namespace clone_errand {
void each_frame(Pilot& p);
}
namespace fragment_errand {
bool wanted(Pilot& p);
After at_panel(Pilot& p);
}  // namespace fragment_errand
namespace soul_errand {
bool wanted(Pilot& p);
After at_panel(Pilot& p);
}  // namespace soul_errand
namespace blacksmith_errand {
bool wanted(Pilot& p);
After at_panel(Pilot& p);
}  // namespace blacksmith_errand
namespace training_errand {
bool away(Pilot& p);
bool wanted(Pilot& p);
After at_panel(Pilot& p);
}  // namespace training_errand
namespace venture_errand {
bool away(Pilot& p);
bool wanted(Pilot& p);
After at_panel(Pilot& p);
}  // namespace venture_errand

// The decisions, first first: a fight at the crystal before anything in town; a talent in reach
// before the crystal's level (only one cheaper than that level is ever in reach), and both before
// the skills' upgrades, which the skill master's shortcut buys from anywhere; drinking, blessing,
// casting and summoning every frame; in town the potions, the fragments, the souls and the
// blacksmith before the training rooms for a weak or poor hero and the forest or a lair for a
// strong one.
// clang-format off
inline constexpr ErrandRow kErrands[] = {
    {.key = "fight", .name = "fights near the crystal", .place = 1, .guard = fight_errand::guard},
    {.key = "talents", .name = "learns talents at the astrologer", .place = 2,
     .new_run = talent_errand::new_run, .claims_coins = talent_errand::claims_coins,
     .wanted = talent_errand::wanted, .npc = scene_names::kAstrologer, .at_panel = talent_errand::at_panel},
    {.key = "crystal", .name = "upgrades the crystal at the mage guild", .place = 3,
     .claims_coins = crystal_errand::claims_coins, .wanted = crystal_errand::wanted,
     .npc = scene_names::kMageGuild, .at_panel = crystal_errand::at_panel},
    {.key = "potions", .name = "drinks and buys small red crystals", .place = 4,
     .each_frame = potion_errand::each_frame, .wanted = potion_errand::wanted, .npc = scene_names::kMerchant,
     .at_panel = potion_errand::at_panel},
    {.key = "blessings", .name = "picks a blessing", .place = 5,
     .each_frame = blessing_errand::each_frame},
    {.key = "skills", .name = "casts and upgrades the skills", .place = 6,
     .each_frame = skill_errand::each_frame, .spend_anywhere = skill_errand::spend_anywhere},
    {.key = "clones", .name = "summons clones in a fight", .place = 7,
     .each_frame = clone_errand::each_frame},
    {.key = "fragments", .name = "spends memory fragments at the flower spirit", .place = 8,
     .wanted = fragment_errand::wanted, .npc = scene_names::kFlowerSpirit,
     .at_panel = fragment_errand::at_panel},
    {.key = "souls", .name = "spends trial souls at the paladin", .place = 9,
     .wanted = soul_errand::wanted, .npc = scene_names::kPaladin, .at_panel = soul_errand::at_panel},
    {.key = "blacksmith", .name = "forges, smelts and ascends at the blacksmith", .place = 10,
     .wanted = blacksmith_errand::wanted, .npc = scene_names::kBlacksmith,
     .at_panel = blacksmith_errand::at_panel},
    {.key = "training", .name = "trains in the training rooms", .place = 11,
     .away = training_errand::away, .wanted = training_errand::wanted, .npc = scene_names::kTrainingHall,
     .at_panel = training_errand::at_panel},
    {.key = "venture", .name = "ventures into the forest and the lairs", .place = 12,
     .away = venture_errand::away, .wanted = venture_errand::wanted, .npc = scene_names::kMageGuild,
     .at_panel = venture_errand::at_panel},
};
// clang-format on

// The rows in the order of their places (ties keep the rows' order).
std::vector<const ErrandRow*> in_decision_order(std::span<const ErrandRow> rows);

// The table's problems, one line each naming the row: a key or a place used twice, a row without
// a hook, a town errand without its test, its NPC or its work, an NPC the town does not have.
// Empty when the table is sound.
std::string check_errands(std::span<const ErrandRow> rows);

// Spends from wherever the hero is what no errand claims: each row's spend_anywhere runs, in the
// decision order, until a row claims the coins (`fighting` as for claims_coins).
void spend_spare(Pilot& p, bool fighting);

}  // namespace ck::autoplay
