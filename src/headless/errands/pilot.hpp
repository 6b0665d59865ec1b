// What the autoplay's errands share: the scene of the frame, what the autopilot remembers from one
// frame to the next, the tallies it reports, and the helpers every errand uses: clicking, walking
// and fighting, the wave clock, and the coins the crystal leaves to spend.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "economy/item_table.hpp"
#include "engine/math.hpp"
#include "engine/object_memo.hpp"
#include "engine/records.hpp"
#include "engine/scene.hpp"

namespace ck {

class 人物属性;
class Crystal;
class 怪物属性;
class TalentButton;

// Clicks the button named `name` if it is shown and can be clicked; true when it fired.
bool click_button(engine::Scene& scene, const char* name);

namespace autoplay {

struct ErrandRow;

// The parts of the game the autoplay can be told to leave alone, each a switch on its errands.
enum class System : int {
  skills,
  talents,
  artifacts,
  blessings,
  clones,
  lairs,
  forest,
  training,
  crystal,
  defence,
};
inline constexpr std::string_view kSystemNames[] = {"skills",  "talents", "artifacts", "blessings",
                                                    "clones",  "lairs",   "forest",    "training",
                                                    "crystal", "defence"};
// The system of that name, if any.
std::optional<System> system_named(std::string_view name);

// How the autoplay plays: the full player, or the careless one who walks, shoots and drinks
// potions, buys nothing else and never leaves the town; and the systems the full one leaves alone.
struct Profile {
  bool careless = false;
  std::uint32_t without = 0;  // a bit per System
  // After a victory, opens the endless mode and plays on.
  bool endless = false;
  // The run's seed: the careless player's habits (where he waits, how far he chases) follow it,
  // so that two careless players on two seeds do not play one story.
  std::uint64_t seed = 0;

  constexpr void leave_alone(System s) { without |= 1u << static_cast<int>(s); }
  // Whether it uses `s`.
  constexpr bool uses(System s) const {
    return !careless && !(without & (1u << static_cast<int>(s)));
  }
  // Whether it spends on what belongs to no one system (the exchanges, the souls).
  constexpr bool shops() const { return !careless; }
};

// What the autopilot reports of a run.
struct Tally {
  std::uint64_t skills_cast = 0;
  std::uint64_t blessings_picked = 0;
  std::uint64_t clones_summoned = 0;
  std::uint64_t artifacts_forged = 0;
  std::uint64_t ascensions = 0;
  std::uint64_t defence_arrays = 0;
  bool endless_opened = false;
  double training_seconds = 0;
  std::string training_rooms;  // in the order of their first use, joined by commas
  double forest_seconds = 0;   // in the Starry Forest and the lairs
  double lair_seconds = 0;     // of those, in the lairs
  std::string lairs_entered;   // in the order of their first entry, joined by commas
};

// Adds `name` to the comma-joined `list` unless it is there already.
void note_first(std::string& list, const std::string& name);

// Where he waits beside the crystal, and how far from it he chases a monster.
inline constexpr engine::Vec2 kRestOffset{0.0f, -3.5f};
inline constexpr float kLeash = 9.0f;

// The autopilot's memory, handed to every errand.
class Pilot {
 public:
  engine::Scene& scene() const { return *scene_; }
  // The errands in their decision order.
  std::span<const ErrandRow* const> errands() const { return errands_; }
  void bind(engine::Scene& scene, std::span<const ErrandRow* const> errands) {
    scene_ = &scene;
    errands_ = errands;
  }

  // The town errand under way, if any, and whether it is walking away from its NPC.
  const ErrandRow* errand = nullptr;
  bool leaving = false;
  // The talent buttons in the order it learns them, found once a run.
  std::vector<engine::Ref<TalentButton>> talent_path;
  // The next talents on the path wait for star stones that the forest drops.
  bool wants_stones = false;
  // The arrival point of the forest or lair he is in, if any.
  engine::ObjectRef away_point;
  double lair_visit_seconds = 0;       // in the lair he is in, this visit
  std::size_t lair = 0;                // its place among the lairs
  std::array<int, 4> lair_failures{};  // visits that left each lair's boss alive
  // Where he waits beside the crystal, and how far from it he chases a monster.
  engine::Vec2 rest_offset = kRestOffset;
  float leash = kLeash;
  Tally tally;
  Profile profile;

  // Whether a monster is a wave's (not a training or a field one), worked out once per monster:
  // what it is does not change while it lives.
  bool threat(const 怪物属性& m);
  // The first live object named `name` (a name that lasts), found by name only when the one
  // found before is gone or renamed, or the scene was loaded anew.
  engine::GameObject* named(const char* name);
  // The record of type T under `key`, looked up in the scene's records once: records outlive
  // every load of the scene and never move. Keys are the tables' fixed strings (compared by
  // address; another string of the same text is looked up once more, and finds the same record).
  template <class T>
  T& record(std::string_view key);

 private:
  engine::Scene* scene_ = nullptr;
  std::span<const ErrandRow* const> errands_;
  engine::ObjectMemo<bool> threats_;  // by monster
  struct Found {
    const char* name = nullptr;
    engine::ObjectRef ref;
  };
  std::vector<Found> found_;
  std::uint32_t found_load_ = 0;
  struct KeptRecord {
    const void* type = nullptr;
    std::string_view key;
    void* record = nullptr;
  };
  template <class T>
  static const void* record_type() {
    static const char tag = 0;
    return &tag;
  }
  std::vector<KeptRecord> records_;
  const engine::Records* records_of_ = nullptr;
};

template <class T>
T& Pilot::record(std::string_view key) {
  engine::Records& records = scene_->records();
  if (records_of_ != &records) {
    records_.clear();
    records_of_ = &records;
  }
  const void* type = record_type<T>();
  for (const KeptRecord& k : records_)
    if (k.type == type && k.key.data() == key.data() && k.key.size() == key.size())
      return *static_cast<T*>(k.record);
  T& found = records.get<T>(key);
  records_.push_back({type, key, &found});
  return found;
}

// ---- the scene ----
engine::GameObject* shown_object(engine::Scene& scene, const char* name);
inline bool shown_self(const engine::ObjectRef& o) {
  const engine::GameObject* g = o.try_get();
  return g && g->active_self();
}
// How many of the item the hero holds.
std::int32_t held(Pilot& p, std::string_view item);
inline constexpr std::string_view kOre = item_row("魔矿石").key;
inline constexpr std::string_view kStarMarks = item_row("星之痕").key;
inline constexpr std::string_view kLegendaryStone = item_row("传说星石").key;
inline constexpr std::string_view kMythicStone = item_row("神话星石").key;

// An artifact is still to be forged.
bool any_unforged(engine::Scene& scene);

// ---- the hero and the waves ----
// Drinks below this share of health; out of town only above it.
inline constexpr float kDrinkBelow = 0.5f;
bool healthy(const 人物属性& hero);
// Seconds to the next wave on the wave director's clock.
float seconds_to_wave();
// Out of town he is home this close to the next wave.
inline constexpr float kHomeBeforeSeconds = 12;
// Wave monsters and bosses, wherever they are (the training rooms', the forest's and the lairs'
// monsters stay in their zones and threaten no crystal).
bool any_threat(Pilot& p);
// A wave monster or boss, not one of a zone's own.
bool is_threat(const 怪物属性& m);
// Too weak for the next wave: below a level that grows with the wave number.
bool weak(const 人物属性& hero);

// ---- the crystal and the purse ----
Crystal* main_crystal(engine::Scene& scene);
// The crystal at its top level: coins are then free for other things.
bool crystal_done(engine::Scene& scene);
bool crystal_affordable(engine::Scene& scene);
// Short of the coins for the crystal's next level.
bool poor(engine::Scene& scene);
// The coins the crystal's next level needs stay in the purse; the rest may be spent.
float spare_coins(engine::Scene& scene);
// The price of the next crystal level while there is one, else no limit.
float crystal_price_cap(engine::Scene& scene);
// A small red crystal's price, kept back so that one can always be bought.
float small_red_price();

// ---- walking and fighting ----
// How far he keeps from his target.
inline constexpr float kStandOff = 5.0f;
// Steers toward `goal`, round the crystal and the towers.
void steer_to(Pilot& p, engine::Vec2 goal);
// Fights the nearest monster within reach of `centre`, or stands at `rest` when there is none
// and no errand is under way; false when there is none.
bool fight_near(Pilot& p, engine::Vec2 centre, engine::Vec2 rest);
// The HUD's way home, with the stick let go.
void go_home(Pilot& p);

}  // namespace autoplay
}  // namespace ck
