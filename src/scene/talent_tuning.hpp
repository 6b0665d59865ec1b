// The authored talent tree: every talent's name, description, price and prerequisite, and where
// its button sits on the astrologer's panel. Prices climb from coins alone for the three roots,
// through common and rare star stones for tier I, to epic, legendary and mythic ones for tier II
// and the masteries, so that a 30-wave run reaches the masteries near its end. The two lines of
// the allies (the blessings and the clones), five tiers each, sit on the panel's second page:
// their first tiers are roots for coins alone, dearer than the hero's own roots because they pay
// back only over many kills or for legendary stones; their later tiers climb the same stone
// ladder a step or two higher than the hero's tier II talents.
#pragma once

#include <array>

namespace ck::town {

struct StarStoneCost {
  const char* stone = nullptr;  // the item record's name; none: an empty slot
  int count = 0;
};

struct TalentEntry {
  const char* key;   // the talent's effect component
  const char* name;  // shown on the button and in the panel
  const char* des;   // shown in the panel
  const char* pre;   // the key of the prerequisite; none: a root of the tree
  int coin;          // price in coins
  std::array<StarStoneCost, 3> stones;
  // 0 body, 1 battle, 2 magic: the three columns of the panel's first page; 3 blessings,
  // 4 clones: the two columns of its second page.
  int branch;
  int lane;  // on the first page 0 to 2 within the branch, 1 under the root; else 0
  int row;   // 0 the root, 1 to 3 below it on the first page, 1 to 4 on the second
};

// The page of the panel a branch is drawn on.
constexpr int talent_page(int branch) {
  return branch < 3 ? 0 : 1;
}
inline constexpr int kTalentPages = 2;

inline constexpr const char* kCommonStone = "普通星石";
inline constexpr const char* kRareStone = "稀有星石";
inline constexpr const char* kEpicStone = "史诗星石";
inline constexpr const char* kLegendStone = "传说星石";
inline constexpr const char* kMythStone = "神话星石";

// clang-format off
inline constexpr TalentEntry kTalentTree[] = {
    // ---- body: health, regeneration, the potions and the last stand ------------------------
    {"体魄", "体魄", "生命值上限 +200。", nullptr, 200, {}, 0, 1, 0},
    {"坚韧", "坚韧", "每秒回复10点生命值。", "体魄", 600, {{{kCommonStone, 2}}}, 0, 0, 1},
    {"野性呼吸I", "野性呼吸I", "生命回复提升至每秒最大生命值的3%。", "体魄", 800,
     {{{kCommonStone, 3}, {kRareStone, 1}}}, 0, 1, 1},
    {"成长", "成长", "此后每次升级，生命值上限 +10，攻击力 +2。", "体魄", 800,
     {{{kCommonStone, 3}}}, 0, 2, 1},
    {"天籁I", "天籁I", "每10秒在身边出现一个血瓶，拾取回复5%最大生命值。", "坚韧", 1200,
     {{{kCommonStone, 4}, {kRareStone, 2}}}, 0, 0, 2},
    {"野性呼吸II", "野性呼吸II", "生命回复提升至每秒最大生命值的4.5%。", "野性呼吸I", 2000,
     {{{kRareStone, 3}, {kEpicStone, 1}}}, 0, 1, 2},
    {"野蛮I", "野蛮I", "每次升级，额外攻击力为基础生命值的0.5%。", "成长", 1200,
     {{{kCommonStone, 4}, {kRareStone, 2}}}, 0, 2, 2},
    {"天籁II", "天籁II", "血瓶改为每8秒出现一个，拾取回复10%最大生命值。", "天籁I", 2500,
     {{{kRareStone, 3}, {kEpicStone, 2}}}, 0, 0, 3},
    {"绝对防御", "绝对防御", "生命值降至25%以下时，3秒内生命值保持全满。冷却30秒。", "野性呼吸II",
     4000, {{{kEpicStone, 2}, {kLegendStone, 1}}}, 0, 1, 3},
    {"野蛮II", "野蛮II", "每次升级，额外攻击力为基础生命值的1.5%。", "野蛮I", 2500,
     {{{kRareStone, 3}, {kEpicStone, 2}}}, 0, 2, 3},
    // ---- battle: attack, attack speed, critical hits, the arrow's talents ------------------
    {"锋利", "锋利", "攻击力 +50。", nullptr, 300, {}, 1, 1, 0},
    {"嗜血I", "嗜血I", "普通攻击命中时，回复伤害3%的生命值。", "锋利", 1000,
     {{{kCommonStone, 3}, {kRareStone, 1}}}, 1, 0, 1},
    {"战意", "战意", "攻击速度 +10%。", "锋利", 600, {{{kCommonStone, 2}}}, 1, 1, 1},
    {"鹰眼", "鹰眼", "暴击率 +2%，暴击伤害 +20%。", "锋利", 800, {{{kCommonStone, 3}}}, 1, 2, 1},
    {"嗜血II", "嗜血II", "普通攻击命中时，回复伤害6%的生命值。", "嗜血I", 2200,
     {{{kRareStone, 3}, {kEpicStone, 1}}}, 1, 0, 2},
    {"迅捷I", "迅捷I", "攻击速度 +20%。", "战意", 1000, {{{kCommonStone, 3}, {kRareStone, 1}}}, 1,
     1, 2},
    {"弱点感知I", "弱点感知I", "攻击生命值不高于70%的怪物时，额外造成20%伤害。", "鹰眼", 1200,
     {{{kCommonStone, 4}, {kRareStone, 2}}}, 1, 2, 2},
    {"迅捷II", "迅捷II", "攻击速度再 +35%。", "迅捷I", 2200, {{{kRareStone, 3}, {kEpicStone, 1}}},
     1, 1, 3},
    {"弱点感知II", "弱点感知II", "攻击生命值不高于70%的怪物时，额外造成30%伤害。", "弱点感知I",
     2500, {{{kRareStone, 3}, {kEpicStone, 2}}}, 1, 2, 3},
    // ---- magic: mana, the skills' cooldowns and the masteries ------------------------------
    {"启灵", "启灵", "魔法值上限 +50。", nullptr, 200, {}, 2, 1, 0},
    {"智慧", "智慧", "每秒回复2点魔法值。", "启灵", 600, {{{kCommonStone, 2}}}, 2, 0, 1},
    {"明镜I", "明镜I", "魔法回复提升至每秒最大魔法值的3%。", "启灵", 800,
     {{{kCommonStone, 3}, {kRareStone, 1}}}, 2, 1, 1},
    {"魔眼I", "魔眼I", "雷暴、紫流星、冲击波伤害提升，每次施放多消耗50点魔法值。", "启灵", 1200,
     {{{kCommonStone, 4}, {kRareStone, 2}}}, 2, 2, 1},
    {"涌动I", "涌动I", "施放技能时，30%几率使其他技能冷却减少1秒。", "智慧", 1200,
     {{{kCommonStone, 4}, {kRareStone, 2}}}, 2, 0, 2},
    {"明镜II", "明镜II", "魔法回复提升至每秒最大魔法值的4.5%。", "明镜I", 2000,
     {{{kRareStone, 3}, {kEpicStone, 1}}}, 2, 1, 2},
    {"魔眼II", "魔眼II", "雷暴、紫流星、冲击波伤害大幅提升，每次施放多消耗150点魔法值。", "魔眼I",
     2500, {{{kRareStone, 3}, {kEpicStone, 2}}}, 2, 2, 2},
    {"涌动II", "涌动II", "施放技能时，50%几率使其他技能冷却减少1秒。", "涌动I", 2500,
     {{{kRareStone, 3}, {kEpicStone, 2}}}, 2, 0, 3},
    {"魔法之魂", "魔法之魂", "每隔一段时间，随机重置一个已解锁技能的冷却。", "明镜II", 5000,
     {{{kEpicStone, 2}, {kLegendStone, 1}, {kMythStone, 1}}}, 2, 1, 3},
    {"奥术大师", "奥术大师", "普通攻击时，15%几率向目标释放紫流星、雷暴或冲击波。", "魔眼II", 5000,
     {{{kEpicStone, 2}, {kLegendStone, 2}}}, 2, 2, 3},
    // ---- blessings: kills turn into permanent bonuses --------------------------------------
    {"勇气与信念I", "勇气与信念I", "每击杀120只怪物获得一次祝福，从三种加成中任选一种，永久生效。",
     nullptr, 700, {}, 3, 0, 0},
    {"勇气与信念II", "勇气与信念II", "获得祝福所需的击杀数减少20。", "勇气与信念I", 2500,
     {{{kCommonStone, 4}, {kRareStone, 2}}}, 3, 0, 1},
    {"勇气与信念III", "勇气与信念III", "获得祝福所需的击杀数再减少15。", "勇气与信念II", 3500,
     {{{kRareStone, 3}, {kEpicStone, 1}}}, 3, 0, 2},
    {"勇气与信念IV", "勇气与信念IV", "祝福的加成数值翻倍，尚未选择的祝福同样生效。", "勇气与信念III",
     6000, {{{kEpicStone, 2}, {kLegendStone, 2}}}, 3, 0, 3},
    {"勇气与信念V", "勇气与信念V", "获得祝福所需的击杀数再减少15。", "勇气与信念IV", 8000,
     {{{kEpicStone, 3}, {kLegendStone, 2}, {kMythStone, 1}}}, 3, 0, 4},
    // ---- clones: the hero's magic clones, summoned for mana and legendary stones -----------
    {"玩家分身I", "玩家分身I",
     "解锁魔法分身：消耗200魔法值和1颗传说星石，召唤一个分身原地助战20秒。分身的生命值和攻击力随最"
     "大魔法值提升。", nullptr, 900, {}, 4, 0, 0},
    {"玩家分身II", "玩家分身II", "召唤消耗400魔法值，分身的生命值、攻击力和攻速大幅提升。",
     "玩家分身I", 3000, {{{kRareStone, 3}, {kEpicStone, 1}}}, 4, 0, 1},
    {"玩家分身III", "玩家分身III",
     "召唤消耗700魔法值和2颗传说星石，分身更加强大。可同时存在的分身恢复为1个。", "玩家分身II",
     4500, {{{kEpicStone, 2}, {kLegendStone, 1}}}, 4, 0, 2},
    {"玩家分身IV", "玩家分身IV", "可同时存在的分身数量+1。", "玩家分身III", 6000,
     {{{kEpicStone, 2}, {kLegendStone, 2}}}, 4, 0, 3},
    {"玩家分身V", "玩家分身V", "召唤消耗1200魔法值和3颗传说星石，可同时存在2个分身，分身极其强大。",
     "玩家分身IV", 9000, {{{kLegendStone, 3}, {kMythStone, 2}}}, 4, 0, 4},
};
// clang-format on

// The panel's layout, in canvas units: the page tabs top left, the tree on the left, the selected
// talent on the right. The panel fits the smallest canvas (1600 x 900), and the details keep
// clear of the pause button that stands over the canvas's top-right corner.
inline constexpr float kTalentPanelWidth = 1560;
inline constexpr float kTalentPanelHeight = 860;
inline constexpr float kTalentTabsLeft = 320;  // the first tab's centre from the panel's left
inline constexpr float kTalentTabWidth = 190;
inline constexpr float kTalentTabHeight = 60;
inline constexpr float kTalentButtonHeight = 60;
inline constexpr float kTalentTreeTop = 190;  // the roots' centre below the panel's top
inline constexpr float kTalentLineWidth = 4;
// The first page: three branches of three lanes, four rows.
inline constexpr float kTalentButtonWidth = 120;
inline constexpr float kTalentBranchWidth = 400;
inline constexpr float kTalentLaneWidth = 130;
inline constexpr float kTalentTreeLeft = 90;  // the first lane's centre from the panel's left
inline constexpr float kTalentRowHeight = 170;
// The second page: two lines of five tiers, with the longer names.
inline constexpr float kAllyButtonWidth = 180;
inline constexpr float kAllyLineLeft = 360;  // the blessings' centre from the panel's left
inline constexpr float kAllyLineWidth = 480;
inline constexpr float kAllyRowHeight = 140;
// The selected talent's column, its centre from the panel's left.
inline constexpr float kTalentDetailsX = 1375;
inline constexpr float kTalentDetailsWidth = 330;

// Heavenly Sound's potions appear within this distance of the hero on each axis.
inline constexpr float kHeavenlySoundRange = 4;
// Soul of Magic resets one skill's cooldown this often, in seconds.
inline constexpr float kSoulOfMagicPeriod = 20;
// The burst areas around the hero: radius and how long each stays out catching monsters.
inline constexpr float kBloodBurstRadius = 4;
inline constexpr float kManaBurstRadius = 5;
inline constexpr float kBurstShownSeconds = 0.6f;
inline constexpr float kHealthPotionRadius = 0.5f;

}  // namespace ck::town
