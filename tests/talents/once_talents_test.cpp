/*
 * Learns talents one at a time in a small scene and checks what they leave behind on the hero or
 * in the flag registry. Two tests are driven by tables: a row carries a callback that learns its
 * talent, and the loop then compares hero attributes before and after, or reads registry fields
 * through member pointers. Learning goes through the fixture's learn, which shows a hidden effect
 * object and runs a step, so the start hook has acted by the time it returns. Rows of one loop
 * share one hero and one registry, so effects pile up from row to row.
 */
#include "talents/talent_table.hpp"

#include <functional>

#include "engine/diagnostics.hpp"
#include "talent_scene.hpp"
#include "talents/heavenly_sound.hpp"

namespace ck {
namespace {

class OnceTalentsTest : public test::TalentScene {};

struct Bonus {
  float hp = 0, mp = 0, atk = 0, speed = 0, crit_rate = 0, crit_damage = 0;
};

// Copies the values out, so a snapshot taken before learning keeps its numbers while the hero
// changes.
Bonus extras(const 人物属性& h) {
  return {h.p_extra_hp, h.p_extra_mp, h.p_extra_atk, h.p_extra_speed, h.额外暴击率, h.额外暴击伤害};
}

TEST_F(OnceTalentsTest, EachAttributeTalentAddsItsBonusOnce) {
  struct Case {
    const char* name;
    // Each talent is a different template argument of learn; wrapping the call in a std::function
    // lets one array hold them all.
    std::function<void(OnceTalentsTest&)> learn;
    Bonus bonus;
  };
  const Case cases[] = {
      {"体魄", [](OnceTalentsTest& t) { t.learn<体魄>(); }, {.hp = 200}},
      {"启灵", [](OnceTalentsTest& t) { t.learn<启灵>(); }, {.mp = 50}},
      {"锋利", [](OnceTalentsTest& t) { t.learn<锋利>(); }, {.atk = 50}},
      {"战意", [](OnceTalentsTest& t) { t.learn<战意>(); }, {.speed = 10}},
      {"鹰眼", [](OnceTalentsTest& t) { t.learn<鹰眼>(); }, {.crit_rate = 2, .crit_damage = 20}},
      {"迅捷I", [](OnceTalentsTest& t) { t.learn<迅捷I>(); }, {.speed = 20}},
      {"迅捷II", [](OnceTalentsTest& t) { t.learn<迅捷II>(); }, {.speed = 35}},
  };
  // Bonuses of earlier rows are still on the hero, so differences are compared, not totals. By 迅捷I
  // the speed already holds 10 from 战意: before is 10, after is 30, and the difference is the
  // expected 20.
  for (const Case& c : cases) {
    Bonus before = extras(*hero);
    c.learn(*this);
    step(100);  // acts once: two seconds later nothing more has come
    Bonus after = extras(*hero);
    EXPECT_EQ(after.hp - before.hp, c.bonus.hp) << c.name;
    EXPECT_EQ(after.mp - before.mp, c.bonus.mp) << c.name;
    EXPECT_EQ(after.atk - before.atk, c.bonus.atk) << c.name;
    EXPECT_EQ(after.speed - before.speed, c.bonus.speed) << c.name;
    EXPECT_EQ(after.crit_rate - before.crit_rate, c.bonus.crit_rate) << c.name;
    EXPECT_EQ(after.crit_damage - before.crit_damage, c.bonus.crit_damage) << c.name;
  }
}

// Tier two is added on top of tier one here, 20 + 35 = 55, unlike the flag talents below, whose
// second tier clears the first.
TEST_F(OnceTalentsTest, QuicknessTiersAddUp) {
  learn<迅捷I>();
  learn<迅捷II>();
  EXPECT_EQ(hero->p_extra_speed, 55);
}

TEST_F(OnceTalentsTest, TalentsThatNameTheirHeroDoNothingWithoutHim) {
  engine::DiagnosticLog& log = engine::diagnostic_log();
  log.clear();
  log.enabled = true;
  // learn first fills in the player and then calls this, while the object is still hidden, so the
  // start hook finds the reference already emptied.
  auto no_player = [](auto& talent) { talent.player = {}; };
  learn<锋利>(no_player);
  learn<战意>(no_player);
  learn<鹰眼>(no_player);
  // Switched off before the checks, because the ASSERT below can leave the test early and would
  // otherwise leave recording on.
  log.enabled = false;
  EXPECT_EQ(hero->p_extra_atk, 0);
  EXPECT_EQ(hero->p_extra_speed, 0);
  EXPECT_EQ(hero->额外暴击率, 0);
  // One line is expected from each of the three talents. This is an ASSERT so that front() is not
  // reached on an empty log.
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines().front(), "talen玩家为空");
  log.clear();
}

TEST_F(OnceTalentsTest, FlagTalentsSetTheirFlagAndTierTwoClearsTierOne) {
  struct Pair {
    const char* name;
    std::function<void(OnceTalentsTest&)> one, two;
    // A pointer to member names the registry field without an object; the loop applies it to the
    // live registry.
    bool TalentStaste::*flag_one;
    bool TalentStaste::*flag_two;
  };
  const Pair pairs[] = {
      {"野性呼吸", [](OnceTalentsTest& t) { t.learn<野性呼吸I>(); },
       [](OnceTalentsTest& t) { t.learn<野性呼吸II>(); }, &TalentStaste::野性呼吸I,
       &TalentStaste::野性呼吸II},
      {"明镜", [](OnceTalentsTest& t) { t.learn<明镜I>(); },
       [](OnceTalentsTest& t) { t.learn<明镜II>(); }, &TalentStaste::明镜I, &TalentStaste::明镜II},
      {"野蛮", [](OnceTalentsTest& t) { t.learn<野蛮I>(); },
       [](OnceTalentsTest& t) { t.learn<野蛮II>(); }, &TalentStaste::野蛮I, &TalentStaste::野蛮II},
      {"嗜血", [](OnceTalentsTest& t) { t.learn<嗜血I>(); },
       [](OnceTalentsTest& t) { t.learn<嗜血II>(); }, &TalentStaste::嗜血I, &TalentStaste::嗜血II},
      {"弱点感知", [](OnceTalentsTest& t) { t.learn<弱点感知I>(); },
       [](OnceTalentsTest& t) { t.learn<弱点感知II>(); }, &TalentStaste::弱点感知I,
       &TalentStaste::弱点感知II},
      {"涌动", [](OnceTalentsTest& t) { t.learn<涌动I>(); },
       [](OnceTalentsTest& t) { t.learn<涌动II>(); }, &TalentStaste::涌动I, &TalentStaste::涌动II},
      {"天籁", [](OnceTalentsTest& t) { t.learn<天籁I>(); },
       [](OnceTalentsTest& t) { t.learn<天籁II>(); }, &TalentStaste::天籁I, &TalentStaste::天籁II},
  };
  for (const Pair& p : pairs) {
    // Tier one has to be learned first: its flag must be seen set before the clearing by tier two
    // can mean anything.
    p.one(*this);
    EXPECT_TRUE(flags->*p.flag_one) << p.name;
    EXPECT_FALSE(flags->*p.flag_two) << p.name;
    p.two(*this);
    EXPECT_FALSE(flags->*p.flag_one) << p.name;
    EXPECT_TRUE(flags->*p.flag_two) << p.name;
  }
  learn<成长>();
  learn<奥术大师>();
  EXPECT_TRUE(flags->成长);
  EXPECT_TRUE(flags->奥术大师);
}

TEST_F(OnceTalentsTest, GrowthAddsToEveryLevelUpFromThenOn) {
  learn<成长>();
  // One point of experience is enough for a single level-up in this scene, so the extras checked
  // below are the gain of exactly one level.
  hero->p_exp = 1;
  step();
  EXPECT_EQ(hero->p_lv, 2);
  EXPECT_EQ(hero->p_extra_hp, 10);
  EXPECT_EQ(hero->p_extra_atk, 2);
}

}  // namespace
}  // namespace ck
