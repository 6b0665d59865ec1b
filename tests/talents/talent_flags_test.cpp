// The talent link: what the rules below the talents read and set reaches the registry's own
// fields and the talent table's own numbers, and nothing at all once the registry is gone.
#include "talents/talent_flags.hpp"

#include <gtest/gtest.h>

#include "common/talent_link.hpp"
#include "talents/talent_scene.hpp"
#include "talents/talent_table.hpp"

namespace ck {
namespace {

// Ties a flag's enumerator to the registry field it should reach and, where there is one, to the
// table row that holds its numbers.
struct LinkedFlag {
  TalentFlag flag;
  bool TalentStaste::*field;
  const TalentRow* row;  // the talent whose numbers the flag names; none for the others
};

// Each flag and field stands here once. The tests tell entries apart by address, so a repeated
// entry would make them fail.
constexpr LinkedFlag kLinked[] = {
    {TalentFlag::弱点感知I, &TalentStaste::弱点感知I, &talents::弱点感知I},
    {TalentFlag::弱点感知II, &TalentStaste::弱点感知II, &talents::弱点感知II},
    {TalentFlag::嗜血I, &TalentStaste::嗜血I, &talents::嗜血I},
    {TalentFlag::嗜血II, &TalentStaste::嗜血II, &talents::嗜血II},
    {TalentFlag::成长, &TalentStaste::成长, &talents::成长},
    {TalentFlag::野性呼吸I, &TalentStaste::野性呼吸I, &talents::野性呼吸I},
    {TalentFlag::野性呼吸II, &TalentStaste::野性呼吸II, &talents::野性呼吸II},
    {TalentFlag::野蛮I, &TalentStaste::野蛮I, &talents::野蛮I},
    {TalentFlag::野蛮II, &TalentStaste::野蛮II, &talents::野蛮II},
    {TalentFlag::明镜I, &TalentStaste::明镜I, &talents::明镜I},
    {TalentFlag::明镜II, &TalentStaste::明镜II, &talents::明镜II},
    {TalentFlag::魔眼I, &TalentStaste::魔眼I, &talents::魔眼I},
    {TalentFlag::魔眼II, &TalentStaste::魔眼II, &talents::魔眼II},
    {TalentFlag::奥术大师, &TalentStaste::奥术大师, &talents::奥术大师},
    {TalentFlag::神器被动_水晶箭_就绪, &TalentStaste::神器被动_水晶箭_就绪, nullptr},
    {TalentFlag::觉醒点, &TalentStaste::觉醒点, nullptr},
    {TalentFlag::魔法分身, &TalentStaste::魔法分身, nullptr},
};

class TalentLinkTest : public test::TalentScene {};

TEST_F(TalentLinkTest, EachFlagIsItsOwnFieldOfTheRegistry) {
  for (const LinkedFlag& l : kLinked) {
    SCOPED_TRACE(static_cast<int>(l.flag));
    set_talent_flag(l.flag);
    EXPECT_TRUE(flags->*l.field);
    // Reads the whole list after setting a single flag, through the link and straight from the
    // registry. Two flags wired to the same field would show up here as a second true.
    for (const LinkedFlag& other : kLinked) {
      EXPECT_EQ(talent_flag(other.flag), &other == &l);
      EXPECT_EQ(flags->*other.field, &other == &l);
    }
    // Cleared again so that the next round starts with every listed flag down.
    flags->*l.field = false;
  }
}

TEST_F(TalentLinkTest, EachFlagNamesItsTalentsNumbers) {
  for (const LinkedFlag& l : kLinked) {
    SCOPED_TRACE(static_cast<int>(l.flag));
    // A flag without a row must answer 0 instead of reading some other talent's numbers.
    if (!l.row) {
      EXPECT_EQ(talent_number(l.flag, 0), 0.0f);
      continue;
    }
    // Goes no further than the row's own count; both the plain number and its share must match at
    // each index.
    for (std::size_t i = 0; i < l.row->numbers.count; ++i) {
      EXPECT_EQ(talent_number(l.flag, static_cast<int>(i)), l.row->numbers[i]);
      EXPECT_EQ(talent_share(l.flag, static_cast<int>(i)), l.row->numbers.share(i));
    }
  }
}

TEST_F(TalentLinkTest, CallsReachTheRegistryAndNothingOnceItIsGone) {
  PassiveSkill_SO mana;
  // The registry needs both the record and the passive's flag before a counted burst can show in
  // the layers.
  flags->魔力爆发 = &mana;
  flags->神器被动_魔力爆发 = true;
  talent_call(&TalentLink::count_mana_burst);
  EXPECT_EQ(mana.layers, 1);

  // Raised before the registry goes, so the false read afterwards comes from its absence and not
  // from a flag that was down anyway.
  flags->魔法分身 = true;
  scene.destroy(flags->object_ref());
  // The step lets the destruction take effect; the ASSERT then makes sure the calls below really
  // run without a registry.
  step();
  ASSERT_EQ(TalentStaste::instance, nullptr);
  EXPECT_FALSE(talent_flag(TalentFlag::魔法分身));
  set_talent_flag(TalentFlag::觉醒点);  // nothing to set, and no fault
  talent_call(&TalentLink::count_mana_burst);
  talent_call(&TalentLink::surge);
  talent_call(&TalentLink::arcane_master, hero_obj);
  // The record is a local that outlives the registry, so a call that still got through would have
  // raised it to 2.
  EXPECT_EQ(mana.layers, 1);
}

}  // namespace
}  // namespace ck
