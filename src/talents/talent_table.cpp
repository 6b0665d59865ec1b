#include "talents/talent_table.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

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
  wiring.links.push_back([&soul, &scene, names] {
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

namespace {

// Why a description cannot be formatted from its row's numbers, or empty.
std::string description_fault(const TalentRow& row) {
  if (!row.des) return "has no description";
  const std::string_view des = row.des;
  for (std::size_t i = des.find('{'); i != std::string_view::npos; i = des.find('{', i + 1)) {
    const std::size_t close = des.find('}', i + 1);
    if (close == std::string_view::npos) return "leaves a brace open in its description";
    const std::string_view index = des.substr(i + 1, close - i - 1);
    if (index.empty() || index.find_first_not_of("0123456789") != std::string_view::npos)
      return "has \"{" + std::string(index) + "}\" in its description, which names no number";
    std::size_t n = 0;
    for (char c : index) n = std::min<std::size_t>(n * 10 + static_cast<std::size_t>(c - '0'), 99);
    if (n >= row.numbers.count)
      return "shows {" + std::string(index) + "} but has " + std::to_string(row.numbers.count) +
             " numbers";
    i = close;
  }
  return "";
}

bool same_key(const TalentRow* a, const char* key) {
  return a && a->key && key && std::string_view(a->key) == key;
}

}  // namespace

std::string check_talents(std::span<const TalentRow* const> rows) {
  std::string problems;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TalentRow* row = rows[i];
    const std::string at = "talent table, row " + std::to_string(i + 1);
    if (!row || !row->key) {
      problems += at + ": has no key\n";
      continue;
    }
    const std::string named = at + " (" + row->key + "): ";
    for (std::size_t j = 0; j < i; ++j)
      if (same_key(rows[j], row->key))
        problems += named + "its key is row " + std::to_string(j + 1) + "'s too\n";
    if (!row->add) problems += named + "no factory adds its components\n";
    if (std::string fault = description_fault(*row); !fault.empty())
      problems += named + fault + "\n";
    if (row->pre &&
        std::ranges::none_of(rows, [&](const TalentRow* r) { return same_key(r, row->pre); }))
      problems += named + "its prerequisite " + row->pre + " is not in the table\n";
  }
  return problems;
}

void stop_if_inconsistent(const char* table, const std::string& problems) {
  if (problems.empty()) return;
  std::fprintf(stderr, "crystalkeep: the %s table is inconsistent:\n%s", table, problems.c_str());
  std::abort();
}

std::vector<engine::ObjectRef> build_talent_effects(engine::Scene& scene, engine::ObjectRef root,
                                                    std::span<const TalentRow* const> rows,
                                                    const TalentWiring& wiring) {
  stop_if_inconsistent("talent", check_talents(rows));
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
