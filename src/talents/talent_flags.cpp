#include "talents/talent_flags.hpp"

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

bool* flag_of(TalentFlag f) {
  TalentStaste* t = TalentStaste::instance;
  if (!t) return nullptr;
  switch (f) {
    case TalentFlag::弱点感知I:
      return &t->弱点感知I;
    case TalentFlag::弱点感知II:
      return &t->弱点感知II;
    case TalentFlag::嗜血I:
      return &t->嗜血I;
    case TalentFlag::嗜血II:
      return &t->嗜血II;
    case TalentFlag::成长:
      return &t->成长;
    case TalentFlag::野性呼吸I:
      return &t->野性呼吸I;
    case TalentFlag::野性呼吸II:
      return &t->野性呼吸II;
    case TalentFlag::野蛮I:
      return &t->野蛮I;
    case TalentFlag::野蛮II:
      return &t->野蛮II;
    case TalentFlag::明镜I:
      return &t->明镜I;
    case TalentFlag::明镜II:
      return &t->明镜II;
    case TalentFlag::魔眼I:
      return &t->魔眼I;
    case TalentFlag::魔眼II:
      return &t->魔眼II;
    case TalentFlag::奥术大师:
      return &t->奥术大师;
    case TalentFlag::神器被动_水晶箭_就绪:
      return &t->神器被动_水晶箭_就绪;
    case TalentFlag::觉醒点:
      return &t->觉醒点;
    case TalentFlag::魔法分身:
      return &t->魔法分身;
  }
  return nullptr;
}

// The talent a flag belongs to; none for the flags no talent's row sets.
const TalentRow* row_of(TalentFlag f) {
  switch (f) {
    case TalentFlag::弱点感知I:
      return &talents::弱点感知I;
    case TalentFlag::弱点感知II:
      return &talents::弱点感知II;
    case TalentFlag::嗜血I:
      return &talents::嗜血I;
    case TalentFlag::嗜血II:
      return &talents::嗜血II;
    case TalentFlag::成长:
      return &talents::成长;
    case TalentFlag::野性呼吸I:
      return &talents::野性呼吸I;
    case TalentFlag::野性呼吸II:
      return &talents::野性呼吸II;
    case TalentFlag::野蛮I:
      return &talents::野蛮I;
    case TalentFlag::野蛮II:
      return &talents::野蛮II;
    case TalentFlag::明镜I:
      return &talents::明镜I;
    case TalentFlag::明镜II:
      return &talents::明镜II;
    case TalentFlag::魔眼I:
      return &talents::魔眼I;
    case TalentFlag::魔眼II:
      return &talents::魔眼II;
    case TalentFlag::奥术大师:
      return &talents::奥术大师;
    case TalentFlag::神器被动_水晶箭_就绪:
    case TalentFlag::觉醒点:
    case TalentFlag::魔法分身:
      break;
  }
  return nullptr;
}
}  // namespace

void TalentStaste::awake() {
  engine::claim_instance(instance, this);
  talent_link.flag = &flag_of;
  talent_link.number = [](TalentFlag f, int i) {
    const TalentRow* row = row_of(f);
    return row ? row->numbers[static_cast<std::size_t>(i)] : 0.0f;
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
