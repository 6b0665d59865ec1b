// The talent tree the game calls astrology (占星). Each talent is a button on the astrologer's
// panel; learning it costs coins and up to three kinds of star stones, needs its prerequisite
// learned, and shows the talent's effect object, whose component applies the talent. A talent is
// learned exactly when its effect object is active.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/execution_order.hpp"
#include "economy/item_records.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

// The record of one talent, authored with the tree.
struct Talent_SO {
  std::int32_t talentID = 0;  // no rule reads it
  std::string talentName;     // shown on the button and in the panel
  std::string talentDes;      // shown in the panel
  // Neither is read: learning is recorded by the effect object, the prerequisite is the button's.
  bool isUnlocked = false;
  std::vector<const Talent_SO*> preTalent;
};

// One talent on the panel.
class TalentButton : public engine::Component {
 public:
  static constexpr int execution_order = order::TalentButton;
  const Talent_SO* talenDate = nullptr;
  // The effect object of the prerequisite talent (an always-active object for a root talent).
  engine::ObjectRef 技能前置条件;
  engine::ObjectRef talen_skill;  // this talent's effect object, hidden until it is learned
  std::int32_t cost_coin = 0;
  Item_SO* typeA = nullptr;  // up to three kinds of star stones, each with its count
  std::int32_t typeA_c = 0;
  Item_SO* typeB = nullptr;
  std::int32_t typeB_c = 0;
  Item_SO* typeC = nullptr;
  std::int32_t typeC_c = 0;

  // Writes the talent's name on the button's first child.
  void start();
  // Bound to the button: selects this talent in the panel.
  void on_click();
  // Learns the talent, or shows the first reason it cannot be learned and changes nothing.
  void self_needs();
  // Whether each material slot is empty or held in the needed count.
  bool test_A() const;
  bool test_B() const;
  bool test_C() const;
  // The cost text: the three material lines (empty for an empty slot), then the coin line, each
  // with the amount held in green.
  std::string 显示消耗的材料() const;
};

// The astrologer's panel: the selected talent's name, description and cost, and the learn button.
class TalentManager : public engine::Component {
 public:
  static constexpr int execution_order = order::TalentManager;
  static inline TalentManager* instance = nullptr;

  const Talent_SO* this_talent = nullptr;  // the talent selected last
  engine::ObjectRef talent_btn;            // its button
  engine::Ref<engine::Text> ta_name;
  engine::Ref<engine::Text> ta_des;
  engine::Ref<engine::Text> ta_needs;

  void awake() { engine::claim_instance(instance, this); }
  void on_destroy() { engine::release_instance(instance, this); }

  // The cost text shows the amounts held, so it follows them every frame.
  void update(float) { update_ui(); }
  void update_ui();
  // Bound to the learn button: learns the selected talent; nothing selected, nothing happens.
  void 占星();

 private:
  // What the cost text was last built from: the button, its slots and the amounts held. The
  // items' names are fixed, so the text is built again only when one of these changes.
  struct CostInputs {
    const TalentButton* button = nullptr;
    const Item_SO* items[3] = {};
    std::int32_t needed[3] = {};
    std::int32_t held[3] = {};
    std::int32_t cost_coin = 0;
    std::uint32_t coins = 0;  // the coins' bits: a change of any kind shows
    bool operator==(const CostInputs&) const = default;
  };
  CostInputs cost_inputs_;
  std::string cost_text_;
};

// Talent statistics: the running total of the bonus damage dealt through Weakness Sense.
class TalentDateManager : public engine::Component {
 public:
  static inline TalentDateManager* instance = nullptr;

  float extra_damage = 0;  // no rule reads it

  void awake() { engine::claim_instance(instance, this); }
  void on_destroy() { engine::release_instance(instance, this); }
};

}  // namespace ck
