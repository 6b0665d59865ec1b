// Blessings. Once the Courage-and-Faith line (勇气与信念I..V) is learned, every monster death
// counts a kill and pays extra coins and experience; every time the kills reach the threshold a
// blessing panel opens in the middle of the screen with three of the seven kinds of permanent
// bonus, and the player picks one.
#pragma once

#include <vector>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

class 人物属性;

enum class 祝福类型 : int {
  生命值 = 0,
  魔法值 = 1,
  攻击值 = 2,
  攻速值 = 3,
  爆伤值 = 4,
  金币值 = 5,
  经验值 = 6,
};

class 勇气与信念管理器 : public engine::Component {
 public:
  static constexpr int execution_order = order::勇气与信念管理器;
  static inline 勇气与信念管理器* instance = nullptr;

  bool 勇气与信念 = false;  // the line is learned; kills count only while it is set
  float 杀敌数 = 0;         // kills toward the next blessing
  float 额外金币基数 = 0;   // coins added to every kill's reward
  float 额外经验基数 = 0;   // share of a kill's experience paid again
  // The bonus of one blessing of each kind, written by the tiers.
  float 祝福_生命值 = 0;
  float 祝福_魔法值 = 0;
  float 祝福_攻击值 = 0;
  float 祝福_攻速值 = 0;  // percent
  float 祝福_爆伤值 = 0;  // percent
  float 祝福_额外金币值 = 0;
  float 祝福_额外经验值 = 0;
  float 祝福所需数量 = 0;  // kills per blessing
  // The threshold never goes below this: at 0 or less a panel would open every frame for ever,
  // and the divine-blessing exchange lowers it with no bound of its own.
  float 最少所需数量 = 10;
  engine::ObjectRef 祝福选择面板;  // no rule uses it
  engine::Ref<engine::Text> 杀敌数显示;
  const engine::Template* prefab = nullptr;  // the blessing panel
  engine::ObjectRef canvas;

  void awake() { engine::claim_instance(instance, this); }
  void on_destroy() { engine::release_instance(instance, this); }
  // Shows the kills and opens at most one panel per frame; surplus kills carry over.
  void update(float dt);
  // Places a new panel at the centre of the canvas.
  void 生成一个祝福选项();
  // Lowers the threshold by `kills`, never below the floor.
  void 降低所需数量(float kills);
};

// One offer on a blessing panel.
class 祝福选择 : public engine::Component {
 public:
  static constexpr int execution_order = order::祝福选择;
  祝福类型 a = 祝福类型::生命值;
  engine::Ref<engine::Text> 显示文本;
  engine::ObjectRef 祝福选择面板;  // the panel's root, destroyed once a choice is made

  // The offer's text with the manager's current value, so a tier learned meanwhile shows.
  void update(float dt);

  void 选择生命值();
  void 选择魔法值();
  void 选择攻击值();
  void 选择攻速值();
  void 选择爆伤值();
  void 选择金币值();
  void 选择经验值();

 private:
  // Adds the manager's current `blessing` to the hero's `attribute`, then closes the panel.
  void 加到人物(float 人物属性::*attribute, float 勇气与信念管理器::*blessing);
  void 关闭();
};

// On the panel template: shows three different offers of the seven, each set equally likely.
class 祝福面板初始化 : public engine::Component {
 public:
  static constexpr int execution_order = order::祝福面板初始化;
  std::vector<engine::ObjectRef> 祝福列表;  // the seven offers, hidden in the template

  void start() { 随机祝福选项(); }
  void 随机祝福选项();
};

// The five tiers of the talent line; learning one (its object shown) applies it once.
class 勇气与信念I : public engine::Component {
 public:
  static constexpr int execution_order = order::勇气与信念I;
  void start();
};
class 勇气与信念II : public engine::Component {
 public:
  static constexpr int execution_order = order::勇气与信念II;
  void start();
};
class 勇气与信念III : public engine::Component {
 public:
  static constexpr int execution_order = order::勇气与信念III;
  void start();
};
class 勇气与信念IV : public engine::Component {
 public:
  static constexpr int execution_order = order::勇气与信念IV;
  void start();
};
class 勇气与信念V : public engine::Component {
 public:
  static constexpr int execution_order = order::勇气与信念V;
  void start();
};

}  // namespace ck
