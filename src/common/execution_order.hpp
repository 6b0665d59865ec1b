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
  RunRecord,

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
  PanelOnContact,
  NPC_练功房,
  NPC_魔法师协会,
  宠物,
  // Talent effects and artifact passives that write the hero's extra values (health, attack,
  // speed) come before his attributes, which add them into the totals in the same step.
  reserved_talents,
  // The talents that act once write their bonus from their start hooks, in the pending starts of
  // the step, so the hero's totals in the same step hold it. Each tier I comes before its tier II,
  // so that a tier II learned in the same frame as its tier I still clears it.
  体魄,
  启灵,
  锋利,
  战意,
  鹰眼,
  迅捷I,
  迅捷II,
  成长,
  野性呼吸I,
  野性呼吸II,
  明镜I,
  明镜II,
  野蛮I,
  野蛮II,
  嗜血I,
  嗜血II,
  弱点感知I,
  弱点感知II,
  涌动I,
  涌动II,
  魔眼I,
  魔眼II,
  天籁I,  // also spawns its potions in the frame; they start at the next pass
  天籁II,
  血瓶,
  奥术大师,
  坚韧,  // a second's health and mana, clamped by the hero's next fixed step
  智慧,
  // Before the hero's attributes: a save that fills his health in this step is what his clamp and
  // the frame's judgement of his death see, so a blow that would fell him while the save is ready
  // is held off.
  绝对防御,
  // Resets a cooldown in the frame; a cast in the next pass sees the skill ready.
  魔法之魂,
  reserved_artifact_passives,
  // The controllers fire in the frame on the layers the last steps counted; a burst area shown
  // there meets its monsters at the next contact handling.
  神器被动_血气爆炸_20,
  神器被动_血气爆炸_自己,
  神器被动_魔力爆发_21,
  神器被动_魔力爆发_自己,
  水晶箭_22,
  水晶箭,
  // Reads the shot flag the hero's control set in the last step and adds its attack before the
  // hero's totals of this one.
  Passive_1,
  // Blessings add to the hero's extra values too: before his attributes, for the same reason.
  reserved_blessings,
  勇气与信念管理器,  // opens at most one panel a frame, from the kills of the steps before
  祝福选择,          // an offer's text reads the manager's values of this frame
  祝福面板初始化,
  // The tiers of the line write the manager's values and threshold in their starts only.
  勇气与信念I,
  勇气与信念II,
  勇气与信念III,
  勇气与信念IV,
  勇气与信念V,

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
  玩家分身管理器,  // creation hook only
  创造分身,        // the summon button's text: the next clone's health from this step's mana
  // Shoots at the target its area chose in the last step, then leaves when its time is up.
  玩家分身,
  // After the clone, as the hero's targeting after his control: the nearest monster found from
  // the last contact handling is shot at in the next step.
  玩家分身巡逻范围,
  分身弓箭,
  // The clone talents set the summoning rules in their starts only.
  玩家分身I,
  玩家分身II,
  玩家分身III,
  玩家分身IV,
  玩家分身V,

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
  // A field monster or boss walks or strikes on the target and state its patrol range set in the
  // last step, as a wave monster does on its sensing's. They share one walk (FieldWalker); each
  // keeps its own place.
  野怪脚本,
  四眼孔雀,
  远古魔像,
  荒野死神,
  千年青龙,
  独眼恶魔,
  恶魔之门,
  圣骑士,
  // Chooses from the contact lists of the last handling; the walks act on it in the next step.
  野怪巡逻范围,
  // Skill objects a boss's tick creates start at the next pass; their interval timers wrap in
  // their fixed hooks, before the contact handling that deals the wrapped step's hits.
  四眼孔雀_球形子弹爆裂,
  远古魔像技能,
  荒野死神技能,
  荒野死神技能范围,
  荒野死神技能_阴风阵阵,
  千年青龙_火球术,
  独眼恶魔技能_激光,
  野怪死亡时,

  // ---- What spawns monsters -------------------------------------------------------------------
  // After the monsters: what it spawns in a step starts at the next pass, so a fresh monster
  // never acts before it has started.
  MonsterMangaer,
  reserved_lairs_and_bosses,
  // The forest spawns in its routine and respawns its bosses in the frame; the lairs count their
  // rest in the frame and summon only from a button.
  星夜森林野怪管理器,
  远古遗迹管理器,
  炼狱管理器,
  死亡深渊管理器,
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
  // The blacksmith's and the exchanges' texts show this step's counts, after the earnings.
  reserved_blacksmith,
  铁匠铺面板管理,
  锻造神器,
  吞噬,
  升阶_贤者之石,
  升阶_屠龙者,
  熔炼,
  reserved_exchanges,
  兑换物品,
  试炼之魂兑换,
  封印宝箱,
  沙雕,
  虚无之炎,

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
  TalentButton,   // names itself at its start
  TalentManager,  // the cost text follows the counts this frame's spending left
  TalentDateManager,
  PauseMenu,
  GameSettings,  // after 设置: the music switch it shows has been pressed
  BossBar,
  SkillPointLabel,
  UnlockSkill,  // shows the skill buttons and upgrade entries once their skills are unlocked
  Skill_Ui,
  雷暴技能升级,
  紫流星技能升级,
  冲击波技能升级,
  狂怒技能升级,
  // After the lair managers, which count their rest in the frame: the line shows this frame's.
  LairStatusLabel,

  // ---- Toasts and floating texts: after what they report ---------------------------------------
  Text_Prefab,
  Damage_Font,
  particle_mondie,
};

}  // namespace ck::order
