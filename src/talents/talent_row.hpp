// One row of the talent table: everything the game knows of one talent, in one place. Its key
// names the effect object, the record and the button; its description is formatted from its own
// numbers, which are also the numbers its effect uses; its place in the tree and its price are
// what the astrologer's panel draws and charges; its factory adds its effect components. The
// rows themselves are in talents/talent_table.hpp.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"
#include "talents/talent_flags.hpp"

namespace ck {

// What the scene hands the factories: what a talent's components name that the talents do not
// own. The hero and the skill buttons come with other parts of the scene, so what points at them
// is bound by a link, run once every part is built.
struct TalentWiring {
  std::vector<std::function<void()>>& links;
  const engine::ObjectRef& hero;                    // set by the time the links run
  const engine::Template* health_potion = nullptr;  // Heavenly Sound's pickup
  engine::Ref<engine::Text> defence_cooldown{};     // Absolute Defense's label
  engine::Ref<engine::Text> soul_countdown{};       // Soul of Magic's label
  std::array<const char*, 4> skill_objects{};       // thunderstorm, meteor, shockwave, rage
  const char* summon_button = nullptr;              // the clones' summon button
};

// Adds a talent's effect components to its (hidden) effect object.
using TalentFactory = void (*)(engine::GameObject& effect, const TalentWiring& wiring);

// Up to four numbers of a talent: what its description shows as {0}, {1}, ... and its effect uses.
struct TalentNumbers {
  std::array<float, 4> value{};
  std::size_t count = 0;

  constexpr TalentNumbers() = default;
  constexpr TalentNumbers(std::initializer_list<float> v) : count(v.size()) {
    std::copy(v.begin(), v.end(), value.begin());
  }
  constexpr float operator[](std::size_t i) const { return value[i]; }
  // A percentage as a share: 3 % is 0.03f (the division rounds exactly as the literal does).
  constexpr float share(std::size_t i) const { return value[i] / 100; }
};

struct StarStoneCost {
  const char* stone = nullptr;  // the item record's name; none: an empty slot
  int count = 0;
};

// Where a talent's button sits on the astrologer's panel.
struct TreePlace {
  // 0 body, 1 battle, 2 magic: the three columns of the panel's first page; 3 blessings, 4 clones:
  // the two columns of its second page.
  int branch = 0;
  int lane = 0;  // on the first page 0 to 2 within the branch, 1 under the root; else 0
  int row = 0;   // 0 the root, 1 to 3 below it on the first page, 1 to 4 on the second
};

// Which hero a once-only talent adds to, and whether its component names him in `player`.
enum class TalentHero {
  instance,        // the hero attributes' single instance; no `player` field
  instance_named,  // the single instance, though it names him in `player` too
  player,          // the attributes of `player`; without him it only says so in the log
};

// What a once-only talent does at its start: adds its numbers to the hero's extra values, sets its
// flag (clearing tier I's, for a tier II), and for Evil Eye sets the extra mana of its skills.
struct OnceEffect {
  struct Bonus {
    float 人物属性::*field = nullptr;  // none: no bonus
    std::size_t number = 0;            // the row's number added to it
  };
  order::Place place = order::engine_and_undeclared;  // its component type's place
  TalentHero hero = TalentHero::instance;
  std::array<Bonus, 2> bonuses{};
  bool TalentStaste::*sets = nullptr;
  bool TalentStaste::*clears = nullptr;  // tier I's flag, cleared by tier II
  bool skill_mana = false;  // number 0 becomes the thunderstorm's, meteor's and shockwave's
};

struct TalentRow {
  const char* key;   // the effect object's, the record's and the component type's name
  const char* name;  // shown on the button and in the panel
  const char* des;   // shown in the panel; {0}, {1}, ... stand for the numbers
  TalentNumbers numbers;
  const char* pre;  // the key of the prerequisite; none: a root of the tree
  int coin;         // price in coins
  std::array<StarStoneCost, 3> stones;
  TreePlace at;
  int autoplay;  // its place on the autoplay's path, 1 first; 0: the autoplay leaves it
  TalentFactory add = nullptr;
  OnceEffect once{};  // for the talents of the one once-only shape
};

// The description with the row's numbers in place.
std::string description(const TalentRow& row);

// What is wrong with the table (common/table_check.hpp), one line for each problem naming its
// row: a key without a factory, a key used twice, a description that names a number the row
// lacks or leaves a brace open, a prerequisite that is not in the table. Empty when it is sound.
std::string check_talents(std::span<const TalentRow* const> rows);

// Creates a hidden effect object for each row under `root`, named by its key, with the components
// of its factory; returns them in the rows' order. A table that fails its check stops the program
// with the check's message, before anything is created.
std::vector<engine::ObjectRef> build_talent_effects(engine::Scene& scene, engine::ObjectRef root,
                                                    std::span<const TalentRow* const> rows,
                                                    const TalentWiring& wiring);

}  // namespace ck
