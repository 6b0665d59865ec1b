#include "talents/talent_flags.hpp"

#include "skills/skill_manager.hpp"
#include "skills/skill_table.hpp"
#include "talents/talent_table.hpp"

namespace ck {

namespace {
// Arcane Master strikes on this share of the shots, in percent.
constexpr int kArcaneMasterChance = static_cast<int>(talents::奥术大师.numbers[0]);
// The push Arcane Master gives the skill it launches, as the shockwave's own cast does.
constexpr float kArcaneMasterFlySpeed = skill_row(SkillId::冲击波).fly_speed;
}  // namespace

void TalentStaste::涌动释放() {
  // The tier's numbers: its chance in percent and the seconds it takes off each cooldown.
  const TalentNumbers* surge = nullptr;
  if (涌动I) {
    if (涌动II) return;  // never both: tier II clears tier I
    surge = &talents::涌动I.numbers;
  } else if (涌动II) {
    surge = &talents::涌动II.numbers;
  } else {
    return;
  }
  if (scene().random().range(1, 101) > static_cast<int>((*surge)[0])) return;
  for (ActiveSkill_SO* skill : act_list)
    if (skill && skill->cool_remain > 0) skill->cool_remain -= (*surge)[1];
}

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
    return;
  }
  // The third flies from the hero toward the skills' target.
  if (奥术大师技能列表.size() < 3 || !奥术大师技能列表[2] || !Skill_Manager::instance) return;
  Skill_Manager::instance->发射类技能(*奥术大师技能列表[2], kArcaneMasterFlySpeed);
}

}  // namespace ck
