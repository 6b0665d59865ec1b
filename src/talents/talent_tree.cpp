/*
 * Runs the selecting and learning of talents on the astrologer's panel. A click on a talent's
 * button stores its record and the button in the panel, whose update_ui then fills in the texts
 * and repeats this every frame. The learn button goes through 占星 to self_needs of the stored
 * button, which tests every condition, takes the price and activates the effect object.
 */
#include "talents/talent_tree.hpp"

#include <bit>

#include "common/messages.hpp"
#include "economy/things_manager.hpp"
#include "engine/diagnostics.hpp"
#include "engine/numbers.hpp"

namespace ck {

using engine::GameObject;

namespace {

constexpr const char* kHeldFormat = "<color=#17B412>({0})</color>";

bool slot_held(const Item_SO* item, std::int32_t count) {
  return !item || item->itemCount >= count;
}

// Has no lower bound of its own, so the count must have passed slot_held first.
void spend(Item_SO* item, std::int32_t count) {
  if (item) item->itemCount -= count;
}

// With a count of 3 and 5 held, gives the item's name, " * 3" and then "(5)" in green.
std::string material_line(const Item_SO* item, std::int32_t count) {
  if (!item) return "";
  return item->itemName + " * " + std::to_string(count) +
         engine::format(kHeldFormat, item->itemCount);
}

// An unset or dead reference counts as inactive, so even a root talent needs a live prerequisite
// object.
bool active(const engine::ObjectRef& o) {
  const GameObject* g = o.try_get();
  return g && g->active_self();
}

}  // namespace

void TalentButton::start() {
  const std::span<const engine::ObjectRef> children = game_object().children();
  if (children.empty()) return;
  GameObject* first = children.front().try_get();
  engine::Text* label = first ? first->get_component<engine::Text>() : nullptr;
  if (label) label->set_text(talenDate ? talenDate->talentName : "");
}

void TalentButton::on_click() {
  TalentManager* panel = TalentManager::instance;
  if (!panel) return;
  // Record and button must change together: update_ui takes the name and description from the one
  // and the cost from the other.
  panel->this_talent = talenDate;
  panel->talent_btn = object_ref();
  panel->update_ui();
}

bool TalentButton::test_A() const {
  return slot_held(typeA, typeA_c);
}
bool TalentButton::test_B() const {
  return slot_held(typeB, typeB_c);
}
bool TalentButton::test_C() const {
  return slot_held(typeC, typeC_c);
}

void TalentButton::self_needs() {
  if (active(talen_skill)) {
    toast("无法重复占星！");
    return;
  }
  if (!active(技能前置条件)) {
    toast("请先激活前置天赋");
    return;
  }
  ThingsManager* things = ThingsManager::instance;
  // Without a ThingsManager the purse counts as 0, so a talent with a positive price is refused.
  float coins = things ? things->coin : 0;
  if (coins < static_cast<float>(cost_coin)) {
    toast("金币不足！");
    return;
  }
  if (!test_A() || !test_B() || !test_C()) {
    toast("缺少星石！");
    return;
  }
  // A button authored without an effect object would take the price and teach nothing.
  GameObject* effect = talen_skill.try_get();
  if (!effect) {
    engine::diagnostic_log().write("TalentButton " + game_object().name + ": no talen_skill");
    return;
  }
  if (things) things->coin -= static_cast<float>(cost_coin);
  spend(typeA, typeA_c);
  spend(typeB, typeB_c);
  spend(typeC, typeC_c);
  // This activation is the only record of learning; the first test above reads it and refuses a
  // second purchase.
  effect->set_active(true);
  if (auto* image = get_component<engine::Image>()) image->color = engine::Color{1, 1, 1, 1};
  toast("恭喜！占星成功");
}

std::string TalentButton::显示消耗的材料() const {
  const ThingsManager* things = ThingsManager::instance;
  float coins = things ? things->coin : 0;
  // An empty slot still leaves its line break, which keeps the coins on the fourth line.
  return material_line(typeA, typeA_c) + "\n" + material_line(typeB, typeB_c) + "\n" +
         material_line(typeC, typeC_c) + "\n" + "金币 * " + std::to_string(cost_coin) +
         engine::format(kHeldFormat, coins);
}

void TalentManager::update_ui() {
  if (!this_talent) return;
  if (engine::Text* name = ta_name.try_get()) name->set_text(this_talent->talentName);
  if (engine::Text* des = ta_des.try_get()) des->set_text(this_talent->talentDes);
  GameObject* button = talent_btn.try_get();
  const TalentButton* selected = button ? button->get_component<TalentButton>() : nullptr;
  engine::Text* needs = ta_needs.try_get();
  if (!needs || !selected) return;
  const ThingsManager* things = ThingsManager::instance;
  CostInputs now;
  now.button = selected;
  const Item_SO* items[3] = {selected->typeA, selected->typeB, selected->typeC};
  const std::int32_t needed[3] = {selected->typeA_c, selected->typeB_c, selected->typeC_c};
  for (int i = 0; i < 3; ++i) {
    now.items[i] = items[i];
    now.needed[i] = needed[i];
    now.held[i] = items[i] ? items[i]->itemCount : 0;
  }
  now.cost_coin = selected->cost_coin;
  // Comparing bits lets a NaN equal itself, where a float comparison would rebuild the text every
  // frame.
  now.coins = std::bit_cast<std::uint32_t>(things ? things->coin : 0.0f);
  // The built text always holds the coin line, so an empty one means that nothing has been built
  // yet.
  if (cost_text_.empty() || !(now == cost_inputs_)) {
    cost_text_ = selected->显示消耗的材料();
    cost_inputs_ = now;
  }
  needs->set_text(cost_text_);
}

void TalentManager::占星() {
  GameObject* button = talent_btn.try_get();
  if (!button) return;
  if (auto* selected = button->get_component<TalentButton>()) selected->self_needs();
}

}  // namespace ck
