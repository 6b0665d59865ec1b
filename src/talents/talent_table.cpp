/*
 * Turns the rows of a talent table into effect objects. build_talent_effects checks the rows, then
 * creates one inactive object per row, lets the row's factory put its component on it and returns
 * the objects in row order. The add_ functions are such factories, and two of them queue callbacks
 * in wiring.links that look up scene objects by name later.
 */
#include "talents/talent_table.hpp"

#include <algorithm>
#include <string_view>

#include "common/table_check.hpp"
#include "engine/numbers.hpp"
#include "talents/absolute_defense.hpp"
#include "talents/heavenly_sound.hpp"
#include "talents/soul_of_magic.hpp"

namespace ck {

using engine::GameObject;

void add_天籁I(GameObject& effect, const TalentWiring& wiring) {
  auto& sound = effect.add_component<天籁I>();
  sound.血瓶 = wiring.health_potion;
  sound.范围 = talents::天籁I.numbers[2];
}

void add_绝对防御(GameObject& effect, const TalentWiring& wiring) {
  effect.add_component<绝对防御>().cool_time = wiring.defence_cooldown;
}

void add_魔法之魂(GameObject& effect, const TalentWiring& wiring) {
  auto& soul = effect.add_component<魔法之魂>();
  soul.技能CD = talents::魔法之魂.numbers[0];
  soul.time = wiring.soul_countdown;
  engine::Scene& scene = effect.scene();
  const std::array<const char*, 4> names = wiring.skill_objects;
  // The names are copied into the callback, but the component and the scene are held by reference,
  // so both must still exist when it runs. A null or unknown name leaves its slot as it was.
  wiring.links.push_back([&soul, &scene, names] {
    // Name i fills slot i, so skill_objects must list its names in this order.
    engine::ObjectRef* skills[4] = {&soul.雷暴, &soul.紫流星, &soul.冲击波, &soul.狂怒};
    for (std::size_t i = 0; i < names.size(); ++i)
      if (GameObject* o = names[i] ? scene.find(names[i]) : nullptr) *skills[i] = o->ref();
  });
}

void add_玩家分身I(GameObject& effect, const TalentWiring& wiring) {
  auto& clone = effect.add_component<玩家分身I>();
  engine::Scene& scene = effect.scene();
  const char* button = wiring.summon_button;
  wiring.links.push_back([&clone, &scene, button] {
    if (GameObject* b = button ? scene.find(button) : nullptr) clone.魔法分身技能按钮 = b->ref();
  });
}

std::string description(const TalentRow& row) {
  const TalentNumbers& n = row.numbers;
  return engine::format(row.des, n[0], n[1], n[2], n[3]);
}

std::string check_talents(std::span<const TalentRow* const> rows) {
  TableCheck check("kTalentTree");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TalentRow* row = rows[i];
    check.row(i, row ? row->key : nullptr);
    if (!row || !row->key) continue;
    check.require(row->add != nullptr, "factory");
    check.require(row->des != nullptr, "description");
    check.text("the description", row->des, row->numbers.count);
    // Compares the key's text, not its address, and searches the whole table, so a prerequisite
    // may stand after the talent that needs it.
    if (row->pre && std::ranges::none_of(rows, [&](const TalentRow* r) {
          return r && r->key && std::string_view(r->key) == row->pre;
        }))
      check.problem("its prerequisite " + std::string(row->pre) + " is not in the table");
  }
  return check.problems();
}

std::vector<engine::ObjectRef> build_talent_effects(engine::Scene& scene, engine::ObjectRef root,
                                                    std::span<const TalentRow* const> rows,
                                                    const TalentWiring& wiring) {
  // Must come before the loop, which uses each row's key and add without testing them.
  stop_on_table_problems(check_talents(rows));
  std::vector<engine::ObjectRef> effects;
  for (const TalentRow* row : rows) {
    engine::ObjectRef o = scene.create(row->key, {}, root);
    o->set_active(false);
    row->add(*o, wiring);
    effects.push_back(o);
  }
  return effects;
}

}  // namespace ck
