// The order of the game's component types within each phase of the frame (pending starts, fixed
// steps, per-frame hooks). A type's place is its entry's position in this list: the phases run
// the types from the top down, then each type's components in creation order. Engine components
// and components that declare nothing run before all of these (engine::kDefaultExecutionOrder).
//
// The order belongs to the code, not to the recipe: building the town from its pieces in another
// order gives the same run.
//
// Only types with a start, per-frame or fixed-step hook have a place: the phases run nothing
// else, so creation, visibility and contact hooks need none (the scene refuses, at compile time,
// a place declared by a type that has no phase hook). To add a type with phase hooks: add an
// entry named after the class where it belongs and declare it in the class:
//
//   static constexpr int execution_order = order::MyComponent;
//
// Where the order matters, say so in a rule below the list: a rule is checked when this header
// is compiled, and its reason is the message of the failure. An entry no rule names may move;
// a seeded run may still play differently after the move (two types that draw random numbers in
// the same phase draw in the order of their places), which the determinism tests report.
#pragma once

#include <utility>

#include "engine/scene.hpp"

namespace ck::order {

enum Place : int {
  engine_and_undeclared = engine::kDefaultExecutionOrder,

  // ---- The run's keepers ----------------------------------------------------------------------
  SaveLoadManager,

  // ---- Before the hero: what adds to his values -----------------------------------------------
  // Talent effects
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
  天籁I,
  天籁II,
  血瓶,
  奥术大师,
  坚韧,
  智慧,
  绝对防御,
  魔法之魂,
  // Artifact passives
  神器被动_血气爆炸_20,
  神器被动_魔力爆发_21,
  水晶箭_22,
  水晶箭,
  Passive_1,
  // Blessings
  勇气与信念管理器,
  祝福选择,
  祝福面板初始化,
  勇气与信念I,
  勇气与信念II,
  勇气与信念III,
  勇气与信念IV,
  勇气与信念V,

  // ---- The crystal and the towers -------------------------------------------------------------
  Crystal,
  Tower_Top,
  Tower,
  BulletScript,

  // ---- The hero, his skills and his clones ----------------------------------------------------
  人物属性,
  PlayerControl,
  Player_move,
  PlayerPoint,
  Bow_Arrow,
  // The skill casters, then the effects they create
  Active_10,
  Active_11,
  Active_12,
  Active_13,
  Active_14,
  Active_10_Self,
  Active_11_Self,
  Active_12_Self,
  Active_13_self,
  Active_14_self,
  // The clones
  创造分身,
  玩家分身,
  玩家分身巡逻范围,
  分身弓箭,
  玩家分身I,
  玩家分身II,
  玩家分身III,
  玩家分身IV,
  玩家分身V,

  // ---- Monsters -------------------------------------------------------------------------------
  怪物属性,
  MonsterMove,
  MonsterPoint,
  // The wave bosses' skills, then what they leave behind
  地狱三头犬_球形子弹技能,
  合成兽_球形子弹技能,
  巨型哥布林_球形子弹技能,
  恶魔统领_球形子弹技能,
  巨龙_球形子弹技能,
  魔王主帅_球形子弹技能,
  巨型哥布林_球形子弹爆裂,
  恶魔统领_魔眼技能,
  巨龙火焰吐息,
  魔龙分身,
  魔王主帅技能_黑色地火,
  无尽模式BOSS分身,
  // Field monsters and forest bosses share one walk (FieldWalker), each in its own place: a field
  // monster or boss walks or strikes on the target and state its patrol range set in the last
  // step, as a wave monster does on its sensing's. Then their patrol ranges, which choose from the
  // contact lists of the last handling; then the skill objects a boss's tick creates, whose
  // interval timers wrap in their fixed hooks, before the contact handling that deals the wrapped
  // step's hits.
  野怪脚本,
  四眼孔雀,
  远古魔像,
  荒野死神,
  千年青龙,
  独眼恶魔,
  恶魔之门,
  圣骑士,
  野怪巡逻范围,
  四眼孔雀_球形子弹爆裂,
  远古魔像技能,
  荒野死神技能_阴风阵阵,

  // ---- What spawns monsters -------------------------------------------------------------------
  MonsterMangaer,
  星夜森林野怪管理器,
  远古遗迹管理器,
  炼狱管理器,
  死亡深渊管理器,
  Exp_Skill_Mon,
  ExerciseManager,
  试炼之塔管理器,

  // ---- Economy --------------------------------------------------------------------------------
  ThingsManager,
  使用初级红,
  使用中级红,
  使用高级红,
  使用初级蓝,
  使用中级蓝,
  使用高级蓝,
  Item_UI,
  Coin_Ui,
  // The blacksmith and the exchanges
  吞噬,
  升阶_贤者之石,
  升阶_屠龙者,
  熔炼,
  兑换物品,
  试炼之魂兑换,

  // ---- The run --------------------------------------------------------------------------------
  游戏管理器,
  GameVictory,
  StartGame,

  // ---- The HUD --------------------------------------------------------------------------------
  Player_Ui_Info,
  属性面板,
  TalentButton,
  TalentManager,
  GameSettings,
  BossBar,
  SkillPointLabel,
  UnlockSkill,
  Skill_Ui,
  雷暴技能升级,
  紫流星技能升级,
  冲击波技能升级,
  狂怒技能升级,
  LairStatusLabel,
  NextSkillHint,
  HudReadouts,
  HudCues,
  StartPages,
  ToastStack,

  // ---- Toasts and floating texts --------------------------------------------------------------
  Text_Prefab,
  Damage_Font,
  particle_mondie,

  end_of_places  // keep last: the rules that speak of every other place count up to here
};

// ---- How the rules are checked -----------------------------------------------------------------
// A broken rule fails the build twice: once naming the two types out of order ("[with Place
// Earlier = ck::order::Tower; Place Later = ck::order::Tower_Top]"), once with the rule's reason.

template <Place... P>
struct Places {};

namespace detail {
template <Place Earlier, Place Later>
consteval bool in_order() {
  static_assert(Earlier < Later,
                "a rule of the execution order is broken: `Earlier` must come before `Later` in "
                "common/execution_order.hpp (the rule's reason follows)");
  return Earlier < Later;
}
template <Place Earlier, Place... Later>
consteval bool before_each(Places<Later...>) {
  return (in_order<Earlier, Later>() && ...);
}
template <Place P, Place... Listed>
consteval bool listed(Places<Listed...>) {
  return ((P == Listed) || ...);
}
template <Place P, class Later, class Apart>
consteval bool unless_listed_before() {
  if constexpr (listed<P>(Later{}) || listed<P>(Apart{}))
    return true;
  else
    return before_each<P>(Later{});
}
template <class Later, class Apart, int... I>
consteval bool others_before(std::integer_sequence<int, I...>) {
  return (unless_listed_before<static_cast<Place>(engine_and_undeclared + 1 + I), Later, Apart>() &&
          ...);
}
}  // namespace detail

// The places of both lists.
template <class A, class B>
struct Join;
template <Place... A, Place... B>
struct Join<Places<A...>, Places<B...>> {
  using type = Places<A..., B...>;
};

// `Earlier` runs before `Later`.
template <Place Earlier, Place Later>
consteval bool before() {
  return detail::in_order<Earlier, Later>();
}
// Every type of the first list runs before every type of the second.
template <Place... Earlier, class Later>
consteval bool before(Places<Earlier...>, Later later) {
  return (detail::before_each<Earlier>(later) && ...);
}
// Every place listed neither in `Later` nor in `Apart` comes before every place of `Later`.
template <class Later, class Apart = Places<>>
consteval bool everything_else_before() {
  return detail::others_before<Later, Apart>(
      std::make_integer_sequence<int, end_of_places - engine_and_undeclared - 1>{});
}

// ---- The rules ---------------------------------------------------------------------------------

// The run's keepers
static_assert(before<SaveLoadManager, StartGame>(),
              "SaveLoadManager's start loads the stored fragments before the start panel's start");

// Before the hero
using TalentEffects =
    Places<体魄, 启灵, 锋利, 战意, 鹰眼, 迅捷I, 迅捷II, 成长, 野性呼吸I, 野性呼吸II, 明镜I, 明镜II,
           野蛮I, 野蛮II, 嗜血I, 嗜血II, 弱点感知I, 弱点感知II, 涌动I, 涌动II, 魔眼I, 魔眼II, 天籁I,
           天籁II, 血瓶, 奥术大师, 坚韧, 智慧, 绝对防御, 魔法之魂>;
using ArtifactPassives =
    Places<神器被动_血气爆炸_20, 神器被动_魔力爆发_21, 水晶箭_22, 水晶箭, Passive_1>;
using Blessings = Places<勇气与信念管理器, 祝福选择, 祝福面板初始化, 勇气与信念I, 勇气与信念II,
                         勇气与信念III, 勇气与信念IV, 勇气与信念V>;
static_assert(before(TalentEffects{}, Places<人物属性>{}),
              "talent effects write the hero's extra values (health, attack, speed) before his "
              "attributes add them into the totals in the same pass; the talents that act once "
              "write theirs from their starts, so the totals of the pass that starts them hold it");
static_assert(before(ArtifactPassives{}, Places<人物属性>{}),
              "artifact passives write the hero's extra values before his attributes add them "
              "into the totals in the same pass");
static_assert(before(Blessings{}, Places<人物属性>{}),
              "blessings write the hero's extra values before his attributes add them into the "
              "totals in the same pass");
static_assert(before<迅捷I, 迅捷II>() && before<野性呼吸I, 野性呼吸II>() &&
                  before<明镜I, 明镜II>() && before<野蛮I, 野蛮II>() && before<嗜血I, 嗜血II>() &&
                  before<弱点感知I, 弱点感知II>() && before<涌动I, 涌动II>() &&
                  before<魔眼I, 魔眼II>() && before<天籁I, 天籁II>(),
              "a talent's tier I starts before its tier II, so that a tier II learned in the same "
              "frame as its tier I still clears it");
static_assert(before<绝对防御, 人物属性>(),
              "绝对防御 comes before the hero's attributes: a save that fills his health in this "
              "step is what his clamp and the frame's judgement of his death see, so a blow that "
              "would fell him while the save is ready is held off");
static_assert(before<Passive_1, 人物属性>() && before<Passive_1, PlayerControl>(),
              "Passive_1 reads the shot flag the hero's control set in the last step and adds its "
              "attack before the hero's totals of this one");
static_assert(before<勇气与信念管理器, 祝福选择>(),
              "a blessing offer's text reads the blessing manager's values of this frame");

// The crystal and the towers
static_assert(before<Tower_Top, Tower>(),
              "a tower's top finds the nearest monster in range before its tower shoots at it");

// The hero, his skills and his clones
using SkillCasters = Places<Active_10, Active_11, Active_12, Active_13, Active_14>;
using SkillEffects =
    Places<Active_10_Self, Active_11_Self, Active_12_Self, Active_13_self, Active_14_self>;
static_assert(before<人物属性, PlayerControl>(),
              "the hero's attributes recompute the attack interval (and the other totals) before "
              "the shot timer of his control reads it");
static_assert(before<PlayerControl, Player_move>(),
              "the stick's movement comes after the keyboard's in each step");
static_assert(before(Places<PlayerControl, Player_move>{}, Places<PlayerPoint>{}),
              "the hero's targeting comes after both movements: the nearest monster is found from "
              "where he now stands, and the shot of the next step uses it");
static_assert(before(Places<人物属性, PlayerPoint>{}, SkillCasters{}),
              "skill casters aim at the target the hero's targeting has just chosen and read his "
              "totals, so they come after both");
static_assert(before(SkillCasters{}, SkillEffects{}),
              "skill effects come after the casters, so an effect cast in a step starts ticking in "
              "the next");
static_assert(before(Places<人物属性, PlayerPoint>{}, Places<创造分身, 玩家分身>{}),
              "a clone copies the hero's target and attack after he has chosen and recomputed "
              "them, and the summon button's text takes the next clone's health from this step's "
              "mana");
static_assert(before<玩家分身, 玩家分身巡逻范围>(),
              "a clone shoots at the target its area chose in the last step, as the hero's "
              "targeting comes after his control");

// Monsters
using WaveMonsters = Places<怪物属性, MonsterMove, MonsterPoint>;
using BossSkills = Places<地狱三头犬_球形子弹技能, 合成兽_球形子弹技能, 巨型哥布林_球形子弹技能,
                          恶魔统领_球形子弹技能, 巨龙_球形子弹技能, 魔王主帅_球形子弹技能>;
using BossLeftovers = Places<巨型哥布林_球形子弹爆裂, 恶魔统领_魔眼技能, 巨龙火焰吐息, 魔龙分身,
                             魔王主帅技能_黑色地火>;
using FieldWalkers =
    Places<野怪脚本, 四眼孔雀, 远古魔像, 荒野死神, 千年青龙, 独眼恶魔, 恶魔之门, 圣骑士>;
static_assert(before<怪物属性, MonsterMove>(),
              "a monster's attributes come before its movement: a monster killed in the last "
              "contact handling dies before it moves or strikes, and its attack interval is the "
              "one its movement reads");
static_assert(before<MonsterMove, MonsterPoint>(),
              "a monster walks or strikes on the target its sensing chose in the last step");
static_assert(before(WaveMonsters{}, BossSkills{}),
              "the bosses' skills are cast from the boss's strike and act after the monsters");
static_assert(before(BossSkills{}, BossLeftovers{}),
              "what the bosses' skills leave behind acts in its own per-frame hooks, after the "
              "bosses': a scatter or an eye fires its ring, the breath turns after the hero, a "
              "double walks to its dragon and counts itself for the dragon's gathering of the next "
              "frame, the ground fire keeps its hit timer");
static_assert(
    before(WaveMonsters{}, FieldWalkers{}) &&
        before(WaveMonsters{},
               Places<野怪巡逻范围, 四眼孔雀_球形子弹爆裂, 远古魔像技能, 荒野死神技能_阴风阵阵>{}),
    "field monsters share the monsters' components; their own parts come after those, so "
    "a field monster's death is seen in the step it dies");
static_assert(before(FieldWalkers{}, Places<野怪巡逻范围>{}),
              "a field monster or boss walks or strikes on the target and state its patrol range "
              "set in the last step, as a wave monster does on its sensing's");

// What spawns monsters
static_assert(before(WaveMonsters{}, Places<MonsterMangaer>{}),
              "the wave director comes after the monsters: what it spawns in a step starts at the "
              "next pass, so a fresh monster never acts before it has started");
static_assert(before<怪物属性, Exp_Skill_Mon>() && before<Exp_Skill_Mon, ExerciseManager>(),
              "training monsters die in their attributes' hook, which takes them off the room's "
              "list; the marker then logs how many are left, and the training grounds, after both, "
              "see an emptied room in the step its last monster died");

// Economy
using PotionButtons =
    Places<使用初级红, 使用中级红, 使用高级红, 使用初级蓝, 使用中级蓝, 使用高级蓝>;
using BlacksmithAndExchanges =
    Places<吞噬, 升阶_贤者之石, 升阶_屠龙者, 熔炼, 兑换物品, 试炼之魂兑换>;
static_assert(before(Places<怪物属性>{}, Places<ThingsManager, Item_UI, Coin_Ui>{}) &&
                  before(Places<怪物属性>{}, PotionButtons{}),
              "the coin label and the potion buttons come after everything that earns in the step "
              "(a monster's death pays in its attributes' hook), so they show this step's counts");
static_assert(before(Places<怪物属性, ThingsManager>{}, BlacksmithAndExchanges{}),
              "the blacksmith's and the exchanges' texts show this step's counts, after the "
              "earnings");

// The run, the HUD, the toasts
using Hud = Places<Player_Ui_Info, 属性面板, TalentButton, TalentManager, GameSettings, BossBar,
                   SkillPointLabel, UnlockSkill, Skill_Ui, 雷暴技能升级, 紫流星技能升级,
                   冲击波技能升级, 狂怒技能升级, LairStatusLabel, NextSkillHint, HudReadouts,
                   HudCues, StartPages, ToastStack>;
using Toasts = Places<Text_Prefab, Damage_Font, particle_mondie>;
static_assert(everything_else_before<Places<StartGame>, Join<Hud, Toasts>::type>(),
              "StartGame's start pauses the game and empties the run's items and passives: it "
              "comes after every type of the game's state, so that no start of the first frame "
              "sees the run half reset (the HUD and the toasts read nothing it resets at their "
              "starts)");
static_assert(everything_else_before<Hud, Toasts>(), "the HUD comes after the state it shows");
static_assert(before(Places<ThingsManager>{}, Places<TalentManager>{}) &&
                  before(PotionButtons{}, Places<TalentManager>{}),
              "the talent tree's cost text follows the counts this frame's spending left");
static_assert(before(Places<远古遗迹管理器, 炼狱管理器, 死亡深渊管理器, 试炼之塔管理器>{},
                     Places<LairStatusLabel>{}),
              "the lair managers count their rest in the frame; the status line shows this "
              "frame's");
static_assert(everything_else_before<Toasts>(),
              "toasts and floating texts come after what they report");

}  // namespace ck::order
