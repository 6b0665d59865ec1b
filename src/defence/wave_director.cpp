#include "defence/wave_director.hpp"

#include <cmath>
#include <cstddef>

#include "common/defence_link.hpp"
#include "common/messages.hpp"
#include "common/monster_link.hpp"
#include "defence/game_manager.hpp"
#include "economy/things_manager.hpp"
#include "engine/diagnostics.hpp"
#include "engine/numbers.hpp"

namespace ck {

using engine::GameObject;

namespace {

// A wave every 135 seconds; with endless acceleration every 5.
constexpr float kWaveInterval = 135;
constexpr float kFastWaveInterval = 5;
// Hurrying into acceleration puts the clock 5 seconds before a 135-second interval.
constexpr float kFastStartClock = 130;
// The spawn steps of a wave are half a second apart.
constexpr double kSpawnStepSeconds = 0.5;
// The thirty wave templates m1..m30, and the six bosses.
constexpr int kWaveTemplates = 30;
constexpr int kBossCount = 6;
// After wave 150 the offset takes this marker value and the template index cycles by itself.
constexpr std::int32_t kAfter150 = 999;
// The defence array: how long it recharges (its price and how long it holds the monsters off are
// in the header).
constexpr float kDefenceCooldown = 300;

void log_line(const std::string& line) {
  engine::diagnostic_log().write(line);
}

// The boss coefficients of the endless waves 35 to 90, set on the wave itself and kept until the
// next row.
struct CoefficientRow {
  std::int32_t wave;
  float hp;
  float atk;
};
constexpr CoefficientRow kCoefficients[] = {
    {35, 1.5f, 1.2f}, {40, 2.0f, 1.4f}, {45, 2.5f, 1.6f}, {50, 3.0f, 1.8f},
    {55, 3.5f, 2.0f}, {60, 4.0f, 2.2f}, {65, 4.5f, 2.4f}, {70, 5.5f, 2.8f},
    {75, 6.0f, 3.0f}, {80, 6.5f, 3.2f}, {85, 7.0f, 3.4f}, {90, 7.5f, 3.6f},
};

// The wave bosses of waves 5, 10, ..., 30, with their announcements.
constexpr const char* kBossToasts[kBossCount] = {
    "BOSS来袭:地狱三头犬！！！", "BOSS来袭:合成兽！！！", "BOSS来袭:巨型哥布林！！！",
    "BOSS来袭:恶魔统领！！！",   "BOSS来袭:巨龙！！！",   "BOSS来袭:魔王军主帅！！！",
};

// Sets a created monster's endless numbers over those its creation hook took from its type.
void set_numbers(engine::ObjectRef monster, float hp, float atk) {
  GameObject* o = monster.try_get();
  if (!o) return;
  monster_call(&MonsterLink::set_numbers, *o, hp, atk);
}

}  // namespace

void MonsterMangaer::awake() {
  engine::claim_instance(instance, this);
  defence_link.wave = []() -> const std::int32_t* {
    return instance ? &instance->batchs : nullptr;
  };
}

void MonsterMangaer::on_destroy() {
  engine::release_instance(instance, this);
}

void MonsterMangaer::start() {
  scene().start_routine(*this, kClockRoutine, 开始计时());
  防御阵状态();  // the label is right before time first runs
}

void MonsterMangaer::fixed_update(float step) {
  换算波数();
  出怪检测();
  停怪倒计时(step);
  防御阵状态();
}

engine::Routine MonsterMangaer::开始计时() {
  for (;;) {
    time += 1;
    co_await engine::seconds(1);
  }
}

void MonsterMangaer::出怪检测() {
  // The clock moves in whole seconds and the intervals are whole numbers, so only meeting the
  // interval exactly starts a wave; a clock pushed past it waits for ever.
  if (time != interval_time) return;
  interval_time = 无尽模式加快 ? kFastWaveInterval : kWaveInterval;
  scene().start_routine(*this, kAssaultRoutine, 怪物进攻());
  announce("魔物进攻！！！");
  time = 0;
}

engine::Routine MonsterMangaer::怪物进攻() {
  出怪中 = true;
  if (auto* audio = skill_audio.try_get()) audio->play();
  for (std::int32_t i = 0; i < batch_times; ++i) {
    出怪一次();
    co_await engine::seconds(kSpawnStepSeconds);
  }
  // Advances at the end of every wave, normal ones too.
  A_150波之后 = A_150波之后 >= kWaveTemplates - 1 ? 0 : A_150波之后 + 1;
  create_boss();
  if (endless_mode_open()) 无尽模式创造BOSS();
  出怪中 = false;
  ++batchs;
}

void MonsterMangaer::出怪一次() {
  const bool endless = endless_mode_open();
  const bool after150 = endless && 无尽模式换算波数 == kAfter150;
  std::int32_t k = batchs - 1;
  if (after150)
    k = A_150波之后;
  else if (endless)
    k = batchs - 无尽模式换算波数 - 1;

  const bool has_template = k >= 0 && static_cast<std::size_t>(k) < mon_prefabs.size() &&
                            mon_prefabs[static_cast<std::size_t>(k)] != nullptr;
  if (!has_template) {
    // A wave beyond the template list spawns nothing rather than reading past it.
    log_line(engine::format("第{0}波没有怪物模板：mon_prefabs 没有第{1}项", batchs, k));
    return;
  }
  const engine::Template& tpl = *mon_prefabs[static_cast<std::size_t>(k)];
  if (!endless)
    log_line(tpl.name);
  else if (after150)
    log_line(engine::format("150关之后数组{0}", k));
  else
    log_line(engine::to_text(k));

  // Endless monsters grow with the square of the wave number (worked out wide so that very long
  // runs cannot overflow); after wave 150 their attack grows half as fast.
  const std::int64_t square = std::int64_t{batchs} * batchs;
  const float hp = static_cast<float>(square * 150);
  const float atk = static_cast<float>(square * (after150 ? 10 : 20));

  // The left monster of each pair first.
  for (const engine::ObjectRef& gate : {born_left, born_right}) {
    const GameObject* g = gate.try_get();
    if (!g) continue;
    engine::ObjectRef monster = scene().instantiate(tpl, g->world_position());
    if (endless) set_numbers(monster, hp, atk);
  }
}

void MonsterMangaer::create_boss() {
  if (batchs < 5 || batchs > 30 || batchs % 5 != 0) return;
  const int index = batchs / 5 - 1;
  announce(kBossToasts[index]);
  if (static_cast<std::size_t>(index) >= batch_boss_prefabs.size()) return;
  if (GameObject* boss = batch_boss_prefabs[static_cast<std::size_t>(index)].try_get())
    boss->set_active(true);
}

void MonsterMangaer::无尽模式创造BOSS() {
  const std::int32_t converted = batchs - 无尽模式换算波数;
  log_line(engine::format("无尽模式换算BOSS{0}", converted));
  if (converted >= 5 && converted <= 30 && converted % 5 == 0) 创建无尽BOSS(converted / 5 - 1);
  if (无尽模式换算波数 == kAfter150) 无尽特殊创建BOSS();
}

void MonsterMangaer::无尽特殊创建BOSS() {
  创建无尽BOSS(scene().random().range(0, kBossCount));
}

void MonsterMangaer::创建无尽BOSS(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= 无尽模式BOSS列表.size()) return;
  const engine::Template* tpl = 无尽模式BOSS列表[static_cast<std::size_t>(index)];
  const GameObject* gate = born_left.try_get();
  if (!tpl || !gate) return;
  engine::ObjectRef boss = scene().instantiate(*tpl, gate->world_position());
  set_numbers(boss, boss血量系数 * boss基础血量, boss攻击系数 * boss基础攻击);
}

void MonsterMangaer::换算波数() {
  if (batchs >= 151)
    无尽模式换算波数 = kAfter150;
  else if (batchs >= 121)
    无尽模式换算波数 = 120;
  else if (batchs >= 91)
    无尽模式换算波数 = 90;
  else if (batchs >= 61)
    无尽模式换算波数 = 60;
  else if (batchs >= 31)
    无尽模式换算波数 = 30;

  for (const CoefficientRow& row : kCoefficients) {
    if (row.wave != batchs) continue;
    boss血量系数 = row.hp;
    boss攻击系数 = row.atk;
  }
  if (batchs > 90) {
    boss血量系数 = static_cast<float>(batchs / 10);
    boss攻击系数 = static_cast<float>(batchs / 20);
  }
}

void MonsterMangaer::激活防御() {
  if (出怪中) {
    toast("怪物正在进攻，无法构建防御阵");
    return;
  }
  const float coin = ThingsManager::instance ? ThingsManager::instance->coin : 0.0f;
  if (coin < kDefencePrice && def_state == Defense_State::未用中) {
    toast("金币不足20000，构建防御阵失败！");
    return;
  }
  if (def_state == Defense_State::冷却中) {
    toast(engine::format("防御阵积蓄力量中{0}秒后可激活！",
                         kDefenceCooldown - engine::round_even(计时器2)));
    return;
  }
  if (def_state == Defense_State::使用中) {
    toast("防御阵已经激活，无法重复激活！");
    return;
  }
  ThingsManager::instance->coin -= kDefencePrice;
  toast("构建防御阵成功,阻碍怪物进攻120秒！");
  def_state = Defense_State::使用中;
  scene().stop_routine(*this, kClockRoutine);
}

void MonsterMangaer::停怪倒计时(float step) {
  if (def_state == Defense_State::使用中) {
    计时器 += step;
    if (计时器 >= kDefenceSeconds) {
      计时器 = 0;
      def_state = Defense_State::冷却中;
      announce("防御阵已失效！");
      scene().start_routine(*this, kClockRoutine, 开始计时());
    }
  }
  if (def_state == Defense_State::冷却中) {
    计时器2 += step;
    if (计时器2 >= kDefenceCooldown) {
      def_state = Defense_State::未用中;
      announce("防御阵力量积蓄完成！");
      计时器2 = 0;
    }
  }
}

void MonsterMangaer::防御阵状态() {
  engine::Text* label = 防御阵文本.try_get();
  if (!label) return;
  switch (def_state) {
    case Defense_State::未用中:
      label->set_text("(魔法防御阵：未使用)");
      break;
    case Defense_State::使用中:
      label->set_text("<color=#00FF69>(魔法防御阵：使用中)</color>");
      break;
    case Defense_State::冷却中:
      label->set_text("<color=#FFD300>(魔法防御阵：冷却中)</color>");
      break;
  }
}

void MonsterMangaer::开启无尽模式加速() {
  if (!endless_mode_open()) {
    toast("无尽模式，还未开启！");
    return;
  }
  if (无尽模式加快) return;
  无尽模式加快 = true;
  time = kFastStartClock;
  toast("已经激活！请迎接挑战,卡死别找我，哈哈");
}

void MonsterMangaer::关闭无尽模式加速() {
  无尽模式加快 = false;
  interval_time = kWaveInterval;
  toast("关闭加速成功！");
}

std::string MonsterMangaer::check_scene_data() const {
  std::string out;
  auto report = [&out](const std::string& line) {
    if (!out.empty()) out += '\n';
    out += "MonsterMangaer: " + line;
  };

  if (!主水晶) report("主水晶 没有设置");
  if (!born_left) report("born_left 没有设置");
  if (!born_right) report("born_right 没有设置");
  if (batch_times < 1) report(engine::format("batch_times 为{0}，每波至少要出怪一次", batch_times));
  if (interval_time != std::floor(interval_time) || interval_time < time + 1)
    report(engine::format("interval_time 为{0}：须为大于 time 的整数秒，否则第一波永远不会到来",
                          interval_time));

  if (mon_prefabs.size() < static_cast<std::size_t>(kWaveTemplates))
    report(engine::format("mon_prefabs 只有{0}个模板，需要30个(m1..m30)，无尽模式要用满30个",
                          static_cast<int>(mon_prefabs.size())));
  for (std::size_t i = 0; i < mon_prefabs.size(); ++i)
    if (!mon_prefabs[i])
      report(engine::format("mon_prefabs 第{0}项为空(第{1}波)", static_cast<int>(i),
                            static_cast<int>(i) + 1));
  if (batchs < 1 || static_cast<std::size_t>(batchs) > mon_prefabs.size())
    report(engine::format("batchs 为{0}，超出怪物模板列表(mon_prefabs 共{1}个)", batchs,
                          static_cast<int>(mon_prefabs.size())));

  if (batch_boss_prefabs.size() != static_cast<std::size_t>(kBossCount))
    report(engine::format("batch_boss_prefabs 有{0}个首领，需要6个",
                          static_cast<int>(batch_boss_prefabs.size())));
  for (std::size_t i = 0; i < batch_boss_prefabs.size(); ++i) {
    const GameObject* boss = batch_boss_prefabs[i].try_get();
    if (!boss)
      report(engine::format("batch_boss_prefabs 第{0}项没有设置", static_cast<int>(i)));
    else if (boss->active_self())
      report(engine::format("batch_boss_prefabs 第{0}项({1})应隐藏放置，到第{2}波才出场",
                            static_cast<int>(i), boss->name, static_cast<int>(i + 1) * 5));
  }

  if (无尽模式BOSS列表.size() != static_cast<std::size_t>(kBossCount))
    report(engine::format("无尽模式BOSS列表 有{0}个模板，需要6个",
                          static_cast<int>(无尽模式BOSS列表.size())));
  for (std::size_t i = 0; i < 无尽模式BOSS列表.size(); ++i)
    if (!无尽模式BOSS列表[i])
      report(engine::format("无尽模式BOSS列表 第{0}项为空", static_cast<int>(i)));
  return out;
}

}  // namespace ck
