#include "skills/skill_upgrades.hpp"

#include "common/messages.hpp"
#include "economy/things_manager.hpp"
#include "engine/numbers.hpp"

namespace ck {

using engine::format;

// clang-format off
const SkillPriceTable k雷暴价格表 = {{
    {100, 8, 0, 25, 200, 0},   {200, 8, 0, 50, 300, 0},   {300, 7, 0, 75, 400, 0},
    {400, 7, 0, 100, 500, 0},  {500, 7, 0, 125, 600, 0},  {600, 6, 0, 150, 700, 0},
    {700, 6, 0, 175, 800, 0},  {800, 5, 0, 200, 900, 0},  {900, 5, 0, 225, 1000, 0},
    {1000, 5, 0, 250, 1100, 0},
}};
const SkillPriceTable k紫流星价格表 = {{
    {100, 10, 0, 50, 200, 0},  {200, 10, 0, 100, 300, 0}, {300, 9, 0, 150, 400, 0},
    {400, 9, 0, 200, 500, 0},  {500, 9, 0, 250, 600, 0},  {600, 8, 0, 300, 700, 0},
    {700, 8, 0, 300, 800, 0},  {800, 7, 0, 300, 900, 0},  {900, 7, 0, 300, 1000, 0},
    {1000, 6, 0, 300, 1100, 0},
}};
// The last row charges 1000 although the previous upgrade shows 1100 as the next price.
const SkillPriceTable k冲击波价格表 = {{
    {200, 12, 0, 70, 300, 0},  {300, 12, 0, 120, 400, 0}, {400, 11, 0, 170, 500, 0},
    {500, 11, 0, 220, 600, 0}, {600, 10, 0, 270, 700, 0}, {700, 10, 0, 300, 800, 0},
    {800, 9, 0, 300, 900, 0},  {900, 9, 0, 300, 1000, 0}, {1000, 8, 0, 300, 1100, 0},
    {1000, 6, 0, 300, 1100, 0},
}};
const SkillPriceTable k狂怒价格表 = {{
    {300, 60, 1000, 200, 400, 11},  {400, 59, 1100, 220, 500, 12},
    {500, 58, 1200, 240, 600, 13},  {600, 57, 1300, 260, 700, 14},
    {700, 56, 1400, 280, 800, 15},  {800, 55, 1500, 300, 900, 16},
    {900, 54, 1600, 320, 1000, 17}, {1000, 53, 1700, 340, 1100, 18},
    {1100, 52, 1800, 360, 1200, 19}, {1200, 51, 1900, 380, 1300, 20},
}};
// clang-format on

namespace {

// The common purchase: pays, raises the level and writes the new values, or refuses.
bool 升级(ActiveSkill_SO& skill, float point, float coin, float set_time, float set_hp,
          float set_mp, float set_point, float set_coin) {
  ThingsManager* things = ThingsManager::instance;
  if (!things || things->skill_point < point || things->coin < coin) {
    toast("条件不足哦");
    return false;
  }
  things->skill_point -= point;
  things->coin -= coin;
  skill.Lv += 1;
  // The running cooldown is left alone: the new one applies from the next cast.
  skill.cool_time = set_time;
  skill.cost_hp = set_hp;
  skill.cost_mp = set_mp;
  skill.cost_point = set_point;
  skill.cost_coin = set_coin;
  toast("升级成功");
  return true;
}

// Buys the row of the skill's level; true when it was bought.
bool skill_up_by_table(ActiveSkill_SO* skill, const SkillPriceTable& table) {
  if (!skill) return false;
  if (skill->Lv == kSkillTopLevel) {
    toast("技能已经满级");
    return false;
  }
  if (skill->Lv < 0 || skill->Lv > kSkillTopLevel) return false;
  const SkillUpgradeRow& row = table[static_cast<std::size_t>(skill->Lv)];
  return 升级(*skill, row.price, row.price, row.cool_time, row.cost_hp, row.cost_mp, row.next_price,
              row.next_price);
}

// The description's pieces after the heading and the level: costs, cooldown, the rage's
// duration, and the prices beside what the hero owns, in green.
std::string describe_costs(const ActiveSkill_SO& s, bool with_duration) {
  const ThingsManager* things = ThingsManager::instance;
  const float points = things ? things->skill_point : 0;
  const float coins = things ? things->coin : 0;
  std::string text = "\n生命值消耗:" + format("{0}", s.cost_hp) +
                     "\n魔法值消耗:" + format("{0}", s.cost_mp) +
                     "\n冷却时间:" + format("{0}", s.cool_time);
  if (with_duration) text += "\n持续时间时间:" + format("{0}", s.duration);
  text += "\n升级所需技能点:" + format("{0}", s.cost_point) +
          format("<color=#17B412>({0})</color>", points);
  text += "\n升级所需金币:" + format("{0}", s.cost_coin) +
          format("<color=#17B412>({0})</color>", coins);
  return text + "\n";
}

// A levelled-damage description: heading, level, the multiplier base + per_level x level
// (worked out in double precision, as the panel shows it), then the costs.
void describe_multiplier(engine::Ref<engine::Text>& label, const ActiveSkill_SO* s,
                         const char* heading, double base, double per_level) {
  engine::Text* t = label.try_get();
  if (!t || !s) return;
  const double multiplier = per_level * s->Lv + base;
  t->set_text(heading + format("{0}", s->Lv) + "\n技能倍率:" + format("{0}", multiplier) +
              describe_costs(*s, false));
}

}  // namespace

void 雷暴技能升级::skill_up() {
  skill_up_by_table(雷暴, k雷暴价格表);
}
void 雷暴技能升级::update(float) {
  describe_multiplier(skill_des, 雷暴,
                      "说明：释放圆形雷暴，对范围内敌人造成伤害。\n当前技能等级:", 0.5, 0.2);
}

void 紫流星技能升级::skill_up() {
  skill_up_by_table(紫流星, k紫流星价格表);
}
void 紫流星技能升级::update(float) {
  describe_multiplier(skill_des, 紫流星,
                      "说明：魔法流星对范围的敌人造成持续性伤害。\n当前技能等级:", 0.3, 0.07);
}

void 冲击波技能升级::skill_up() {
  skill_up_by_table(冲击波, k冲击波价格表);
}
void 冲击波技能升级::update(float) {
  describe_multiplier(skill_des, 冲击波,
                      "说明：魔法冲击波会对碰撞过敌人造成伤害。\n当前技能等级:", 3, 0.7);
}

void 狂怒技能升级::skill_up() {
  const int before = 狂怒 ? 狂怒->Lv : 0;
  if (skill_up_by_table(狂怒, k狂怒价格表))
    狂怒->duration = k狂怒价格表[static_cast<std::size_t>(before)].duration;
}
void 狂怒技能升级::update(float) {
  engine::Text* t = skill_des.try_get();
  if (!t || !狂怒) return;
  t->set_text(
      "说明：狂怒时刻，攻击力速度暴击率爆伤提升。\n当前技能等级:" + format("{0}", 狂怒->Lv) +
      "\n攻击百分比:" + format("{0}%", 5 * 狂怒->Lv + 50) + describe_costs(*狂怒, true));
}

}  // namespace ck
