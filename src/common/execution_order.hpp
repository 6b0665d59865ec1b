// The order of the game's component types within each phase of the frame (pending starts, fixed
// steps, per-frame hooks). A type's place is its entry's position in this list: the phases run
// the types from the top down, then each type's components in creation order. Engine components
// and components that declare nothing run before all of these (engine::kDefaultExecutionOrder).
//
// The order belongs to the code, not to the recipe: building the town from its pieces in another
// order gives the same run.
//
// To add a component type: add an entry named after the class where it belongs (a subsystem
// still to come goes right after its reserved place), with the reason if the order matters, and
// declare it in the class:
//
//   static constexpr int execution_order = order::MyComponent;
//
// The places are consecutive, so no two types share one. Where an entry says nothing, its hooks
// touch nothing another type reads in the same phase; it keeps the place it has always had, so
// that seeded runs keep their results.
#pragma once

#include "engine/scene.hpp"

namespace ck::order {

enum Place : int {
  engine_and_undeclared = engine::kDefaultExecutionOrder,

  // ---- The run's keepers ----------------------------------------------------------------------
  // Singletons that others read; all but the first have only creation hooks, which run when they
  // are created, so their places matter only for what they may add later.
  SaveLoadManager,  // its start loads the stored fragments before the start panel's start
  MesManager,       // toasts: registered at creation, so every subsystem may speak at once
  Skill_Manager,
  TalentStaste,
  TowerManager,
  AllMonsterManager,

  // ---- Before the hero: what moves him or adds to his values ----------------------------------
  // A teleport moves the hero before he acts, so his targeting and the step's contact handling
  // see him at his new place. The NPCs only answer the hero walking into their areas and their
  // panels' buttons; the pet's shortcuts only open panels.
  reserved_npcs_and_teleports,
  Trans_Manager,
  NPC_占星师,
  NPC_商人,
  NPC_圣骑士,
  NPC_技能大师,
  NPC_花之精灵,
  NPC_铁匠铺,
  NPC_练功房,
  NPC_魔法师协会,
  宠物,
  // Talent effects and artifact passives that write the hero's extra values (health, attack,
  // speed) come before his attributes, which add them into the totals in the same step.
  reserved_talents,
  reserved_artifact_passives,
  // Blessings add to the hero's extra values too: before his attributes, for the same reason.
  reserved_blessings,
  勇气与信念管理器,

  // ---- The crystal and the towers -------------------------------------------------------------
  Crystal,    // regenerates and spins; its bar shows the health the last step left
  Tower_Top,  // finds the nearest monster in range before its tower shoots at it
  Tower,      // shoots at its top's choice of this step
  BulletScript,

  // ---- The hero -------------------------------------------------------------------------------
  // Before his control: the attack interval (and the other totals) must be recomputed before the
  // shot timer reads it.
  人物属性,
  PlayerControl,  // the keyboard's movement, then the shot timer
  Player_move,    // the stick's movement comes after the keyboard's in each step
  // After both movements: the nearest monster is found from where the hero now stands, and the
  // shot of the next step uses it (a target lost is replaced at the next step).
  PlayerPoint,
  Bow_Arrow,
  升级特效,
  // Skill casters aim at the target the hero's targeting has just chosen and read his totals, so
  // they come after both; the effects they create tick in their fixed hooks, which run before
  // the step's contact handling (a meteor's damage tick relies on it), after the casters, so an
  // effect cast in this step starts ticking in the next.
  reserved_skill_casters,
  Active_10,  // the casters: their starts reset the skills' records for the run
  Active_11,
  Active_12,
  Active_13,
  Active_14,  // the void flame's switch
  reserved_skill_effects,
  Active_10_Self,
  Active_11_Self,  // the purple meteor: its fixed hook marks the tick that the contacts deal
  Active_12_Self,
  Active_13_self,
  Active_14_self,  // the void flame: its fixed hook puts the aura out for want of mana
  // A clone copies the hero's target and attack after he has chosen and recomputed them.
  reserved_clones,
  玩家分身,

  // ---- Monsters -------------------------------------------------------------------------------
  // Before its movement: a monster killed in the last contact handling dies before it moves or
  // strikes, and its attack interval is the one its movement reads.
  怪物属性,
  // Walks or strikes on the target its sensing chose in the last step.
  MonsterMove,
  // Chooses the target from the contact lists of the last handling; the movement acts on it in
  // the next step.
  MonsterPoint,
  // Boss skills are cast from the boss's movement (its strike); their bullets then move in their
  // own hooks, after the monsters.
  地狱三头犬_球形子弹技能,
  合成兽_球形子弹技能,
  巨型哥布林_球形子弹技能,
  恶魔统领_球形子弹技能,
  巨龙_球形子弹技能,
  魔王主帅_球形子弹技能,
  BossSkillManager,  // the volley launcher: a creation hook only
  // What the skills leave behind acts in its own per-frame hooks, after the bosses': a scatter or
  // an eye fires its ring, the breath turns after the hero, a double walks to its dragon (and
  // counts itself for the dragon's gathering of the next frame), the ground fire keeps its hit
  // timer.
  巨型哥布林_球形子弹爆裂,
  恶魔统领_魔眼技能,
  巨龙火焰吐息,
  魔龙分身,
  魔王主帅技能_半月斩,
  魔王主帅技能_黑色地火,
  球形子弹,  // creation and contact hooks only
  // Its start gives a summoned copy its endless health; the copy's attributes took their
  // template's numbers at creation, before any start.
  无尽模式BOSS分身,
  // Forest and field monsters share the monsters' components; their own parts (the death drops)
  // come after those, so a field monster's death is seen in the step it dies.
  reserved_forest_and_field_monsters,
  野怪死亡时,

  // ---- What spawns monsters -------------------------------------------------------------------
  // After the monsters: what it spawns in a step starts at the next pass, so a fresh monster
  // never acts before it has started.
  MonsterMangaer,
  reserved_lairs_and_bosses,
  // Training monsters die in their attributes' hook, which takes them off the room's list; the
  // marker then logs how many are left, and the training grounds, after both, see an emptied room
  // in the step its last monster died and start the wait for the next batch.
  reserved_training_grounds,
  Exp_Skill_Mon,
  ExerciseManager,
  试炼之塔管理器,

  // ---- Economy ---------------------------------------------------------------------------------
  // After everything that earns or spends in the step (a monster's death pays in its attributes'
  // hook): the coin label and the potion buttons show this step's counts.
  ThingsManager,
  红蓝水晶,
  使用初级红,
  使用中级红,
  使用高级红,
  使用初级蓝,
  使用中级蓝,
  使用高级蓝,
  ItemOnWorld,
  Item_UI,
  Coin_Ui,
  reserved_blacksmith,
  reserved_exchanges,

  // ---- The run ---------------------------------------------------------------------------------
  // Death, rebirth and game over are judged in the frame, after every fixed step of it.
  游戏管理器,
  GameVictory,
  // Its start pauses the game and empties the run's items and passives: after every other start
  // of the first frame, so none of them sees the run half reset.
  StartGame,

  // ---- The HUD: after the state it shows -------------------------------------------------------
  Player_Ui_Info,
  属性面板,
  人物详情,
  Btns_Script,
  设置,
  PanelToggle,
  UnlockSkill,  // shows the skill buttons and upgrade entries once their skills are unlocked
  Skill_Ui,
  雷暴技能升级,
  紫流星技能升级,
  冲击波技能升级,
  狂怒技能升级,

  // ---- Toasts and floating texts: after what they report ---------------------------------------
  Text_Prefab,
  Damage_Font,
  particle_mondie,
};

}  // namespace ck::order
