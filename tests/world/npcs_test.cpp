/*
 * Checks that an NPC's panel opens for a visitor tagged Player and stays open until closed, and
 * that each pet shortcut swaps the backpack for one panel. The NPC test runs the same scenario
 * over a table of component types in one shared scene, so each pass destroys its visitors and NPC
 * before the next begins. The shortcut test builds a fresh scene per case instead.
 */
#include "world/npcs.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/trigger_area.hpp"
#include "world/mage_guild.hpp"
#include "world/pet_shortcuts.hpp"
#include "world/training_hall.hpp"

namespace ck {
namespace {

using engine::ObjectRef;
using engine::Scene;

constexpr int kWalker = 1;
constexpr int kNpcArea = 2;

// Puts an NPC component on an object with a trigger area and hands back its panel (hidden) and
// its close button's method.
struct NpcCase {
  const char* name;
  std::function<std::function<void()>(engine::GameObject& npc, ObjectRef panel)> attach;
};

// Taking the panel field as a member pointer lets one body serve classes whose panel fields have
// different names.
template <class T, ObjectRef T::*Panel>
NpcCase npc_case(const char* name) {
  return {name, [](engine::GameObject& o, ObjectRef panel) -> std::function<void()> {
            T& npc = o.add_component<T>();
            npc.*Panel = panel;
            // The closure holds a reference to the component, so it must be called before the NPC
            // is destroyed.
            return [&npc] { npc.colse_panle(); };
          }};
}

const NpcCase kNpcs[] = {
    npc_case<NPC_占星师, &NPC_占星师::占星师面板>("占星师"),
    npc_case<NPC_商人, &NPC_商人::商人面板>("商人"),
    npc_case<NPC_圣骑士, &NPC_圣骑士::圣骑士面板>("圣骑士"),
    npc_case<NPC_技能大师, &NPC_技能大师::占星师面板>("技能大师"),
    npc_case<NPC_练功房, &NPC_练功房::练功选择界面>("练功房"),
    npc_case<NPC_花之精灵, &NPC_花之精灵::花之精灵面板>("花之精灵"),
    npc_case<NPC_魔法师协会, &NPC_魔法师协会::魔法水晶面板>("魔法师协会"),
};

class NpcTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.contacts().set_layers_meet(kWalker, kNpcArea, true); }
  ObjectRef walker(const char* tag, engine::Vec2 at) {
    ObjectRef o = scene.create(std::string("walker ") + tag, {at.x, at.y, 0});
    o->tag = tag;
    o->layer = kWalker;
    // Together with the NPC's radius of 1.5 this gives a reach of 1.9, so a visitor at 0.5 is
    // inside and one at 6 is well outside.
    o->add_component<engine::TriggerArea>().radius = 0.4f;
    return o;
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.frame(Scene::kFixedStep);
  }
  Scene scene;
};

TEST_F(NpcTest, PlayerTaggedVisitorOpensThePanelWhichStaysOpenUntilClosed) {
  for (const NpcCase& c : kNpcs) {
    SCOPED_TRACE(c.name);
    ObjectRef panel = scene.create(std::string(c.name) + "面板");
    panel->set_active(false);
    ObjectRef npc = scene.create(c.name, {0, 0, 0});
    npc->layer = kNpcArea;
    npc->add_component<engine::TriggerArea>().radius = 1.5f;
    std::function<void()> close = c.attach(*npc, panel);

    ObjectRef monster = walker("Enemy", {0.5f, 0});
    step(2);
    EXPECT_FALSE(panel->active_self()) << "a monster opened it";
    // With the monster gone, only the clone can be what opens the panel later.
    scene.destroy(monster);

    // A clone of the hero carries no hero components, only the tag.
    ObjectRef clone = walker("Player", {6, 0});
    // A step outside the area first makes the later move to 0.5 an entry, not a start inside.
    step();
    EXPECT_FALSE(panel->active_self());
    clone->set_world_position(engine::Vec2{0.5f, 0});
    step();
    EXPECT_TRUE(panel->active_self());
    clone->set_world_position(engine::Vec2{6, 0});
    step(3);
    EXPECT_TRUE(panel->active_self()) << "leaving closed it";
    close();
    EXPECT_FALSE(panel->active_self());
    scene.destroy(clone);
    scene.destroy(npc);
    step();
  }
}

TEST(PetShortcuts, EachClosesTheBackpackAndOpensItsPanel) {
  struct Case {
    const char* name;
    void (宠物::*fly)();
    int opened;  // 0 astrologer, 1 skill master, 2 travelling merchant
  };
  const Case cases[] = {{"飞行占星师", &宠物::飞行占星师, 0},
                        {"飞行技能大师", &宠物::飞行技能大师, 1},
                        {"飞行旅行商人", &宠物::飞行旅行商人, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    ObjectRef bag = scene.create("背包面板");
    ObjectRef panels[3] = {scene.create("占星师面板"), scene.create("技能大师面板"),
                           scene.create("商人面板")};
    // The backpack stays as created while the panels are hidden, so closing one and opening
    // another both show as changes.
    for (ObjectRef p : panels) p->set_active(false);
    auto& pet = scene.create("宠物")->add_component<宠物>();
    pet.背包面板 = bag;
    pet.占星师 = panels[0];
    pet.技能大师 = panels[1];
    pet.旅行商人 = panels[2];
    (pet.*c.fly)();
    EXPECT_FALSE(bag->active_self());
    // Checks all three panels: with opened = 1, panels[1] must be active and 0 and 2 must still be
    // hidden.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(panels[i]->active_self(), i == c.opened) << i;
  }
}

}  // namespace
}  // namespace ck
