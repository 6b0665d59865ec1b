// MonsterMangaer: the wave director. A one-second clock counts up to the wave interval; each time
// it meets it a wave spawns in steps at the two gates, and when the spawning ends the wave number
// `batchs` advances and, on every fifth wave up to the thirtieth, a wave boss enters. In endless
// mode the thirty wave templates come round again with health and attack that grow with the
// square of the wave number, and the six bosses return with strength from a coefficient table.
// The director also sells the magic defence array, which stops the clock for 120 seconds, and
// the endless acceleration, which brings endless waves every 5 seconds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/execution_order.hpp"
#include "engine/audio.hpp"
#include "engine/routine.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

class MonsterMangaer : public engine::Component {
 public:
  static constexpr int execution_order = order::MonsterMangaer;
  // The magic defence array, its price in coins and the seconds it holds the monsters off.
  static constexpr float kDefencePrice = 20000;
  static constexpr float kDefenceSeconds = 120;
  enum class Defense_State : int {
    未用中 = 0,  // idle, ready to buy
    使用中 = 1,  // in use: the wave clock is stopped
    冷却中 = 2,  // cooling down
  };

  engine::ObjectRef 主水晶;     // the crystal wave monsters walk to
  engine::ObjectRef born_left;  // the two gates; only their positions are used
  engine::ObjectRef born_right;
  float time = 0;                // whole seconds since the last wave started
  float interval_time = 135;     // seconds from one wave to the next; authored for the first wave
  std::int32_t batchs = 1;       // the wave being spawned, or the next once a spawning has ended
  std::int32_t batch_times = 0;  // spawn steps per wave, one monster at each gate per step
  std::vector<const engine::Template*> mon_prefabs;  // entry k serves wave k + 1 (m1..m30)
  // The six wave bosses, placed in the scene hidden: 地狱三头犬, 合成兽, 巨型哥布林, 恶魔统领,
  // 巨龙, 魔王主帅.
  std::vector<engine::ObjectRef> batch_boss_prefabs;
  std::vector<const engine::Template*> 无尽模式BOSS列表;  // the same six bosses, as templates

 private:
  float boss基础血量 = 2550000;  // endless boss health per unit of coefficient
  float boss基础攻击 = 18000;    // endless boss attack per unit of coefficient

 public:
  float boss血量系数 = 1;  // current endless-boss health multiplier
  float boss攻击系数 = 1;  // current endless-boss attack multiplier
  static inline MonsterMangaer* instance = nullptr;
  engine::Ref<engine::SoundSource> skill_audio;  // played when a wave starts
  Defense_State def_state = Defense_State::未用中;
  float 计时器 = 0;                      // seconds the defence array has been in use
  float 计时器2 = 0;                     // seconds the defence array has been cooling down
  engine::Ref<engine::Text> 防御阵文本;  // the defence array's state label

 private:
  bool 出怪中 = false;  // a wave's spawning is under way

 public:
  std::int32_t 无尽模式换算波数 = 0;  // subtracted from `batchs` in endless mode; 999 after 150

 private:
  std::int32_t A_150波之后 = 0;  // the template index used after wave 150
  bool 无尽模式加快 = false;     // endless acceleration is on

 public:
  // Names of the two timed routines.
  static constexpr const char* kClockRoutine = "开始计时";
  static constexpr const char* kAssaultRoutine = "怪物进攻";

  void awake();
  void start();
  void on_destroy();
  void fixed_update(float step);

  // Bound to a button: buys the defence array for 20000 coins.
  void 激活防御();
  // Bound to a button: endless waves every 5 seconds.
  void 开启无尽模式加速();
  // Bound to a button: back to 135 seconds.
  void 关闭无尽模式加速();

  // Checks what the scene authored on the director; an empty string when all is well, otherwise
  // one line per problem.
  std::string check_scene_data() const;

  // Read-only views of the private state, for the HUD and for checks.
  bool 正在出怪() const { return 出怪中; }
  bool 加速中() const { return 无尽模式加快; }
  std::int32_t 之后模板序号() const { return A_150波之后; }
  float 基础血量() const { return boss基础血量; }
  float 基础攻击() const { return boss基础攻击; }

 private:
  engine::Routine 开始计时();
  engine::Routine 怪物进攻();

  void 换算波数();
  void 出怪检测();
  void 停怪倒计时(float step);
  void 防御阵状态();

  // One spawn step of a wave: a monster at each gate.
  void 出怪一次();
  void create_boss();
  void 无尽模式创造BOSS();
  void 无尽特殊创建BOSS();
  // Creates boss `index` of the endless list at the left gate with the current coefficients.
  void 创建无尽BOSS(int index);
};

}  // namespace ck
