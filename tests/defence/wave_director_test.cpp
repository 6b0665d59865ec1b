/*
 * Drives the wave director through simulated time and checks when waves start, what they spawn and
 * how bosses, endless mode, the defence array and acceleration change that. A test builds a town,
 * adjusts the director's fields, runs one frame to start it, then forces or awaits waves. The
 * clock, the wave number and the spawning flag are read from the director itself, while spawned
 * monsters are found by tag and messages by the children of the toast area. Nothing kills the
 * monsters, so counts add up over the waves of a test.
 */
#include "defence/wave_director.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/messages.hpp"
#include "defence/game_manager.hpp"
#include "economy/things_manager.hpp"
#include "engine/audio.hpp"
#include "engine/diagnostics.hpp"
#include "monsters/monster_attributes.hpp"

namespace ck {
namespace {

using engine::GameObject;
using engine::ObjectRef;
using engine::Scene;
using engine::Template;
using engine::Vec3;
using State = MonsterMangaer::Defense_State;

constexpr Vec3 kLeftGate{-10, 4, 0};
constexpr Vec3 kRightGate{12, -3, 0};

// A small town: the toast manager, the wallet, two gates, the thirty wave templates m1..m30, the
// six scene bosses (hidden) and their six endless templates, and the director, which starts with
// the first frame.
struct Town {
  // A normal town has no game manager at all, so the director must run without one. Endless mode
  // is switched on by creating that object before the director's first frame.
  explicit Town(bool endless = false) {
    ObjectRef mes = scene.create("mes");
    area = scene.create("toasts");
    for (Template* t : {&box_tpl, &skill_tpl}) {
      t->build = [](GameObject& root) {
        auto& text = root.add_component<engine::Text>();
        auto& toast = root.add_component<Text_Prefab>();
        toast.text = engine::ref_of(text);
        toast.time = -1e9f;  // toasts stay for the whole test
      };
    }
    auto& m = mes->add_component<MesManager>();
    m.mes_parent = area;
    m.mes_prefab = &box_tpl;
    m.mes_skill_prefab = &skill_tpl;

    things = &scene.create("things")->add_component<ThingsManager>();
    if (endless) scene.create("game")->add_component<游戏管理器>().无尽模式 = true;

    left = scene.create("born_left", kLeftGate);
    right = scene.create("born_right", kRightGate);

    for (int i = 0; i < 30; ++i) {
      const auto type = static_cast<Mon_type>(i);
      monster_tpls.push_back(Template{"m" + std::to_string(i + 1),
                                      [type](GameObject& root) {
                                        root.tag = "Enemy";
                                        auto& a = root.add_component<怪物属性>();
                                        a.是波数怪物 = true;
                                        a.mon_Type = type;
                                      },
                                      Vec3{}, true});
    }
    for (int i = 0; i < 6; ++i) {
      ObjectRef boss = scene.create("boss" + std::to_string(i));
      boss->set_active(false);
      bosses.push_back(boss);
      endless_boss_tpls.push_back(Template{"endless_boss" + std::to_string(i),
                                           [](GameObject& root) {
                                             root.tag = "Enemy";
                                             // The director is expected to overwrite this 1, so a
                                             // boss it failed to scale would stand out at once in
                                             // the endless tests.
                                             root.add_component<怪物属性>().mon_hp = 1;
                                           },
                                           Vec3{}, true});
    }

    ObjectRef d = scene.create("director");
    audio = &d->add_component<engine::SoundSource>();
    label = &d->add_component<engine::Text>();
    dir = &d->add_component<MonsterMangaer>();
    dir->主水晶 = scene.create("crystal");
    dir->born_left = left;
    dir->born_right = right;
    dir->interval_time = 135;
    dir->batchs = 1;
    // Two steps at two gates make 4 monsters a wave, and at half a second a step the spawning
    // lasts one second. Tests that need another length set this again before the wave.
    dir->batch_times = 2;
    // The director keeps raw pointers into these vectors, so they are taken only after the last
    // push_back; growing a vector later could move the templates and leave the pointers dangling.
    for (const Template& t : monster_tpls) dir->mon_prefabs.push_back(&t);
    dir->batch_boss_prefabs = bosses;
    for (const Template& t : endless_boss_tpls) dir->无尽模式BOSS列表.push_back(&t);
    dir->skill_audio = engine::ref_of(*audio);
    dir->防御阵文本 = engine::ref_of(*label);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) scene.frame(Scene::kFixedStep);
  }
  // Runs frames until `done` holds; false if it did not within `limit` seconds.
  bool run_until(const std::function<bool()>& done, double limit) {
    // The condition is tested before each frame, so one that already holds costs no time, and once
    // more after the last frame. Rounding keeps a quotient such as 249.999 from losing a frame.
    for (int i = 0; i < std::lround(limit / Scene::kFixedStep); ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  // Meets the interval: the next fixed step starts a wave.
  void wave() {
    // A wave starts when the clock equals the interval, not when it has passed it, hence the exact
    // assignment. The director must have had its first frame before this is called.
    dir->time = dir->interval_time;
    frames(1);
  }
  void finish_wave() {
    // A failed ASSERT leaves only this helper, and the calling test goes on. With no wave spawning
    // it returns at once without running a frame.
    ASSERT_TRUE(run_until([&] { return !dir->正在出怪(); }, 30));
  }

  // Live toasts of one style ("box" or "skill"), oldest first.
  std::vector<std::string> toasts(const std::string& style) const {
    std::vector<std::string> out;
    for (const ObjectRef& c : area->children())
      if (GameObject* o = c.try_get(); o && o->name == style)
        out.push_back(o->get_component<Text_Prefab>()->text->text());
    return out;
  }
  void clear_toasts() {
    // The children are copied first so that destroying them cannot disturb the loop. The extra
    // frame also moves the scene on by 0.02 s, which matters to tests that compare times.
    const std::vector<ObjectRef> list(area->children().begin(), area->children().end());
    for (const ObjectRef& c : list) scene.destroy(c);
    frames(1);
  }
  // The shown objects tagged "Enemy" named `name` (all of them when empty), in creation order.
  std::vector<GameObject*> enemies(const std::string& name = "") const {
    std::vector<GameObject*> out;
    for (const ObjectRef& r : scene.find_all_with_tag("Enemy"))
      if (name.empty() || r->name == name) out.push_back(r.get());
    return out;
  }

  Scene scene{7};
  Template box_tpl{"box", {}, {}, true};
  Template skill_tpl{"skill", {}, {}, true};
  std::vector<Template> monster_tpls;
  std::vector<Template> endless_boss_tpls;
  ObjectRef area, left, right;
  std::vector<ObjectRef> bosses;
  engine::SoundSource* audio = nullptr;
  engine::Text* label = nullptr;
  ThingsManager* things = nullptr;
  MonsterMangaer* dir = nullptr;
};

using Strings = std::vector<std::string>;

// ---- the clock and one wave's spawning ---------------------------------------------------------

TEST(WaveDirector, ClockMeetsTheAuthoredIntervalThenWavesEvery135Seconds) {
  // The clock reads 1 in the first frame, 2 after one second and 3 after two, so an interval of 3
  // gives the first wave at 2 s. From then on the interval is 135 and the clock restarts, which
  // makes the later gaps full length.
  Town t;
  t.dir->interval_time = 3;
  t.frames(1);
  EXPECT_EQ(t.dir->time, 1);  // the clock counts its first second at once
  ASSERT_TRUE(t.run_until([&] { return t.dir->正在出怪(); }, 5));
  const double first = t.scene.time();
  EXPECT_NEAR(first, 2.0, 0.05);
  EXPECT_EQ(t.dir->interval_time, 135);
  EXPECT_LE(t.dir->time, 1);
  EXPECT_EQ(t.toasts("skill"), Strings{"魔物进攻！！！"});
  EXPECT_EQ(t.audio->play_count(), 1u);

  // The spawning flag must drop first; otherwise the next wait would see the first wave still
  // running and return at once.
  t.finish_wave();
  ASSERT_TRUE(t.run_until([&] { return t.dir->正在出怪(); }, 140));
  EXPECT_NEAR(t.scene.time() - first, 135.0, 0.03);
  EXPECT_EQ(t.dir->batchs, 2);
}

// Three steps run at 0, 0.5 and 1 s, and the wave ends only after the last step's wait, at 1.5 s.
// The wave number moves from 4 to 5 at that end, not with the last monster.
TEST(WaveDirector, EachStepMakesOneMonsterAtEachGateAndBatchsAdvancesAtTheEnd) {
  Town t;
  t.dir->batch_times = 3;
  t.dir->batchs = 4;
  t.frames(1);
  t.wave();
  // Step 0 runs at once: left gate first, then right, both from m4 with its type's numbers.
  std::vector<GameObject*> made = t.enemies();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->world_position(), kLeftGate);
  EXPECT_EQ(made[1]->world_position(), kRightGate);
  for (GameObject* m : made) {
    EXPECT_EQ(m->name, "m4");
    EXPECT_EQ(m->get_component<怪物属性>()->mon_hp, 1600);
  }
  EXPECT_EQ(t.dir->batchs, 4);
  EXPECT_TRUE(t.dir->正在出怪());

  const double start = t.scene.time();
  t.run_until([&] { return t.enemies().size() == 4; }, 2);
  EXPECT_NEAR(t.scene.time() - start, 0.5, 0.03);
  t.run_until([&] { return t.enemies().size() == 6; }, 2);
  EXPECT_NEAR(t.scene.time() - start, 1.0, 0.03);
  EXPECT_EQ(t.dir->batchs, 4);  // still spawning: the last step's wait is not over

  t.finish_wave();
  EXPECT_NEAR(t.scene.time() - start, 1.5, 0.03);
  EXPECT_EQ(t.dir->batchs, 5);
  EXPECT_EQ(t.enemies("m4").size(), 6u);
  EXPECT_EQ(t.enemies().size(), 6u);
  EXPECT_EQ(t.dir->之后模板序号(), 1);  // advances at the end of normal waves too
}

// Each step reads the wave number afresh instead of keeping the one its wave began with. The first
// wave steps at 0, 0.5, 1 and 1.5 s and ends at 2 s; the second starts at about 1 s, so its last
// two steps see 2. With two gates that gives (4 + 2) x 2 = 12 of m1 and 2 x 2 = 4 of m2.
TEST(WaveDirector, OverlappingWavesEachReadBatchsAndEachAdvanceIt) {
  Town t;
  t.dir->batch_times = 4;  // two seconds of spawning
  t.frames(1);
  t.wave();
  t.frames(50);  // one second in: the second wave starts while the first still spawns
  t.wave();
  ASSERT_TRUE(t.run_until([&] { return t.dir->batchs == 2; }, 3));
  EXPECT_FALSE(t.dir->正在出怪());  // the first to end clears the flag
  t.frames(1);
  // The wave number is awaited here because the shared spawning flag is already down while the
  // second wave still spawns.
  ASSERT_TRUE(t.run_until([&] { return t.dir->batchs == 3; }, 3));
  // First wave: 4 steps of m1. Second: 2 steps while batchs was 1, 2 steps after it became 2.
  EXPECT_EQ(t.enemies("m1").size(), 12u);
  EXPECT_EQ(t.enemies("m2").size(), 4u);
}

TEST(WaveDirector, NormalWaveBeyondTheTemplateListSpawnsNothingAndIsLogged) {
  Town t;
  auto& log = engine::diagnostic_log();
  // The log is shared by the whole process, so it is emptied before and after and enabled only for
  // this wave; lines from other tests would spoil the check of the first entry.
  log.clear();
  log.enabled = true;
  t.dir->batchs = 31;  // the thirtieth boss still stands, endless mode not open
  t.frames(1);
  t.wave();
  t.finish_wave();
  log.enabled = false;
  EXPECT_TRUE(t.enemies().empty());
  EXPECT_EQ(t.dir->batchs, 32);
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines().front(), "第31波没有怪物模板：mon_prefabs 没有第30项");
  log.clear();
}

// ---- the scene data check ----------------------------------------------------------------------

TEST(WaveDirector, SceneDataCheckNamesEachAuthoringFault) {
  {
    // The untouched town must report nothing, or the cases below could find their text among
    // faults of the fixture itself.
    Town t;
    EXPECT_EQ(t.dir->check_scene_data(), "");
  }
  struct Case {
    const char* what;
    std::function<void(Town&)> spoil;
    const char* expected;  // a piece of the report
  };
  // List positions count from 0 and waves from 1, so item 7 belongs to wave 8 and boss 2 to wave
  // (2 + 1) x 5 = 15. A fractional interval is a fault because the clock moves in whole seconds
  // and would step from 2 to 3 without ever equalling 2.5.
  const Case cases[] = {
      {"29 templates", [](Town& t) { t.dir->mon_prefabs.pop_back(); }, "mon_prefabs 只有29个模板"},
      {"a null template", [](Town& t) { t.dir->mon_prefabs[7] = nullptr; },
       "mon_prefabs 第7项为空(第8波)"},
      {"start past the list", [](Town& t) { t.dir->batchs = 31; }, "batchs 为31，超出怪物模板列表"},
      {"five bosses", [](Town& t) { t.dir->batch_boss_prefabs.pop_back(); },
       "batch_boss_prefabs 有5个首领，需要6个"},
      {"a boss shown", [](Town& t) { t.bosses[2]->set_active(true); },
       "batch_boss_prefabs 第2项(boss2)应隐藏放置，到第15波才出场"},
      {"seven endless bosses",
       [](Town& t) { t.dir->无尽模式BOSS列表.push_back(t.dir->无尽模式BOSS列表[0]); },
       "无尽模式BOSS列表 有7个模板，需要6个"},
      {"no right gate", [](Town& t) { t.dir->born_right = {}; }, "born_right 没有设置"},
      {"no steps", [](Town& t) { t.dir->batch_times = 0; }, "batch_times 为0"},
      {"fractional interval", [](Town& t) { t.dir->interval_time = 2.5f; }, "interval_time 为2.5"},
  };
  // Each fault gets a fresh town, and the check runs before any frame. Only a piece of the report
  // is compared, as one fault may bring further lines with it.
  for (const Case& c : cases) {
    Town t;
    c.spoil(t);
    const std::string report = t.dir->check_scene_data();
    EXPECT_NE(report.find(c.expected), std::string::npos) << c.what << ": " << report;
  }
}

// ---- the wave bosses ---------------------------------------------------------------------------

TEST(WaveDirector, EveryFifthWaveUpToThirtyActivatesItsBossAfterTheSpawning) {
  struct Case {
    int wave;
    int boss;  // -1: none
    const char* toast;
  };
  // The boss index is wave / 5 - 1, so wave 15 shows boss 2. Waves 4 and 29 stand just before a
  // boss wave and must show none.
  const Case cases[] = {
      {5, 0, "BOSS来袭:地狱三头犬！！！"},
      {10, 1, "BOSS来袭:合成兽！！！"},
      {15, 2, "BOSS来袭:巨型哥布林！！！"},
      {20, 3, "BOSS来袭:恶魔统领！！！"},
      {25, 4, "BOSS来袭:巨龙！！！"},
      {30, 5, "BOSS来袭:魔王军主帅！！！"},
      {4, -1, nullptr},
      {29, -1, nullptr},
  };
  for (const Case& c : cases) {
    Town t;
    t.dir->batchs = c.wave;
    t.frames(1);
    t.wave();
    for (ObjectRef b : t.bosses) EXPECT_FALSE(b->active_self()) << c.wave << " while spawning";
    t.finish_wave();
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(t.bosses[i]->active_self(), i == c.boss) << "wave " << c.wave << " boss " << i;
    Strings expected{"魔物进攻！！！"};
    if (c.toast) expected.push_back(c.toast);
    EXPECT_EQ(t.toasts("skill"), expected) << c.wave;
    EXPECT_EQ(t.dir->batchs, c.wave + 1);
  }
}

// ---- endless mode ------------------------------------------------------------------------------

TEST(WaveDirector, EndlessOffsetAndBossCoefficientsFollowTheWaveNumber) {
  struct Case {
    int wave;
    int offset;
    float hp;
    float atk;
  };
  // A director starts with coefficients 1 and 1; rows are set on their own wave only.
  const Case cases[] = {
      {30, 0, 1, 1},     {31, 30, 1, 1},       {35, 30, 1.5f, 1.2f}, {60, 30, 4, 2.2f},
      {61, 60, 1, 1},    {65, 60, 4.5f, 2.4f}, {70, 60, 5.5f, 2.8f}, {90, 60, 7.5f, 3.6f},
      {91, 90, 9, 4},    {95, 90, 9, 4},       {120, 90, 12, 6},     {121, 120, 12, 6},
      {150, 120, 15, 7}, {151, 999, 15, 7},    {400, 999, 40, 20},
  };
  for (const Case& c : cases) {
    // The coefficients last between frames, so every row needs a new town; a shared one would
    // carry the values of the row before.
    Town t(true);
    t.dir->batchs = c.wave;
    t.frames(1);
    EXPECT_EQ(t.dir->无尽模式换算波数, c.offset) << c.wave;
    EXPECT_EQ(t.dir->boss血量系数, c.hp) << c.wave;
    EXPECT_EQ(t.dir->boss攻击系数, c.atk) << c.wave;
  }
  // Between the rows the last row stays.
  Town t(true);
  t.dir->batchs = 45;
  t.frames(1);
  t.dir->batchs = 49;
  t.frames(1);
  EXPECT_EQ(t.dir->boss血量系数, 2.5f);
  EXPECT_EQ(t.dir->boss攻击系数, 1.6f);
}

TEST(WaveDirector, EndlessWavesReuseTheTemplatesWithSquaredNumbersAndBringBackTheBosses) {
  struct Case {
    int wave;
    const char* monster;
    float hp;
    float atk;
    const char* boss;  // the endless boss created after the spawning, if any
    float boss_hp;
    float boss_atk;
  };
  // Monster health is the wave squared times 150 and attack the square times 20: wave 34 gives
  // 1156 x 150 = 173400 and 1156 x 20 = 23120. A boss has 2550000 health and 18000 attack times
  // the coefficients of its wave: at 35 that is 1.5 x 2550000 = 3825000 and 1.2 x 18000 = 21600.
  const Case cases[] = {
      {34, "m4", 173400, 23120, nullptr, 0, 0},
      {35, "m5", 183750, 24500, "endless_boss0", 3825000, 21600},
      {60, "m30", 540000, 72000, "endless_boss5", 10200000, 39600},
      {61, "m1", 558150, 74420, nullptr, 0, 0},
      {95, "m5", 1353750, 180500, "endless_boss0", 22950000, 72000},
  };
  for (const Case& c : cases) {
    Town t(true);
    t.dir->batchs = c.wave;
    t.frames(1);
    t.wave();
    t.finish_wave();
    const auto made = t.enemies(c.monster);
    ASSERT_EQ(made.size(), 4u) << c.wave;
    for (GameObject* m : made) {
      const auto& a = *m->get_component<怪物属性>();
      EXPECT_EQ(a.mon_hp, c.hp) << c.wave;
      EXPECT_EQ(a.mon_maxhp, c.hp) << c.wave;
      EXPECT_EQ(a.mon_atk, c.atk) << c.wave;
      // The attack interval and the rewards stay those of the type.
      const MonTypeRow row = mon_type_row(a.mon_Type);
      EXPECT_EQ(a.mon_atk_speed, row.atk_speed);
      EXPECT_EQ(a.drop_coin, row.coin);
    }
    const auto all = t.enemies();
    ASSERT_EQ(all.size(), c.boss ? 5u : 4u) << c.wave;
    if (c.boss) {
      // The boss is created after the spawning, so in creation order it comes last, behind the
      // four monsters.
      GameObject* boss = all.back();
      EXPECT_EQ(boss->name, c.boss);
      EXPECT_EQ(boss->world_position(), kLeftGate);
      const auto& a = *boss->get_component<怪物属性>();
      EXPECT_EQ(a.mon_hp, c.boss_hp) << c.wave;
      EXPECT_EQ(a.mon_maxhp, c.boss_hp) << c.wave;
      EXPECT_EQ(a.mon_atk, c.boss_atk) << c.wave;
    }
    for (ObjectRef b : t.bosses) EXPECT_FALSE(b->active_self());  // scene bosses stay hidden
  }
}

// Past wave 150 the template comes from a counter that starts at 0 in this town and returns to 0
// after 30 waves, so the 31st wave, 181, uses m1 again and leaves the counter at 1. One step makes
// two monsters, and the boss makes three objects a wave. Attack is here the square times 10, not
// 20 as in the earlier endless waves.
TEST(WaveDirector, AfterWave150TheTemplateIndexCyclesAndARandomBossComesEveryWave) {
  Town t(true);
  t.dir->batch_times = 1;
  t.dir->batchs = 151;
  t.frames(1);
  for (int w = 0; w < 31; ++w) {
    const int wave = 151 + w;
    const std::string expected = "m" + std::to_string(w % 30 + 1);
    // Earlier monsters stay alive, so this count is also the position of the first object of the
    // new wave.
    const auto before = t.enemies().size();
    t.wave();
    t.finish_wave();
    const auto made = t.enemies();
    ASSERT_EQ(made.size(), before + 3) << wave;
    const float square = static_cast<float>(wave * wave);
    for (std::size_t i = before; i < before + 2; ++i) {
      EXPECT_EQ(made[i]->name, expected) << wave;
      const auto& a = *made[i]->get_component<怪物属性>();
      EXPECT_EQ(a.mon_hp, square * 150) << wave;
      EXPECT_EQ(a.mon_atk, square * 10) << wave;
    }
    GameObject* boss = made.back();
    // The boss is drawn at random, so only the start of its name is fixed; its numbers depend on
    // the wave alone.
    EXPECT_EQ(boss->name.rfind("endless_boss", 0), 0u) << wave;
    const auto& a = *boss->get_component<怪物属性>();
    EXPECT_EQ(a.mon_hp, static_cast<float>(wave / 10) * 2550000) << wave;
    EXPECT_EQ(a.mon_atk, static_cast<float>(wave / 20) * 18000) << wave;
  }
  EXPECT_EQ(t.dir->之后模板序号(), 1);
}

// ---- the defence array -------------------------------------------------------------------------

TEST(WaveDirector, DefenceArrayRefusalsComeInOrderAndChargeNothing) {
  struct Case {
    const char* what;
    bool spawning;
    float coins;
    State state;
    float cooled;  // 计时器2
    const char* toast;
  };
  // Spawning is tested first, then the state, and coins last: a poor player with a cooling array
  // hears about the cooling. The seconds left are rounded with halves going to the even number:
  // 300 - 10.5 = 289.5 shows 290, but 300 - 11.5 = 288.5 shows 288.
  const Case cases[] = {
      {"spawning, rich", true, 50000, State::未用中, 0, "怪物正在进攻，无法构建防御阵"},
      {"spawning, in use", true, 0, State::使用中, 0, "怪物正在进攻，无法构建防御阵"},
      {"one coin short", false, 19999, State::未用中, 0, "金币不足20000，构建防御阵失败！"},
      {"cooling, poor", false, 0, State::冷却中, 10.5f, "防御阵积蓄力量中290秒后可激活！"},
      {"cooling, rich", false, 90000, State::冷却中, 11.5f, "防御阵积蓄力量中288秒后可激活！"},
      {"cooling, almost", false, 0, State::冷却中, 299.7f, "防御阵积蓄力量中0秒后可激活！"},
      {"in use, poor", false, 0, State::使用中, 0, "防御阵已经激活，无法重复激活！"},
  };
  for (const Case& c : cases) {
    Town t;
    // Four steps spawn for two seconds, so the wave is still running after the frame that clearing
    // the toasts takes.
    t.dir->batch_times = 4;
    t.frames(1);
    if (c.spawning) t.wave();
    t.clear_toasts();
    t.things->coin = c.coins;
    t.dir->def_state = c.state;
    t.dir->计时器2 = c.cooled;
    const float clock = t.dir->time;
    t.dir->激活防御();
    EXPECT_EQ(t.toasts("box"), Strings{c.toast}) << c.what;
    EXPECT_EQ(t.things->coin, c.coins) << c.what;
    EXPECT_EQ(t.dir->def_state, c.state) << c.what;
    // 60 frames are 1.2 s, enough for at least one tick of the clock. It also runs in the rows set
    // to in use by hand: the clock is stopped by a purchase, not by the state alone.
    t.frames(60);
    EXPECT_GT(t.dir->time, clock) << c.what << ": the clock still runs";
  }
}

TEST(WaveDirector, DefenceArrayBoughtAtSecond40DelaysTheWaveTo94SecondsAfterItExpires) {
  Town t;
  t.things->coin = 25000;
  // The clock is at 40 after about 39 s. The single frame spent on clearing the toasts below is
  // too short to bring the next tick, so the purchase still happens at 40.
  ASSERT_TRUE(t.run_until([&] { return t.dir->time == 40; }, 60));
  EXPECT_EQ(t.label->text(), "(魔法防御阵：未使用)");
  t.clear_toasts();
  t.dir->激活防御();
  EXPECT_EQ(t.toasts("box"), Strings{"构建防御阵成功,阻碍怪物进攻120秒！"});
  EXPECT_EQ(t.things->coin, 5000);
  EXPECT_EQ(t.dir->def_state, State::使用中);
  const double bought = t.scene.time();
  // The label follows the state on the next frame, so each change of state needs one more frame
  // before its text is read.
  t.frames(1);
  EXPECT_EQ(t.label->text(), "<color=#00FF69>(魔法防御阵：使用中)</color>");

  // 120 seconds with the clock standing at 40.
  ASSERT_TRUE(t.run_until([&] { return t.dir->def_state == State::冷却中; }, 125));
  const double expired = t.scene.time();
  EXPECT_NEAR(expired - bought, 120.0, 0.05);
  EXPECT_EQ(t.dir->time, 41);  // the restarted clock counts at once
  EXPECT_EQ(t.dir->batchs, 1);
  EXPECT_EQ(t.toasts("skill"), Strings{"防御阵已失效！"});
  t.frames(1);
  EXPECT_EQ(t.label->text(), "<color=#FFD300>(魔法防御阵：冷却中)</color>");

  // The clock goes on from 41 rather than from 0, which leaves 135 - 41 = 94 seconds to the wave.
  ASSERT_TRUE(t.run_until([&] { return t.dir->正在出怪(); }, 100));
  EXPECT_NEAR(t.scene.time() - expired, 94.0, 0.05);

  // 300 seconds after the expiry the array can be bought again.
  t.clear_toasts();
  // The first wave came 94 s after the expiry, so 206 s of the cooldown remain, within the limit
  // of 220. The second wave falls at 94 + 135 = 229 s, before the 300.
  ASSERT_TRUE(t.run_until([&] { return t.dir->def_state == State::未用中; }, 220));
  EXPECT_NEAR(t.scene.time() - expired, 300.0, 0.05);
  EXPECT_EQ(t.dir->计时器2, 0);
  // The next wave came 135 seconds after the first one, inside the cooldown.
  EXPECT_EQ(t.toasts("skill"), (Strings{"魔物进攻！！！", "防御阵力量积蓄完成！"}));
  t.frames(1);
  EXPECT_EQ(t.label->text(), "(魔法防御阵：未使用)");
}

// ---- endless acceleration ----------------------------------------------------------------------

TEST(WaveDirector, AccelerationNeedsEndlessModeAndIsTurnedOnOnce) {
  {
    Town t;
    t.frames(1);
    t.dir->开启无尽模式加速();
    EXPECT_EQ(t.toasts("box"), Strings{"无尽模式，还未开启！"});
    EXPECT_FALSE(t.dir->加速中());
    EXPECT_EQ(t.dir->time, 1);
    // Turning it off works whatever the state, even outside endless mode.
    t.dir->interval_time = 80;
    t.dir->关闭无尽模式加速();
    EXPECT_EQ(t.dir->interval_time, 135);
    EXPECT_EQ(t.toasts("box"), (Strings{"无尽模式，还未开启！", "关闭加速成功！"}));
  }
  Town t(true);
  t.frames(1);
  t.dir->开启无尽模式加速();
  EXPECT_TRUE(t.dir->加速中());
  // Turning acceleration on moves the clock to five seconds before the usual 135, so the next wave
  // is close whatever the clock read before.
  EXPECT_EQ(t.dir->time, 130);
  EXPECT_EQ(t.toasts("box"), Strings{"已经激活！请迎接挑战,卡死别找我，哈哈"});
  t.dir->time = 50;
  t.dir->开启无尽模式加速();  // already on: nothing at all
  EXPECT_EQ(t.dir->time, 50);
  EXPECT_EQ(t.toasts("box").size(), 1u);
}

TEST(WaveDirector, AcceleratedWavesComeEveryFiveSecondsOnceTheNextWaveHasCome) {
  Town t(true);
  t.dir->batchs = 31;
  t.dir->batch_times = 1;
  t.frames(1);
  t.dir->开启无尽模式加速();
  EXPECT_EQ(t.dir->interval_time, 135);  // the interval changes only at the next wave
  // The first wave still waits for 135, which the clock reaches five seconds after being set to
  // 130. That wave puts the interval at 5, and one spawning step of half a second fits well inside
  // it.
  ASSERT_TRUE(t.run_until([&] { return t.dir->正在出怪(); }, 6));
  const double first = t.scene.time();
  EXPECT_NEAR(first, 5.0, 0.05);
  EXPECT_EQ(t.dir->interval_time, 5);
  t.finish_wave();
  ASSERT_TRUE(t.run_until([&] { return t.dir->正在出怪(); }, 6));
  EXPECT_NEAR(t.scene.time() - first, 5.0, 0.05);
  EXPECT_EQ(t.dir->batchs, 32);
}

TEST(WaveDirector, AClockPushedPastTheFastIntervalWaitsUntilAccelerationIsTurnedOff) {
  Town t(true);
  t.dir->batchs = 31;
  t.dir->batch_times = 1;
  t.frames(1);
  t.dir->开启无尽模式加速();
  ASSERT_TRUE(t.run_until([&] { return t.dir->正在出怪(); }, 6));
  t.finish_wave();
  ASSERT_EQ(t.dir->interval_time, 5);
  t.dir->time = 130;  // the crystal's hurry button
  // At 130 the clock is already beyond the interval of 5 and can no longer equal it, so no wave
  // comes. Restoring 135 puts the target ahead of the clock again.
  EXPECT_FALSE(t.run_until([&] { return t.dir->正在出怪(); }, 3));

  t.clear_toasts();
  t.dir->关闭无尽模式加速();
  EXPECT_FALSE(t.dir->加速中());
  EXPECT_EQ(t.dir->interval_time, 135);
  EXPECT_EQ(t.toasts("box"), Strings{"关闭加速成功！"});
  // The clock has moved on during the three seconds of waiting, so the rest is worked out from its
  // present value. It shows whole seconds only, hence the tolerance of a full second.
  const float clock = t.dir->time;
  const double off = t.scene.time();
  ASSERT_TRUE(t.run_until([&] { return t.dir->正在出怪(); }, 140));
  EXPECT_NEAR(t.scene.time() - off, 135 - clock, 1.0);
  EXPECT_EQ(t.dir->interval_time, 135);
}

}  // namespace
}  // namespace ck
