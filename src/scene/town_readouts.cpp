// What the HUD reads out beyond the status bars: the coins, trial souls, skill points and the kills
// toward the next blessing with their icons and captions, the crystal's bar caption, the boss bar,
// and the bag tab's rows of item records.
#include <string>
#include <vector>

#include "allies/blessings.hpp"
#include "defence/crystal.hpp"
#include "defence/game_manager.hpp"
#include "defence/start_game.hpp"
#include "defence/wave_director.hpp"
#include "economy/blacksmith.hpp"
#include "economy/item_table.hpp"
#include "economy/item_ui.hpp"
#include "economy/potions.hpp"
#include "economy/things_manager.hpp"
#include "engine/audio.hpp"
#include "engine/numbers.hpp"
#include "engine/presentation.hpp"
#include "engine/records.hpp"
#include "engine/ui.hpp"
#include "scene/default_scene.hpp"
#include "scene/field_tables.hpp"
#include "scene/town_parts.hpp"
#include "scene/ui_builders.hpp"
#include "scene/world_map.hpp"
#include "skills/active_skill_record.hpp"
#include "skills/skill_table.hpp"
#include "talents/talent_table.hpp"
#include "ui/boss_bar.hpp"
#include "ui/hud_cues.hpp"
#include "ui/hud_readouts.hpp"

namespace ck::town {

using engine::Color;
using engine::GameObject;
using engine::ObjectRef;
using engine::TextAlign;
using engine::Vec2;

namespace {

constexpr Color kSoul{0.75f, 0.55f, 1.0f, 1};
constexpr Color kSkillPoint{0.4f, 0.9f, 1.0f, 1};
constexpr Color kKills{1, 0.7f, 0.4f, 1};
constexpr Color kBossRed{0.85f, 0.15f, 0.2f, 1};
// Narrow enough to stay clear of the buttons in the top-right corner at every window shape.
constexpr float kBossBarWidth = 640;

void icon(engine::Scene& scene, const std::string& name, ObjectRef parent, Vec2 anchor, Vec2 offset,
          float side, const char* sprite, Color color) {
  ObjectRef o = widget(scene, name, parent, anchor, offset, {side, side});
  auto& image = o->add_component<engine::Image>();
  image.sprite = sprite;
  image.color = color;
  // Icons are decoration: with this off they do not take pointer hits meant for what lies beneath
  // them.
  image.raycast_target = false;
}

// An icon, a caption and the value's label (moved into the row) in the top-left corner. Every
// row reads "caption:value": the caption ends where the value begins, with the colon on the
// caption for a value written without one. Returns the row's objects.
std::vector<ObjectRef> currency_row(engine::Scene& scene, ObjectRef canvas, ObjectRef value,
                                    float y, const char* caption, const char* sprite, Color color,
                                    bool value_has_colon) {
  constexpr float kValueStart = 180;
  std::vector<ObjectRef> row;
  icon(scene, std::string(caption) + "图标", canvas, {0.0f, 1.0f}, {34, y}, 34, sprite, color);
  row.push_back(scene.find(std::string(caption) + "图标")->ref());
  const std::string shown = value_has_colon ? std::string(caption) : std::string(caption) + ":";
  row.push_back(label(scene, std::string(caption) + "标题", canvas, {0.0f, 1.0f},
                      {(60 + kValueStart) / 2, y}, {kValueStart - 60, 36}, shown, 24, color,
                      TextAlign::middle_right)
                    ->game_object()
                    .ref());
  row.push_back(value);
  auto* rect = value->get_component<engine::UiRect>();
  rect->set_anchored_position({kValueStart + 90, y});
  rect->size_delta = {180, 36};
  auto* text = value->get_component<engine::Text>();
  text->alignment = TextAlign::middle_left;
  text->set_font_size(26);
  text->set_color(color);
  // On a tall screen the rows lie under the crystal's bar, and the values end before the column
  // of buttons on the right.
  for (const ObjectRef& o : row) {
    auto* r = o->get_component<engine::UiRect>();
    engine::UiPlacement p = r->placement();
    p.position.y -= 35;
    if (o.get() == value.get()) {
      p.size_delta.x = 120;
      p.position.x -= 30;
    }
    r->tall = p;
  }
  return row;
}

void build_boss_bar(engine::Scene& scene, Town& town) {
  ObjectRef root = widget(scene, "首领血条", town.canvas(scene), {0.5f, 1.0f}, {0, -175},
                          {kBossBarWidth, 44}, false);
  auto& boss = town.managers->add_component<BossBar>();
  for (const char* name : kBossNames) boss.boss_names.emplace_back(name);
  // The forest's and the lairs' bosses get the bar too.
  for (const auto& row : forest::kFieldBosses) boss.near_boss_names.emplace_back(row.key);
  boss.root = root;
  ObjectRef bar = widget(scene, "首领血量条", root, {0.5f, 0.5f}, {}, {kBossBarWidth, 30});
  auto& image = bar->add_component<engine::Image>();
  image.sprite = "bar";
  image.color = kBossRed;
  image.raycast_target = false;
  auto& slider = bar->add_component<engine::Slider>();
  slider.interactable = false;
  boss.bar = engine::ref_of(slider);
  boss.name = label(scene, "首领名字", root, {0.0f, 0.5f}, {130, 0}, {240, 40}, "", 26, kWhite,
                    TextAlign::middle_left);
  boss.health = label(scene, "首领血量", root, {1.0f, 0.5f}, {-130, 0}, {240, 40}, "", 22, kWhite,
                      TextAlign::middle_right);
  icon(scene, "首领图标", root, {0.0f, 0.5f}, {-26, 0}, 44, "boss_icon", kBossRed);
}

void build_bag(engine::Scene& scene, Town& town) {
  GameObject* bag = scene.find(scene_names::kBagPanel);
  const StartGame* start = town.managers->get_component<StartGame>();
  if (!bag || !start) return;
  ObjectRef parent = bag->ref();
  const std::size_t n = start->item_list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Item_SO* item = start->item_list[i];
    const float column = i % 2 == 0 ? -250.0f : 250.0f;
    const float row = -120.0f - 58.0f * static_cast<float>(i / 2);
    ObjectRef r =
        widget(scene, "物品_" + item->itemName, parent, {0.5f, 1.0f}, {column, row}, {460, 50});
    // Each item its own picture and colour: the one it has lying in the world.
    std::string sprite = "item";
    Color tint = kGold;
    for (const ItemRow& row : kItems)
      if (row.key == item->itemName) {
        sprite = std::string(row.icon);
        tint = row.tint;
      }
    icon(scene, "图标", r, {0.0f, 0.5f}, {24, 0}, 36, sprite.c_str(), tint);
    label(scene, "名称", r, {0.0f, 0.5f}, {160, 0}, {220, 50}, item->itemName, 26, kWhite,
          TextAlign::middle_left);
    auto& ui = r->add_component<Item_UI>();
    ui.item = item;
    ui.num = label(scene, "数量", r, {1.0f, 0.5f}, {-70, 0}, {140, 50}, "", 26, kGold,
                   TextAlign::middle_right);
  }
  ObjectRef coins = widget(scene, "物品_金币", parent, {0.5f, 1.0f},
                           {250, -120.0f - 58.0f * static_cast<float>(n / 2)}, {460, 50});
  icon(scene, "图标", coins, {0.0f, 0.5f}, {24, 0}, 36, "coin", kGold);
  label(scene, "名称", coins, {0.0f, 0.5f}, {160, 0}, {220, 50}, "金币", 26, kWhite,
        TextAlign::middle_left);
  coins->add_component<Coin_Ui>().coin = label(scene, "数量", coins, {1.0f, 0.5f}, {-70, 0},
                                               {140, 50}, "", 26, kGold, TextAlign::middle_right);
}

// The cues where a press would be refused silently or wasted, and the death banner.
void build_cues(engine::Scene& scene, Town& town) {
  auto& cues = town.managers->add_component<HudCues>();
  const Color unavailable{0.05f, 0.05f, 0.08f, 0.6f};
  for (std::size_t i = 0; i < kSkillCount; ++i)
    if (kSkillTable[i].needs_target())
      if (GameObject* b = scene.find(scene_names::kSkillButtons[i]))
        cues.target_veils.push_back(add_veil(scene, b->ref(), unavailable));
  for (std::size_t i = 0; i < std::size(kPotions); ++i)
    if (GameObject* b = scene.find(scene_names::kDrinkPotionButtons[i]))
      cues.potions.push_back({add_veil(scene, b->ref(), {0.05f, 0.05f, 0.08f, 0.45f}),
                              kPotions[i]->pool.current == &人物属性::p_current_mp});
  // Every box for a quantity, with the buttons beside it that read it.
  std::vector<engine::InputField*> fields;
  auto find_fields = [&](auto& self, GameObject& o) -> void {
    if (auto* f = o.get_component<engine::InputField>();
        f && f->content_type == engine::ContentType::integer_number)
      fields.push_back(f);
    for (const ObjectRef& child : o.children())
      if (GameObject* c = child.try_get()) self(self, *c);
  };
  find_fields(find_fields, *town.canvas(scene));  // hidden panels too
  const Color invalid{0.9f, 0.1f, 0.1f, 0.35f};
  for (engine::InputField* f : fields) {
    HudCues::Quantity q{engine::ref_of(*f), {add_veil(scene, f->game_object().ref(), invalid)}};
    if (GameObject* row = f->game_object().parent().try_get()) {
      std::vector<ObjectRef> buttons;
      for (const ObjectRef& sibling : row->children())
        if (sibling.alive() && sibling->get_component<engine::Button>()) buttons.push_back(sibling);
      for (ObjectRef b : buttons) q.veils.push_back(add_veil(scene, b, invalid));
    }
    cues.quantities.push_back(std::move(q));
  }
  // Tooltips: what each HUD button does; the skills' with their costs, kept true by the cues.
  auto tip = [&](const std::string& name, std::string text) -> engine::Tooltip* {
    GameObject* o = scene.find(name);
    if (!o) return nullptr;
    auto& t = o->add_component<engine::Tooltip>();
    t.text = std::move(text);
    return &t;
  };
  tip(scene_names::kHeroDetailsButton, "人物详情：属性、背包、宠物与设置");
  tip(scene_names::kHomeButton, "回城：回到主水晶旁");
  tip(scene_names::kSkillMasterShortcut, "技能：打开技能大师面板，学习与升级技能");
  for (std::size_t i = 0; i < std::size(kPotions); ++i) {
    const bool mana = kPotions[i]->pool.current == &人物属性::p_current_mp;
    tip(scene_names::kDrinkPotionButtons[i], "喝一颗" + std::string(kPotions[i]->key) +
                                                 (mana ? "，回复魔法值" : "，回复生命值") +
                                                 "\n已满时喝下不会多回复");
  }
  for (std::size_t i = 0; i < kSkillCount; ++i)
    if (engine::Tooltip* t = tip(kSkillTable[i].button, kSkillTable[i].key))
      cues.skill_tips.push_back(
          {engine::ref_of(*t), &scene.records().get<ActiveSkill_SO>(kSkillTable[i].key),
           kSkillTable[i].key, static_cast<engine::KeyAction>(kSkillTable[i].bar_place)});
  for (const char* page : scene_names::kNpcPanels)
    tip(scene_names::close_button(page), "关闭面板（Esc）");
  tip(scene_names::close_button(scene_names::kBlacksmithPanel), "关闭面板（Esc）");

  // The NPC panels' entries: what each does, and what it costs where the price is not already
  // in the entry's own text.
  for (std::size_t i = 0; i < std::size(kPotions); ++i) {
    const PotionRow& row = *kPotions[i];
    const bool mana = row.pool.current == &人物属性::p_current_mp;
    tip(scene_names::kBuyPotionButtons[i],
        engine::format("买一颗{0}：{1} 金币\n最多携带 {2} 颗，在下方的药水栏喝下，回复{3}", row.key,
                       row.price, kPotionCarryLimit, mana ? "魔法值" : "生命值"));
  }
  tip(scene_names::kCrystalUpgradeButton, "升级主水晶：提高主水晶的生命上限\n所需金币见上方");
  tip(scene_names::kHurryButton, "加速进攻：下一波怪物 5 秒后来袭\n第一波之后才能使用，不花金币");
  tip(scene_names::kDefenceButton,
      engine::format("防御阵：阻挡怪物进攻 {0} 秒\n花费 {1} 金币；怪物进攻时无法构建",
                     MonsterMangaer::kDefenceSeconds, MonsterMangaer::kDefencePrice));
  tip(scene_names::kEndlessFastButton, "无尽模式加速：每 5 秒来袭一波怪物");
  tip(scene_names::kEndlessSlowButton, "关闭加速：怪物恢复原来的来袭间隔");
  tip(scene_names::kForestButton, "传送到星夜森林：打怪获得星石与金币");
  for (const world::Zone& z : world::kZones)
    if (z.kind == world::ZoneKind::lair && z.entry.button)
      tip(z.entry.button, engine::format("传送到{0}：挑战其首领\n右侧是建议的英雄等级", z.key));
  for (const char* room : scene_names::kTrainingRoomButtons)
    if (GameObject* b = scene.find(room)) {
      std::string name(room);
      const std::string prefix = "传送至", suffix = "按钮";
      if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
      if (name.size() > suffix.size()) name.resize(name.size() - suffix.size());
      tip(b->name, "传送到" + name + "练功房：在这里打怪练功");
    }
  tip(scene_names::kTrainingHomeButton, "回城：离开练功房，回到主水晶旁");
  tip(scene_names::kLearnTalentButton, "占星：学习选中的天赋\n所需星石见上方");
  // The blacksmith's tabs, forges, ascensions and smelting, and the skill master's upgrades (the
  // exchanges' tooltips are made with their buttons).
  tip(scene_names::kTalentPageTabs[0], "切换到自身天赋页");
  tip(scene_names::kTalentPageTabs[1], "切换到盟友天赋页");
  for (const TalentRow* row : kTalentTree)
    tip(std::string("天赋_") + row->key,
        engine::format("{0}：点一下查看说明和所需星石\n再按占星学习", row->name));
  const char* const tab_tips[] = {"锻造：用魔矿石、传说星石和金币锻造神器",
                                  "升阶：用魔矿石、星之痕、觉醒点数和金币提升已锻造的神器",
                                  "熔炼：把星石熔成星之痕，星之痕用于神器升阶"};
  for (std::size_t k = 0; k < scene_names::kBlacksmithTabButtons.size(); ++k)
    tip(scene_names::kBlacksmithTabButtons[k], tab_tips[k]);
  for (std::size_t k = 0; k < std::size(kArtifacts); ++k) {
    tip(scene_names::kForgeButtons[k],
        engine::format("锻造{0}：获得神器和它的被动\n之后可在升阶页升阶", kArtifacts[k].name));
    tip(scene_names::kAscendButtons[k],
        engine::format("升阶{0}：提升神器属性和被动伤害\n所需材料见面板", kArtifacts[k].name));
  }
  for (std::size_t k = 0; k < kSmeltedStones.size(); ++k)
    tip(scene_names::kSmeltButtons[k],
        engine::format("熔炼一颗{0}：获得 {1} 个星之痕\n星之痕用于神器升阶", kSmeltedStones[k]->key,
                       kSmeltedStones[k]->star_marks));
  for (const SkillRow& row : kSkillTable)
    if (row.has_upgrade())
      tip(row.upgrade_button, engine::format("升级{0}：提升技能等级\n价格见按钮左边", row.key));

  if (const auto* game = scene.find_component<游戏管理器>()) {
    cues.rebirth_countdown = game->rebirth_text;
    if (const engine::Text* countdown = game->rebirth_text.try_get()) {
      const GameObject& o = countdown->game_object();
      const Vec2 at = o.get_component<engine::UiRect>()->anchored_position();
      cues.death_banner =
          label(scene, "阵亡横幅", town.canvas(scene), {0.5f, 0.5f}, {at.x, at.y + 70}, {600, 56},
                "英雄阵亡 · 复活倒计时", 34, Color{1, 0.45f, 0.4f, 1})
              ->game_object()
              .ref();
      cues.death_banner->set_active(false);
    }
  }
}

}  // namespace

void build_readouts(engine::Scene& scene, Town& town) {
  ObjectRef canvas = town.canvas(scene);
  ThingsManager& things = *town.managers->get_component<ThingsManager>();
  currency_row(scene, canvas, things.cion_text->game_object().ref(), -30, "金币", "coin", kGold,
               false);
  currency_row(scene, canvas, things.试炼之魂_文本->game_object().ref(), -68, "试炼之魂", "soul",
               kSoul, true);
  engine::Ref<engine::Text> points =
      label(scene, "技能点数", canvas, {0.0f, 1.0f}, {}, {180, 36}, "", 26);
  town.managers->add_component<SkillPointLabel>().label = points;
  currency_row(scene, canvas, points->game_object().ref(), -106, "技能点", "point_skill",
               kSkillPoint, false);
  auto& readouts = town.managers->add_component<HudReadouts>();
  // The kills toward the next blessing (":" and the count), when the town has the blessings:
  // shown while the blessing line is learned, the only time they count.
  if (const auto* blessings = scene.find_component<勇气与信念管理器>())
    if (const engine::Text* kills = blessings->杀敌数显示.try_get())
      readouts.blessing_row = currency_row(scene, canvas, kills->game_object().ref(), -144,
                                           "祝福杀敌", "kills", kKills, true);

  // The crystal's bar with its numbers, and the alarm when it is hit out of the player's sight.
  if (GameObject* bar = scene.find("主水晶血条")) {
    readouts.crystal_caption = label(scene, "主水晶血条标题", bar->ref(), {0.0f, 0.5f}, {}, {},
                                     "主水晶", 22, kWhite, TextAlign::middle_left);
    auto& r = *readouts.crystal_caption->game_object().get_component<engine::UiRect>();
    r.stretch_full();
    r.set_anchored_position({5, 0});
    r.size_delta = {-10, 0};
  }
  if (GameObject* c = town.crystal.try_get())
    readouts.crystal = engine::ref_of(*c->get_component<Crystal>());
  readouts.hero = town.hero;
  ObjectRef flash = widget(scene, "水晶警报", canvas, {0.5f, 0.5f}, {}, {});
  flash->get_component<engine::UiRect>()->stretch_full();
  flash->get_component<engine::UiRect>()->set_layer(engine::UiLayer::toasts);
  auto& group = flash->add_component<engine::CanvasGroup>();
  group.blocks_raycasts = false;
  group.interactable = false;
  group.alpha = 0;
  const Color alarm_red{0.95f, 0.15f, 0.1f, 0.8f};
  struct Edge {
    Vec2 min, max, size, pivot;
  };
  for (const Edge& e :
       {Edge{{0, 0}, {1, 0}, {0, 28}, {0.5f, 0}}, Edge{{0, 1}, {1, 1}, {0, 28}, {0.5f, 1}},
        Edge{{0, 0}, {0, 1}, {28, 0}, {0, 0.5f}}, Edge{{1, 0}, {1, 1}, {28, 0}, {1, 0.5f}}}) {
    ObjectRef edge = scene.create("警报边框", {}, flash);
    auto& r = edge->add_component<engine::UiRect>();
    r.anchor_min = e.min;
    r.anchor_max = e.max;
    r.size_delta = e.size;
    r.pivot = e.pivot;
    auto& image = edge->add_component<engine::Image>();
    image.color = alarm_red;
    image.raycast_target = false;
  }
  flash->set_active(false);
  readouts.flash = engine::ref_of(group);
  auto& alarm = town.managers->add_component<engine::SoundSource>();
  alarm.clip = "crystal_attacked";
  alarm.length = 0.6f;
  readouts.alarm = engine::ref_of(alarm);
  build_boss_bar(scene, town);
  build_bag(scene, town);
  build_cues(scene, town);
}

void add_hotkeys(engine::Scene& scene, engine::Presentation& shown) {
  // The tooltips' words, hidden or not, for the fonts to cover.
  shown.texts.emplace_back(
      "（按键 ）\n魔法 ，生命 ，冷却  秒0123456789.ABCDEFGHIJKLMNOPQRSTUVWXYZ：请按键…");
  auto tips = [&](auto& self, GameObject& o) -> void {
    if (const auto* t = o.get_component<engine::Tooltip>()) shown.texts.push_back(t->text);
    for (const ObjectRef& child : o.children())
      if (GameObject* c = child.try_get()) self(self, *c);
  };
  if (engine::Canvas* c = shown.canvas.try_get()) tips(tips, c->game_object());
  auto bind = [&](const char* button, engine::KeyAction action) {
    GameObject* b = scene.find(button);
    if (!b || !b->get_component<engine::Button>()) return;
    shown.hotkeys.push_back({action, engine::ref_of(*b->get_component<engine::Button>())});
    // Kept on the player's key by the settings page (GameSettings::key_labels).
    const char key = shown.settings.key(action);
    label(scene, scene_names::kShortcutCaption, b->ref(), {0.0f, 1.0f}, {16, -16}, {32, 30},
          std::string_view(&key, 1), 20, kGold);
  };
  for (std::size_t i = 0; i < kSkillCount; ++i)
    bind(kSkillTable[i].button, static_cast<engine::KeyAction>(kSkillTable[i].bar_place));
  // The first crystal of each pool: the small red and the small blue one, on the HUD from the
  // start.
  bool red = false, blue = false;
  for (std::size_t i = 0; i < std::size(kPotions); ++i) {
    const bool mana = kPotions[i]->pool.current == &人物属性::p_current_mp;
    bool& done = mana ? blue : red;
    if (done) continue;
    done = true;
    bind(scene_names::kDrinkPotionButtons[i],
         mana ? engine::KeyAction::mana_potion : engine::KeyAction::health_potion);
  }
}

// Where the HUD lies on a screen taller than wide (a phone held upright, some 480 canvas units
// across): the crystal's bar across the top; the currencies, the status bars and the wave labels
// down the left; the four corner buttons in a column on the right; at the bottom the potions in
// two rows of three on the right (the stick keeps the left, over the clone button), the skills
// above them across the screen. The canvas moves every widget named here when the window's shape
// changes.
void arrange_tall_hud(engine::Scene& scene) {
  auto place = [&scene](const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                        Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* o = scene.find(name);
    if (o && o->get_component<engine::UiRect>())
      place_tall(o->ref(), anchor, position, size, pivot);
  };
  if (GameObject* o = scene.find("主水晶血条"))
    o->get_component<engine::UiRect>()->tall =
        engine::UiPlacement{{0, 1}, {1, 1}, {0, 0.5f}, {10, -22}, {-20, 30}};

  const Vec2 top_left{0, 1}, top_right{1, 1}, bottom{0.5f, 0}, bottom_right{1, 0};
  place("人物状态", top_left, {165, -275}, {320, 130});
  place("波数", top_left, {160, -365}, {300, 40});
  place("倒计时", top_left, {160, -400}, {300, 36});
  place("魔法之魂倒计时", top_right, {-90, -400}, {170, 32});
  place("绝对防御冷却", top_right, {-90, -432}, {170, 32});
  place("首领血条", {0.5f, 1}, {15, -475}, {400, 44});
  place("首领血量条", {0.5f, 0.5f}, {}, {400, 30});
  place("神器被动栏", {0.5f, 1}, {0, -560}, {360, 110});
  const char* column[] = {scene_names::kSkillMasterShortcut, scene_names::kHeroDetailsButton,
                          scene_names::kPauseButton, scene_names::kHomeButton};
  // A fingertip's reach (8 CSS px) and more between them: a touch just under one takes that one.
  for (int i = 0; i < 4; ++i)
    place(column[i], top_right, {-85, -80 - 86.0f * static_cast<float>(i)}, {150, 66});

  place("药水栏", bottom_right, {-5, 5}, {306, 206}, {1, 0});
  for (std::size_t i = 0; i < std::size(scene_names::kDrinkPotionButtons); ++i) {
    const float column_at = static_cast<float>(i % 3), row_at = static_cast<float>(i / 3);
    place(scene_names::kDrinkPotionButtons[i], {0, 0}, {2 + 102 * column_at, 105 - 103 * row_at},
          {100, 100}, {0, 0});
  }
  place(scene_names::kSkillBar, bottom, {0, 282}, {470, 100});
  for (const SkillRow& row : kSkillTable)
    place(
        row.button, {0.5f, 0.5f},
        {92.0f * (static_cast<float>(row.bar_place) - static_cast<float>(kSkillCount - 1) / 2), 0},
        {86, 86});
  place(scene_names::kSummonCloneButton, {0, 0}, {85, 108}, {150, 110});
}

}  // namespace ck::town
