/*
 * Checks how a field monster's death drops items: three slots, each with a template and a
 * percentage, are rolled and the drops are scattered around the monster. The helper fills one slot
 * and calls the drop method repeatedly on the same object, so the count can be held against the
 * chance.
 */
#include "world/field_monster_death.hpp"

#include <gtest/gtest.h>

#include "engine/scene.hpp"

namespace ck {
namespace {

using engine::GameObject;
using engine::ObjectRef;
using engine::Scene;
using engine::Template;

// The number of deaths out of `deaths` that drop an item at chance `pro` in slot `slot`.
int drops_in_slot(int slot, float pro, int deaths) {
  Scene scene{11};
  Template item{"drop", [](GameObject&) {}, {}, true};
  auto& death = scene.create("monster", {3, 4, 0})->add_component<野怪死亡时>();
  death.范围 = 1.5f;
  (slot == 1 ? death.item_1 : slot == 2 ? death.item_2 : death.item_3) = &item;
  (slot == 1 ? death.pro_1 : slot == 2 ? death.pro_2 : death.pro_3) = pro;
  for (int i = 0; i < deaths; ++i) death.死亡时物品掉落();
  int n = 0;
  for (ObjectRef o : scene.find_all_with_tag("")) {
    if (o->name != "drop") continue;
    const engine::Vec3 p = o->world_position();
    // A scatter of 1.5 around (3, 4) gives 1.5 to 4.5 in x and 2.5 to 5.5 in y.
    EXPECT_TRUE(p.x >= 1.5f && p.x <= 4.5f && p.y >= 2.5f && p.y <= 5.5f) << p.x << "," << p.y;
    ++n;
  }
  return n;
}

TEST(FieldMonsterDeathTest, EachDropRollsAgainstItsChance) {
  constexpr int kDeaths = 4000;
  struct Case {
    int slot;
    float pro;
    int low, high;  // the drops expected out of kDeaths
  };
  // Slot 2 drops when a roll of 0..99 is at most its chance, so 24 covers 25 values and expects
  // the same 1000 drops as 25 in slot 1.
  const Case cases[] = {
      {1, 100, kDeaths, kDeaths},  // 1..100: 100 always
      {1, 0, 0, 0},                // and 0 never
      {3, 100, kDeaths, kDeaths},
      {3, 0, 0, 0},
      {1, 25, 880, 1120},  // about 1000
      {2, 99, kDeaths, kDeaths},
      {2, 0, 20, 65},  // 0..99: 0 still drops in 1 % of deaths (about 40)
      {2, 24, 880, 1120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << " pro " << c.pro);
    const int n = drops_in_slot(c.slot, c.pro, kDeaths);
    EXPECT_GE(n, c.low);
    EXPECT_LE(n, c.high);
  }
}

TEST(FieldMonsterDeathTest, NoTemplatesDropNothing) {
  Scene scene{3};
  auto& death = scene.create("monster")->add_component<野怪死亡时>();
  // Full chances make sure that the missing templates alone prevent a drop.
  death.pro_1 = death.pro_2 = death.pro_3 = 100;
  const std::size_t before = scene.object_count();
  death.死亡时物品掉落();
  EXPECT_EQ(scene.object_count(), before);
}

}  // namespace
}  // namespace ck
