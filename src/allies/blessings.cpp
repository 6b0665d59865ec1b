/*
 * Turns kills into permanent bonuses the player picks. Learning a tier writes the kill threshold
 * and the bonus values into the manager, whose update spends kills against that threshold and
 * opens a panel. The panel activates a random few of its offers, and choosing one adds the
 * manager's value to the hero or to the manager itself, through the member pointers in
 * kBlessingKinds.
 */
#include "allies/blessings.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"

namespace ck {

void learn_blessing_tier(const BlessingTierRow& tier) {
  勇气与信念管理器* m = 勇气与信念管理器::instance;
  if (!m) return;
  m->勇气与信念 = true;
  if (tier.sets_threshold)
    m->祝福所需数量 = std::max(tier.threshold, m->最少所需数量);
  else
    m->降低所需数量(tier.threshold);
  for (std::size_t k = 0; k < std::size(kBlessingKinds); ++k)
    m->*kBlessingKinds[k].value = tier.values[k];
}

void 勇气与信念管理器::update(float) {
  if (engine::Text* label = 杀敌数显示.try_get())
    label->set_text(engine::format_fixed(":{0}", 杀敌数));
  // A threshold authored or lowered under the floor would open a panel every frame.
  if (祝福所需数量 < 最少所需数量) 祝福所需数量 = 最少所需数量;
  if (!勇气与信念 || 杀敌数 < 祝福所需数量) return;
  // Subtracting keeps the surplus: 250 kills at a threshold of 120 leave 130, which opens a second
  // panel next frame and leaves 10.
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
  const BlessingKindRow& kind = kBlessingKinds[static_cast<std::size_t>(a)];
  // Experience is held as a share, so 0.2 times its scale of 100 shows as 20.
  label->set_text(engine::format_fixed(kind.text, m->*kind.value * kind.shown_scale));
}

void 祝福选择::选择(祝福类型 which) {
  const BlessingKindRow& kind = kBlessingKinds[static_cast<std::size_t>(which)];
  勇气与信念管理器* m = 勇气与信念管理器::instance;
  if (m && kind.base)
    m->*kind.base += m->*kind.value;
  else if (m && kind.hero && 人物属性::instance)
    人物属性::instance->*kind.hero += m->*kind.value;
  scene().destroy(祝福选择面板);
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
  // Redraws on a dead or already active offer. The bound ensures a live hidden offer remains while
  // the loop runs.
  while (shown < std::min(3, usable)) {
    engine::ObjectRef o = 祝福列表[static_cast<std::size_t>(scene().random().range(0, count))];
    if (!o.alive() || o->active_self()) continue;
    o->set_active(true);
    ++shown;
  }
}

}  // namespace ck
