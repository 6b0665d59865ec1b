#include "talents/talent_flags.hpp"

#include <cstddef>
#include <iterator>

#include "common/talent_link.hpp"
#include "skills/skill_manager.hpp"
#include "skills/skill_table.hpp"
#include "talents/talent_table.hpp"
#include "talents/talent_tree.hpp"

namespace ck {

namespace {
// Arcane Master strikes on this share of the shots, in percent.
constexpr int kArcaneMasterChance = static_cast<int>(talents::奥术大师.numbers[0]);
// The push Arcane Master gives the skill it launches, as the shockwave's own cast does.
constexpr float kArcaneMasterFlySpeed = skill_row(SkillId::冲击波).fly_speed;

// Each flag's field of the registry and the talent it belongs to (none for the flags no talent's
// row sets), in the flags' order: a new flag is one line here.
struct LinkedFlag {
  TalentFlag flag;
  bool TalentStaste::*field;
  const TalentRow* row;
};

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

constexpr bool in_flag_order() {
  std::size_t i = 0;
  for (const LinkedFlag& l : kLinked)
    if (static_cast<std::size_t>(l.flag) != i++) return false;
  return i == static_cast<std::size_t>(TalentFlag::count);
}
static_assert(in_flag_order(), "every flag has its line, in the order of TalentFlag");

const LinkedFlag* linked(TalentFlag f) {
  const auto i = static_cast<std::size_t>(f);
  return i < std::size(kLinked) ? &kLinked[i] : nullptr;
}

bool* flag_of(TalentFlag f) {
  TalentStaste* t = TalentStaste::instance;
  const LinkedFlag* l = linked(f);
  return t && l ? &(t->*l->field) : nullptr;
}

}  // namespace

void TalentStaste::awake() {
  engine::claim_instance(instance, this);
  talent_link.flag = &flag_of;
  talent_link.number = [](TalentFlag f, int i) {
    const LinkedFlag* l = linked(f);
    return l && l->row ? l->row->numbers[static_cast<std::size_t>(i)] : 0.0f;
  };
  talent_link.surge = [] {
    if (instance) instance->涌动释放();
  };
  talent_link.count_blood_burst = [] {
    if (instance) instance->计算血气爆炸层数();
  };
  talent_link.count_mana_burst = [] {
    if (instance) instance->计算魔力爆发层数();
  };
  talent_link.add_crystal_arrow_layer = [] {
    if (instance) instance->累加水晶箭层数();
  };
  talent_link.arcane_master = [](engine::ObjectRef go) {
    if (instance) instance->奥术大师释放(go);
  };
  talent_link.add_extra_damage = [](float damage) {
    if (TalentDateManager::instance) TalentDateManager::instance->extra_damage += damage;
  };
}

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
