// The default scene: the one recipe that builds the game's town, used by the game, the headless
// runner, the tests and the benchmarks alike.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "economy/item_table.hpp"
#include "economy/potions.hpp"
#include "engine/player_settings.hpp"
#include "engine/scene.hpp"
#include "scene/wave_boss_table.hpp"
#include "skills/skill_table.hpp"

namespace ck {

namespace scene_names::detail {
// Names built at compile time as a prefix, a row's key and a suffix, for every row of a table:
// the characters of all of them in one static buffer, each ended by a zero, so that a table of
// names can point into it.
struct Affix {
  std::string_view prefix, suffix;
};

template <std::size_t Size, std::size_t Count>
struct JoinedNames {
  char chars[Size]{};
  std::size_t starts[Count]{};
};

template <const auto& Rows, const Affix& A>
consteval std::size_t joined_size() {
  std::size_t n = 0;
  for (const auto* row : Rows) n += A.prefix.size() + row->key.size() + A.suffix.size() + 1;
  return n;
}

template <const auto& Rows, const Affix& A>
consteval auto join_names() {
  JoinedNames<joined_size<Rows, A>(), std::size(Rows)> out;
  std::size_t at = 0, k = 0;
  for (const auto* row : Rows) {
    out.starts[k++] = at;
    for (std::string_view piece : {A.prefix, row->key, A.suffix})
      for (char c : piece) out.chars[at++] = c;
    out.chars[at++] = '\0';
  }
  return out;
}

template <const auto& Rows, const Affix& A>
inline constexpr auto kJoined = join_names<Rows, A>();

// The names of the rows of `Rows` with the affix `A`, in the table's order.
template <const auto& Rows, const Affix& A>
inline constexpr auto kNames = [] {
  std::array<const char*, std::size(Rows)> out{};
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = kJoined<Rows, A>.chars + kJoined<Rows, A>.starts[i];
  return out;
}();

inline constexpr Affix kBuyPotion{"购买", "按钮"};
inline constexpr Affix kKeyAlone{"", ""};
inline constexpr Affix kSmelt{"", "熔炼按钮"};
}  // namespace scene_names::detail

// Authored names of the scene's objects, for lookups from tests, tools and the autopilot.
namespace scene_names {
inline constexpr const char* kHero = "玩家";
inline constexpr const char* kCrystal = "主水晶";
inline constexpr const char* kGateLeft = "born_left";
inline constexpr const char* kGateRight = "born_right";
inline constexpr const char* kCanvas = "Canvas";
inline constexpr const char* kCamera = "Main Camera";
inline constexpr const char* kToastArea = "提示区";
inline constexpr const char* kMessageManager = "MesManager";
inline constexpr const char* kManagers = "GameManagers";
// Buttons, by the method they are bound to.
inline constexpr const char* kStartButton = "开始游戏按钮";
// Hidden unless the last run did not end; the application shows it.
inline constexpr const char* kContinueLastRunButton = "继续上一局按钮";
inline constexpr const char* kNextPageButton = "下一页按钮";
inline constexpr const char* kPreviousPageButton = "上一页按钮";
inline constexpr const char* kStartPanel = "开始面板";
inline constexpr const char* kContinueButton = "继续游戏按钮";
inline constexpr const char* kExitButton = "退出游戏按钮";
inline constexpr const char* kGameOverPanel = "游戏结束面板";
inline constexpr const char* kVictoryPanel = "游戏胜利面板";
inline constexpr const char* kEndlessButton = "无尽模式按钮";
inline constexpr const char* kCrystalUpgradeButton = "水晶升级按钮";
inline constexpr const char* kHurryButton = "加速进攻按钮";
inline constexpr const char* kDefenceButton = "防御阵按钮";
inline constexpr const char* kEndlessFastButton = "无尽加速按钮";
inline constexpr const char* kEndlessSlowButton = "关闭加速按钮";
// The talent panel's learn button, its two pages (the hero's own three branches; the blessings
// and the clones) and the tabs that open them.
inline constexpr const char* kLearnTalentButton = "占星按钮";
inline constexpr std::array<const char*, 2> kTalentPages = {"天赋页_自身", "天赋页_盟友"};
inline constexpr std::array<const char*, 2> kTalentPageTabs = {"天赋页签_自身", "天赋页签_盟友"};
// The potion shop's six buy buttons, on the merchant's panel and the six drink buttons, small red
// to large blue.
// "购买初级红水晶按钮" ... and "初级红水晶" ..., from the crystals' table.
inline constexpr auto kBuyPotionButtons = detail::kNames<kPotions, detail::kBuyPotion>;
inline constexpr auto kDrinkPotionButtons = detail::kNames<kPotions, detail::kKeyAlone>;
// The HUD: the hero-details button and panel, its four tabs (attributes, bag, pet, settings) with
// their panels, the close button, the three settings buttons and the background music.
inline constexpr const char* kHeroDetailsButton = "人物详情按钮";
inline constexpr const char* kHeroDetailsPanel = "人物详情面板";
inline constexpr const char* kCloseDetailsButton = "关闭人物详情按钮";
inline constexpr std::array<const char*, 4> kPanelButtons = {"属性按钮", "背包按钮", "宠物按钮",
                                                             "设置按钮"};
inline constexpr const char* kAttributePanel = "属性面板";
inline constexpr const char* kBagPanel = "背包面板";
inline constexpr const char* kPetPanel = "宠物面板";
inline constexpr const char* kSettingsPanel = "设置面板";
inline constexpr const char* kMusicButton = "音乐开关按钮";
inline constexpr const char* kSelfDestructButton = "自爆水晶按钮";
inline constexpr const char* kQuitButton = "设置退出游戏按钮";
inline constexpr const char* kBackgroundMusic = "BGM";
// The pause menu, its pages and the confirmations.
inline constexpr const char* kPauseButton = "暂停按钮";
inline constexpr const char* kPauseMenu = "暂停菜单";
inline constexpr const char* kResumeButton = "返回游戏按钮";
inline constexpr const char* kOpenSettingsButton = "打开设置按钮";
inline constexpr const char* kOpenControlsButton = "操作说明按钮";
inline constexpr const char* kOpenCreditsButton = "制作名单按钮";
inline constexpr const char* kPauseQuitButton = "暂停退出游戏按钮";
inline constexpr const char* kSettingsPage = "设置页";
inline constexpr const char* kControlsPage = "操作说明页";
inline constexpr const char* kCreditsPage = "制作名单页";
inline constexpr const char* kMusicVolumeSlider = "音乐音量";
inline constexpr const char* kEffectsVolumeSlider = "音效音量";
inline constexpr const char* kZoomSlider = "视野缩放";
inline constexpr const char* kUiScaleButton = "界面缩放按钮";
inline constexpr const char* kFullscreenButton = "全屏按钮";
// The key's caption on a button that has a shortcut.
inline constexpr const char* kShortcutCaption = "快捷键";
// The settings page's button for an action's key ("按键按钮0" for the first skill).
inline std::string key_button(engine::KeyAction action) {
  return "按键按钮" + std::to_string(static_cast<int>(action));
}
inline constexpr const char* kPageMusicButton = "设置页音乐开关按钮";
inline constexpr const char* kConfirmSelfDestruct = "自爆确认";
inline constexpr const char* kConfirmSelfDestructButton = "确认自爆按钮";
inline constexpr const char* kConfirmQuit = "退出确认";
inline constexpr const char* kConfirmQuitButton = "确认退出按钮";
inline constexpr const char* kCancelButtonSuffix = "取消按钮";
// The town's NPCs and their panels. Every panel has a close button named after it.
inline constexpr const char* kAstrologer = "占星师";
inline constexpr const char* kMerchant = "商人";
inline constexpr const char* kPaladin = "圣骑士";
inline constexpr const char* kSkillMaster = "技能大师";
inline constexpr const char* kTrainingHall = "练功房";
inline constexpr const char* kFlowerSpirit = "花之精灵";
inline constexpr const char* kMageGuild = "魔法师协会";
inline constexpr const char* kBlacksmith = "铁匠铺";
inline constexpr const char* kAstrologerPanel = "占星师面板";
inline constexpr const char* kMerchantPanel = "商人面板";
inline constexpr const char* kPaladinPanel = "圣骑士面板";
inline constexpr const char* kTrainingScreen = "练功选择界面";
inline constexpr const char* kFlowerSpiritPanel = "花之精灵面板";
inline constexpr const char* kMageGuildPanel = "魔法水晶面板";  // the crystal's numbers and buttons
inline constexpr const char* kBlacksmithPanel = "铁匠铺面板";   // opens at the blacksmith
inline std::string close_button(std::string_view panel) {
  return std::string(panel) + "关闭按钮";
}
// The training choice screen's nine room buttons, in the order of the training monsters, and its
// way home; the way home that is on screen everywhere; the forest teleport on the mage guild's
// panel; the pet's three shortcuts.
inline constexpr std::array<const char*, 9> kTrainingRoomButtons = {
    "传送至初级经验按钮", "传送至中级经验按钮", "传送至高级经验按钮",
    "传送至初级技能按钮", "传送至中级技能按钮", "传送至高级技能按钮",
    "传送至初级金币按钮", "传送至中级金币按钮", "传送至高级金币按钮"};
inline constexpr const char* kTrainingHomeButton = "练功回城按钮";
inline constexpr const char* kHomeButton = "回城按钮";
inline constexpr const char* kForestButton = "传送星夜森林按钮";
// The four lair entries on the mage guild's panel, under the forest's (Ancient Ruins, Purgatory,
// Trial Tower, Death Abyss), and the status line under each.
inline constexpr std::array<const char*, 4> kLairButtons = {"前往远古遗迹按钮", "前往炼狱按钮",
                                                            "前往试炼之塔按钮", "前往死亡深渊按钮"};
inline constexpr std::array<const char*, 4> kLairStatusLabels = {"远古遗迹状态", "炼狱状态",
                                                                 "试炼之塔状态", "死亡深渊状态"};
inline constexpr std::array<const char*, 3> kPetButtons = {"飞行占星师按钮", "飞行技能大师按钮",
                                                           "飞行旅行商人按钮"};
// The blacksmith's panel: its three tab buttons (forge, ascension, smelting); for each artifact
// (the Blood Bulwark, the Philosopher's Stone, the Dragonslayer) its forge entry and button, its
// ascension panel and button; the smelting buttons ("普通星石熔炼按钮" ...), in the stones' panel
// order.
inline constexpr std::array<const char*, 3> kBlacksmithTabButtons = {"打开锻造按钮", "打开升阶按钮",
                                                                     "打开熔炼按钮"};
inline constexpr std::array<const char*, 3> kForgeEntries = {"锻造血气壁垒", "锻造贤者之石",
                                                             "锻造屠龙者"};
inline constexpr std::array<const char*, 3> kForgeButtons = {"血气壁垒锻造按钮", "贤者之石锻造按钮",
                                                             "屠龙者锻造按钮"};
inline constexpr std::array<const char*, 3> kAscensionPanels = {"升阶血气壁垒", "升阶贤者之石",
                                                                "升阶屠龙者"};
inline constexpr std::array<const char*, 3> kAscendButtons = {"血气壁垒升阶按钮",
                                                              "贤者之石升阶按钮", "屠龙者升阶按钮"};
inline constexpr auto kSmeltButtons = detail::kNames<kSmeltedStones, detail::kSmelt>;
// The icons of the artifacts' passives (the Blood Bulwark's, the Philosopher's Stone's, the
// Dragonslayer's), hidden until the forge shows them; their controllers switch the passives on.
inline constexpr std::array<const char*, 3> kPassiveIcons = {"血气壁垒", "贤者之石", "屠龙者"};
// The summon button of the hero's clones, shown once the first clone talent is learned.
inline constexpr const char* kSummonCloneButton = "魔法分身技能按钮";
// The skills: the bar that carries the casters, the skill buttons (thunderstorm, meteor,
// shockwave, rage, void flame: the buttons of the skill table's rows), the void-flame aura round
// the hero, the skill master's panel with the upgrade buttons, and the HUD's shortcut to that
// panel.
inline constexpr const char* kSkillBar = "技能栏";
inline constexpr std::array<const char*, kSkillCount> kSkillButtons = [] {
  std::array<const char*, kSkillCount> names{};
  for (std::size_t i = 0; i < kSkillCount; ++i) names[i] = kSkillTable[i].button;
  return names;
}();
inline constexpr const char* kVoidFlameAura = "虚无之炎";
inline constexpr const char* kSkillMasterPanel = "技能大师面板";
// Every NPC's panel, each closed by its close_button.
inline constexpr std::array<const char*, 7> kNpcPanels = {
    kAstrologerPanel,   kMerchantPanel,  kPaladinPanel,    kTrainingScreen,
    kFlowerSpiritPanel, kMageGuildPanel, kSkillMasterPanel};
// By their place on the skill master's panel.
inline constexpr std::array<const char*, kUpgradableSkillCount> kSkillUpgradeButtons = [] {
  std::array<const char*, kUpgradableSkillCount> names{};
  for (const SkillRow& row : kSkillTable)
    if (row.has_upgrade()) names[static_cast<std::size_t>(row.master_place)] = row.upgrade_button;
  return names;
}();
inline constexpr const char* kSkillMasterShortcut = "技能按钮";
// The zones' teleport points, each named after the teleport that leads to it, and the town's
// point beside the crystal (where a fallen hero revives and 回城 returns).
inline constexpr const char* kCrystalPoint = "水晶传送点";
inline constexpr const char* kExperienceSmallPoint = "初级经验传送点";
inline constexpr const char* kExperienceMediumPoint = "中级经验传送点";
inline constexpr const char* kExperienceLargePoint = "高级经验传送点";
inline constexpr const char* kSkillSmallPoint = "初级技能传送点";
inline constexpr const char* kSkillMediumPoint = "中级技能传送点";
inline constexpr const char* kSkillLargePoint = "高级技能传送点";
inline constexpr const char* kCoinsSmallPoint = "初级金币传送点";
inline constexpr const char* kCoinsMediumPoint = "中级金币传送点";
inline constexpr const char* kCoinsLargePoint = "高级金币传送点";
inline constexpr const char* kStarryForestPoint = "星夜森林传送点";
inline constexpr const char* kDeathAbyssPoint = "死亡深渊传送点";
inline constexpr const char* kPurgatoryPoint = "炼狱传送点";
inline constexpr const char* kAncientRuinsPoint = "远古遗迹传送点";
inline constexpr const char* kTrialTowerPoint = "试炼之塔传送点";
// The Starry Forest's band lines and ends (最上, 中1, 中2, 最下, 左, 右 of its field-monster
// manager) and its three boss spawn points.
inline constexpr const char* kForestTopLine = "森林最上";
inline constexpr const char* kForestMiddleLine1 = "森林中1";
inline constexpr const char* kForestMiddleLine2 = "森林中2";
inline constexpr const char* kForestBottomLine = "森林最下";
inline constexpr const char* kForestLeftEnd = "森林左";
inline constexpr const char* kForestRightEnd = "森林右";
inline constexpr std::array<const char*, 3> kForestBossSpawns = {"四眼孔雀复活点", "远古魔像复活点",
                                                                 "荒野死神复活点"};
// Each lair's boss spawn point (复活点 of its manager).
inline constexpr const char* kAncientRuinsBossSpawn = "千年青龙复活点";
inline constexpr const char* kPurgatoryBossSpawn = "独眼恶魔复活点";
inline constexpr const char* kTrialTowerBossSpawn = "圣骑士复活点";
inline constexpr const char* kDeathAbyssBossSpawn = "恶魔之门复活点";
}  // namespace scene_names

// Builds the default scene into `scene`.
void build_default_scene(engine::Scene& scene);

// Checks what the scene authored; an empty string when all is well, otherwise one line per
// problem, naming the object and the field.
std::string check_default_scene(engine::Scene& scene);

// The templates of the wave bosses' bullets, summons and skill objects.
struct BossTemplates {
  std::array<engine::Template, town::kWaveBosses.size()> bullets;  // each boss's orb bullet
  engine::Template cerberus_copy;  // what a killed Cerberus splits into
  engine::Template chimera_summon;
  engine::Template goblin_scatter;  // lands at the hero and bursts into a ring
  engine::Template evil_eye;
  engine::Template endless_bullet;  // the ring bullet of the endless burst
  engine::Template endless_burst;   // a scatter of endless bullets
  engine::Template dragon_double;
  engine::Template new_dragon;  // what the doubles gather into
  engine::Template half_moon_slash;
  engine::Template black_ground_fire;
};

// The scene's authored templates. They live for the whole program, so objects created from them
// and the components that name them may refer to them across reloads.
struct DefaultTemplates {
  engine::Template toast;         // ordinary toast
  engine::Template announcement;  // announcement toast
  engine::Template damage_number;
  engine::Template level_up_effect;
  engine::Template monster_death_effect;
  engine::Template arrow;          // the hero's ordinary arrow
  engine::Template crystal_arrow;  // the hero's crystal arrow
  engine::Template aim_icon;       // the marker over the hero's target
  engine::Template tower_bullet;
  engine::Template health_potion;  // the pickup Heavenly Sound places near the hero
  // The skills' effects: the storm's circle, the meteor's burning ground, the shockwave's flying
  // arc and the rage's aura on the hero, made from their rows of the skill table.
  engine::Template thunderstorm;
  engine::Template purple_meteor;
  engine::Template shockwave;
  engine::Template rage;
  // The effect of a skill's cast; none for the void flame, whose aura is part of the scene.
  const engine::Template* skill_effect(SkillId id) const;
  engine::Template* skill_effect(SkillId id);
  std::array<engine::Template, 30> wave_monsters;  // m1..m30
  // The endless copies of the six wave bosses.
  std::array<engine::Template, town::kWaveBosses.size()> wave_bosses;
  // The nine training monsters: experience, skill points and coins, each small, medium, large.
  std::array<engine::Template, 9> training_monsters;
  BossTemplates bosses;
};
const DefaultTemplates& default_templates();

// The wave of each of the six wave bosses, and their names, from their table.
inline constexpr std::array<int, 6> kBossWaves = [] {
  std::array<int, 6> waves{};
  for (std::size_t i = 0; i < waves.size(); ++i) waves[i] = town::kWaveBosses[i].wave;
  return waves;
}();
inline constexpr std::array<const char*, 6> kBossNames = [] {
  std::array<const char*, 6> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = town::kWaveBosses[i].key;
  return names;
}();

}  // namespace ck
