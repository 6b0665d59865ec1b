#include "talents/talent_flags.hpp"

namespace ck {

namespace {
// Arcane Master strikes on this share of the shots, in percent.
constexpr int kArcaneMasterChance = 15;
}  // namespace

void TalentStaste::计算血气爆炸层数() {
  if (神器被动_血气爆炸 && 血气爆炸) 血气爆炸->layers += 1;
}

void TalentStaste::计算魔力爆发层数() {
  if (神器被动_魔力爆发 && 魔力爆发) 魔力爆发->layers += 1;
}

void TalentStaste::累加水晶箭层数() {
  if (神器被动_水晶箭 && 水晶箭) 水晶箭->layers += 1;
}

void TalentStaste::奥术大师释放(engine::ObjectRef go) {
  engine::Random& random = scene().random();
  if (random.range(1, 101) > kArcaneMasterChance) return;
  int pick = random.range(1, 4);
  engine::GameObject* target = go.try_get();
  if (pick <= 2) {
    // The first two are placed on the target; a target gone or a list too short places nothing.
    std::size_t index = static_cast<std::size_t>(pick - 1);
    if (!target || index >= 奥术大师技能列表.size() || !奥术大师技能列表[index]) return;
    engine::Vec3 at = target->world_position();
    scene().instantiate(*奥术大师技能列表[index], at);
  }
}

}  // namespace ck
