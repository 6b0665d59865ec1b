#include "allies/blessings.hpp"

#include <algorithm>
#include <cstddef>

#include "economy/things_manager.hpp"
#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"

namespace ck {

namespace {

// One tier of the line: how it moves the threshold, then the bonus of one blessing of each kind.
struct Tier {
  bool sets_threshold;  // tier I sets it; the others lower it by `threshold`
  float threshold;
  float health, mana, attack, speed, crit, coins, experience;
};

constexpr Tier kTiers[5] = {
    {true, 120, 300, 50, 25, 1, 2, 1, 0.2f},  {false, 20, 300, 50, 25, 1, 2, 1, 0.2f},
    {false, 15, 300, 50, 25, 1, 2, 1, 0.2f},  {false, 0, 600, 100, 50, 2, 4, 2, 0.4f},
    {false, 15, 600, 100, 50, 2, 4, 2, 0.4f},
};

void learn(const Tier& tier) {
  勇气与信念管理器* m = 勇气与信念管理器::instance;
  if (!m) return;
  m->勇气与信念 = true;
  if (tier.sets_threshold)
    m->祝福所需数量 = std::max(tier.threshold, m->最少所需数量);
  else
    m->降低所需数量(tier.threshold);
  // Written, not added: a higher tier replaces the values of the lower ones.
  m->祝福_生命值 = tier.health;
  m->祝福_魔法值 = tier.mana;
  m->祝福_攻击值 = tier.attack;
  m->祝福_攻速值 = tier.speed;
  m->祝福_爆伤值 = tier.crit;
  m->祝福_额外金币值 = tier.coins;
  m->祝福_额外经验值 = tier.experience;
}

}  // namespace

void 勇气与信念管理器::update(float) {
  if (engine::Text* label = 杀敌数显示.try_get())
    label->set_text(engine::format_fixed(":{0}", 杀敌数));
  // A threshold authored or lowered under the floor would open a panel every frame.
  if (祝福所需数量 < 最少所需数量) 祝福所需数量 = 最少所需数量;
  if (!勇气与信念 || 杀敌数 < 祝福所需数量) return;
  杀敌数 -= 祝福所需数量;
  生成一个祝福选项();
}

void 勇气与信念管理器::生成一个祝福选项() {
  if (!prefab || !canvas.alive()) return;
  engine::ObjectRef panel = scene().instantiate(*prefab, {}, canvas);
  if (auto* rect = panel->get_component<engine::UiRect>()) rect->set_anchored_position({0, 0});
}

void 勇气与信念管理器::降低所需数量(float kills) {
  祝福所需数量 = std::max(祝福所需数量 - kills, 最少所需数量);
}

// ---- the offers --------------------------------------------------------------------------------

void 祝福选择::update(float) {
  engine::Text* label = 显示文本.try_get();
  const 勇气与信念管理器* m = 勇气与信念管理器::instance;
  if (!label || !m) return;
  switch (a) {
    case 祝福类型::生命值:
      label->set_text(engine::format_fixed("生命值上限：{0}", m->祝福_生命值));
      break;
    case 祝福类型::魔法值:
      label->set_text(engine::format_fixed("魔法值上限：{0}", m->祝福_魔法值));
      break;
    case 祝福类型::攻击值:
      label->set_text(engine::format_fixed("攻击力提升：{0}", m->祝福_攻击值));
      break;
    case 祝福类型::攻速值:
      label->set_text(engine::format_fixed("攻速提升：{0}%", m->祝福_攻速值));
      break;
    case 祝福类型::爆伤值:
      label->set_text(engine::format_fixed("爆伤提升：{0}%", m->祝福_爆伤值));
      break;
    case 祝福类型::金币值:
      label->set_text(engine::format_fixed("金币掉落：{0}", m->祝福_额外金币值));
      break;
    case 祝福类型::经验值:
      label->set_text(engine::format_fixed("经验提升：{0}%", m->祝福_额外经验值 * 100));
      break;
  }
}

void 祝福选择::关闭() {
  scene().destroy(祝福选择面板);
}

// Each choice reads the manager's value now, so a tier learned while the panel was open counts.
void 祝福选择::加到人物(float 人物属性::*attribute, float 勇气与信念管理器::*blessing) {
  if (勇气与信念管理器::instance && 人物属性::instance)
    人物属性::instance->*attribute += 勇气与信念管理器::instance->*blessing;
  关闭();
}
void 祝福选择::选择生命值() {
  加到人物(&人物属性::p_extra_hp, &勇气与信念管理器::祝福_生命值);
}
void 祝福选择::选择魔法值() {
  加到人物(&人物属性::p_extra_mp, &勇气与信念管理器::祝福_魔法值);
}
void 祝福选择::选择攻击值() {
  加到人物(&人物属性::p_extra_atk, &勇气与信念管理器::祝福_攻击值);
}
void 祝福选择::选择攻速值() {
  加到人物(&人物属性::p_extra_speed, &勇气与信念管理器::祝福_攻速值);
}
void 祝福选择::选择爆伤值() {
  加到人物(&人物属性::额外暴击伤害, &勇气与信念管理器::祝福_爆伤值);
}
void 祝福选择::选择金币值() {
  if (勇气与信念管理器* m = 勇气与信念管理器::instance) m->额外金币基数 += m->祝福_额外金币值;
  关闭();
}
void 祝福选择::选择经验值() {
  if (勇气与信念管理器* m = 勇气与信念管理器::instance) m->额外经验基数 += m->祝福_额外经验值;
  关闭();
}

void 祝福面板初始化::随机祝福选项() {
  // With fewer than three offers the panel could never fill: it shows what there is.
  const int count = static_cast<int>(祝福列表.size());
  int shown = 0, usable = 0;
  for (engine::ObjectRef o : 祝福列表) {
    if (!o.alive()) continue;
    ++usable;
    if (o->active_self()) ++shown;
  }
  while (shown < std::min(3, usable)) {
    engine::ObjectRef o = 祝福列表[static_cast<std::size_t>(scene().random().range(0, count))];
    if (!o.alive() || o->active_self()) continue;
    o->set_active(true);
    ++shown;
  }
}

// ---- the tiers ---------------------------------------------------------------------------------

void 勇气与信念I::start() {
  learn(kTiers[0]);
}
void 勇气与信念II::start() {
  learn(kTiers[1]);
}
void 勇气与信念III::start() {
  learn(kTiers[2]);
}
void 勇气与信念IV::start() {
  learn(kTiers[3]);
}
void 勇气与信念V::start() {
  learn(kTiers[4]);
}

}  // namespace ck
