#include "scene/default_scene.hpp"

#include <iterator>
#include <string>
#include <utility>

#include "common/messages.hpp"
#include "common/table_check.hpp"
#include "defence/wave_director.hpp"
#include "economy/potions.hpp"
#include "engine/camera.hpp"
#include "engine/navigation.hpp"
#include "engine/presentation.hpp"
#include "engine/ui.hpp"
#include "scene/content_tables.hpp"
#include "scene/forest_and_lairs.hpp"
#include "scene/talent_tuning.hpp"
#include "scene/town_parts.hpp"
#include "scene/town_tuning.hpp"
#include "scene/ui_builders.hpp"
#include "scene/world_map.hpp"
#include "talents/talent_table.hpp"
#include "ui/player_ui_info.hpp"

namespace ck {

namespace {

// What the front end needs to show the town: the camera kept over the hero, the canvas, the
// pages, and the texts that come later (toasts, boss names).
void present(engine::Scene& scene, town::Town& town) {
  engine::GameObject* camera = scene.find(scene_names::kCamera);
  auto& shown = camera->add_component<engine::Presentation>();
  shown.camera = engine::ref_of(*camera->get_component<engine::Camera>());
  shown.follow = town.hero;
  shown.canvas = engine::ref_of(*town.canvas(scene)->get_component<engine::Canvas>());
  shown.view_size = town::kCameraHalfHeight;
  shown.marked_tag = "Enemy";
  if (const Player_Ui_Info* hud = scene.find_component<Player_Ui_Info>()) shown.health = hud->s_hp;
  // A refusal sounds as one, a purchase or a success as one.
  if (const MesManager* messages = scene.find_component<MesManager>()) {
    shown.toasts = messages->mes_parent;
    for (const char* no :
         {"不足", "无法", "缺少", "上限", "请先", "还未", "暂未", "才能", "最大等级", "完全解放"})
      shown.toast_sounds.emplace_back(no, "refusal");
    for (const char* yes : {"成功", "恭喜"}) shown.toast_sounds.emplace_back(yes, "purchase");
  }
  // The start, game-over and victory pages are left only by their own buttons.
  for (const char* page :
       {scene_names::kStartPanel, scene_names::kGameOverPanel, scene_names::kVictoryPanel})
    town::mark_page(scene.find(page)->ref(), true);
  // Escape closes the hero's details and every NPC's panel by its own close button; walking
  // into the NPC again opens it.
  town::mark_page(scene.find(scene_names::kHeroDetailsPanel)->ref(), false,
                  scene.find(scene_names::kCloseDetailsButton)->ref());
  for (const char* page : scene_names::kNpcPanels)
    town::mark_page(scene.find(page)->ref(), false,
                    scene.find(scene_names::close_button(page))->ref());
  if (engine::GameObject* forge = scene.find(scene_names::kBlacksmithPanel))
    if (engine::GameObject* close = scene.find(scene_names::close_button(forge->name)))
      town::mark_page(forge->ref(), false, close->ref());
  shown.texts = {"开始游戏",     "下一页",         "重新开始", "退出游戏", "游戏结束", "游戏胜利！",
                 "开启无尽模式", "主水晶被摧毁了", "升级",     "金币",     "生命",     "魔法",
                 "经验",         "等级",           "波数",     "购买"};
  for (const PotionRow* row : kPotions) shown.texts.emplace_back(row->key);
  for (const char* text : {"加速进攻", "防御阵", "记忆碎片", "火焰吐息！", "伟大的龙族！",
                           "可恶的人类！", "颤抖吧！人类", "半月斩"})
    shown.texts.emplace_back(text);
  for (std::string& text : content::table_texts()) shown.texts.push_back(std::move(text));
  // The talent panel's descriptions and the learning toasts appear only once a talent is tapped.
  for (const char* text : {"无法重复占星！", "请先激活前置天赋", "缺少星石！", "恭喜！占星成功",
                           "绝对防御", talents::kCommonStone, talents::kRareStone,
                           talents::kEpicStone, talents::kLegendStone, talents::kMythStone})
    shown.texts.emplace_back(text);
  for (const TalentRow* e : kTalentTree) shown.texts.emplace_back(description(*e));
  for (const char* text : town::later_skill_texts()) shown.texts.emplace_back(text);
  for (const char* text : forest::later_texts()) shown.texts.emplace_back(text);
  for (std::string& text : town::later_economy_texts()) shown.texts.push_back(std::move(text));
  // After the list above, which it adds the tooltips' words to.
  town::add_hotkeys(scene, shown);
}

}  // namespace

namespace town {

engine::ObjectRef Town::canvas(engine::Scene& scene) {
  if (!canvas_.alive()) {
    canvas_ = scene.create(scene_names::kCanvas);
    canvas_->add_component<engine::Canvas>();
    canvas_->add_component<engine::UiRect>().stretch_full();
  }
  return canvas_;
}

engine::ObjectRef Town::shared_panel(engine::Scene& scene, SharedPanel which) {
  struct Named {
    const char* name;
    const char* heading;
  };
  static constexpr Named kPanels[] = {{scene_names::kSkillMasterPanel, "技能大师"},
                                      {scene_names::kMerchantPanel, "商人"},
                                      {scene_names::kPaladinPanel, "圣骑士"},
                                      {scene_names::kFlowerSpiritPanel, "花之精灵"},
                                      {scene_names::kBlacksmithPanel, "铁匠铺"}};
  static_assert(std::size(kPanels) == static_cast<std::size_t>(SharedPanel::count));
  const auto k = static_cast<std::size_t>(which);
  engine::ObjectRef& p = shared_panels_[k];
  if (!p.alive()) {
    // Every NPC panel opens in the middle of the screen, below the toasts' band.
    p = panel(scene, kPanels[k].name, canvas(scene), {0.5f, 0.5f}, {0, -70}, {1100, 580}, false);
    // Narrower on a screen taller than wide, clear of the close button on a narrow panel.
    place_tall(label(scene, std::string(kPanels[k].name) + "标题", p, {0.5f, 1.0f}, {0, -40},
                     {600, 60}, kPanels[k].heading, 36, kGold)
                   ->game_object()
                   .ref(),
               {0.5f, 1.0f}, {0, -40}, {220, 60});
  }
  return p;
}

engine::ObjectRef Town::astrologer_panel(engine::Scene& scene) {
  if (!astrologer_panel_.alive()) {
    // Larger than the other NPCs' panels: it holds the whole tree.
    astrologer_panel_ = panel(scene, scene_names::kAstrologerPanel, canvas(scene), {0.5f, 0.5f}, {},
                              {kTalentPanelWidth, kTalentPanelHeight}, false);
    label(scene, std::string(scene_names::kAstrologerPanel) + "标题", astrologer_panel_,
          {0.5f, 1.0f}, {0, -45}, {600, 60}, "占星师", 40, kGold);
  }
  return astrologer_panel_;
}

void build_town(engine::Scene& scene, std::span<const TownPiece> pieces) {
  // A scene built from a bad content table would play another game than the one authored.
  stop_on_table_problems(content::check_tables());
  // By TownPiece's value.
  using Builder = void (*)(engine::Scene&, Town&);
  constexpr Builder kBuilders[] = {build_ground, build_crystal, build_towers,    build_hero,
                                   build_bosses, build_camera,  build_interface, build_npcs,
                                   build_hud,    build_skills,  build_economy,   build_talents};
  static_assert(std::size(kBuilders) == kTownPieces.size());
  Town town;
  for (TownPiece piece : pieces) kBuilders[static_cast<std::size_t>(piece)](scene, town);
  for (const auto& link : town.links) link();
  // The zones beyond the town, then the navigation of the whole map; the teleport registry
  // takes the zones' arrival points once they exist.
  world::build_world_map(scene);
  town::connect_teleport_points(scene);
  // What lives in the forest and the lairs, placed by the zones' points.
  forest::build_forest_and_lairs(scene);
  // What reads every piece's objects, once they all stand; the pause menu last, over the rest.
  build_readouts(scene, town);
  present(scene, town);
  build_pause_menu(scene, town);
  arrange_tall_hud(scene);
}

}  // namespace town

void build_default_scene(engine::Scene& scene) {
  town::build_town(scene, town::kTownPieces);
}

std::string check_default_scene(engine::Scene& scene) {
  std::string problems;
  if (!scene.nav_mesh().ready())
    problems +=
        "navigation mesh: " +
        (scene.nav_mesh().error().empty() ? std::string("not built") : scene.nav_mesh().error()) +
        "\n";
  for (const char* name : {scene_names::kHero, scene_names::kCrystal, scene_names::kCanvas})
    if (!scene.find(name)) problems += std::string("scene: no object named ") + name + "\n";
  // A teleport lands the hero on its point: off walkable ground he would stand in a wall, and
  // the monsters around him could not reach him.
  for (const world::Zone& z : world::kZones) {
    const engine::GameObject* point = scene.find(z.arrival);
    if (!point)
      problems += std::string("scene: no object named ") + z.arrival + "\n";
    else if (scene.nav_mesh().ready() && !scene.nav_mesh().is_walkable(point->position2()))
      problems += std::string("scene: teleport point ") + z.arrival + " of " + z.key +
                  " is not on walkable ground\n";
  }
  problems += town::check_travel();
  if (MonsterMangaer::instance)
    problems += MonsterMangaer::instance->check_scene_data();
  else
    problems += "scene: no wave director (MonsterMangaer)\n";
  return problems;
}

}  // namespace ck
