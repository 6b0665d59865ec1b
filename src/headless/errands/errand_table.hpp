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
// The autopilot runs the rows in the order of their places, hook by hook (autopilot.cpp); each
// errand's file defines its hooks and nothing else.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "headless/errands/pilot.hpp"
#include "scene/default_scene.hpp"

namespace ck::autoplay {

// What follows the work at an NPC's panel: walking out of his area again, or nothing, the
// hero having left by a teleport.
enum class After { walk_away, gone };

// What an errand does, hook by hook (none: it takes no part in that hook).
struct ErrandHooks {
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

struct ErrandRow {
  const char* key;
  const char* name;  // in reports
  int place;         // in the decision order, 1 first
  const ErrandHooks* does;
  // Whether a profile runs the errand at all; none: every profile does.
  bool (*runs)(const Profile& profile) = nullptr;
};

// The switches of the errands' rows: the system an errand serves, the shopping that belongs to
// none, the venture (the forest or the lairs), and the endless mode.
template <System S>
bool uses(const Profile& profile) {
  return profile.uses(S);
}
inline bool shops(const Profile& profile) {
  return profile.shops();
}
inline bool ventures(const Profile& profile) {
  return profile.uses(System::forest) || profile.uses(System::lairs);
}
inline bool plays_endless(const Profile& profile) {
  return profile.endless;
}

// The errands, each defined in its own file (errands/<name>_errand.cpp; the fragments and the
// souls, the two exchanges, share exchange_errand.cpp).
extern const ErrandHooks kFightErrand, kTalentErrand, kCrystalErrand, kPotionErrand,
    kBlessingErrand, kSkillErrand, kCloneErrand, kFragmentErrand, kSoulErrand, kBlacksmithErrand,
    kTrainingErrand, kVentureErrand, kDefenceErrand, kEndlessErrand;

// The decisions, first first: a fight at the crystal before anything in town; a talent in reach
// before the crystal's level (only one cheaper than that level is ever in reach), and both before
// the skills' upgrades, which the skill master's shortcut buys from anywhere; drinking, blessing,
// casting and summoning every frame; in town the potions, the fragments, the souls and the
// blacksmith before the training rooms for a weak or poor hero and the forest or a lair for a
// strong one.
inline constexpr ErrandRow kErrands[] = {
    {"fight", "fights near the crystal", 1, &kFightErrand},
    {"endless", "opens the endless mode after a victory", 2, &kEndlessErrand, plays_endless},
    {"talents", "learns talents at the astrologer", 3, &kTalentErrand, uses<System::talents>},
    {"crystal", "upgrades the crystal at the mage guild", 4, &kCrystalErrand,
     uses<System::crystal>},
    {"potions", "drinks and buys small red crystals", 5, &kPotionErrand},
    {"blessings", "picks a blessing", 6, &kBlessingErrand, uses<System::blessings>},
    {"skills", "casts and upgrades the skills", 7, &kSkillErrand, uses<System::skills>},
    {"clones", "summons clones in a fight", 8, &kCloneErrand, uses<System::clones>},
    {"fragments", "spends memory fragments at the flower spirit", 9, &kFragmentErrand, shops},
    {"souls", "spends trial souls at the paladin", 10, &kSoulErrand, shops},
    {"blacksmith", "forges, smelts and ascends at the blacksmith", 11, &kBlacksmithErrand,
     uses<System::artifacts>},
    {"defence", "builds the defence array for a longer training", 12, &kDefenceErrand,
     uses<System::defence>},
    {"training", "trains in the training rooms", 13, &kTrainingErrand, uses<System::training>},
    {"venture", "ventures into the forest and the lairs", 14, &kVentureErrand, ventures},
};

// The rows in the order of their places (ties keep the rows' order).
std::vector<const ErrandRow*> in_decision_order(std::span<const ErrandRow> rows);
// Those of them that `profile` runs.
std::vector<const ErrandRow*> in_decision_order(std::span<const ErrandRow> rows,
                                                const Profile& profile);

// The table's problems, one line each naming the row: a key or a place used twice, a row without
// its hooks or with none set, a town errand without its test, its NPC or its work, an NPC the
// town does not have.
// Empty when the table is sound.
std::string check_errands(std::span<const ErrandRow> rows);

// Spends from wherever the hero is what no errand claims: each row's spend_anywhere runs, in the
// decision order, until a row claims the coins (`fighting` as for claims_coins).
void spend_spare(Pilot& p, bool fighting);

}  // namespace ck::autoplay
