#include "scene/default_scene.hpp"

#include <iterator>
#include <string>

#include "defence/wave_director.hpp"
#include "engine/camera.hpp"
#include "engine/navigation.hpp"
#include "engine/presentation.hpp"
#include "engine/ui.hpp"
#include "scene/town_parts.hpp"
#include "scene/ui_builders.hpp"
#include "scene/world_map.hpp"

namespace ck {

namespace {

// What the front end needs to show the town: the camera kept over the hero, the canvas, the
// pages that only their own buttons close, and the texts that come later (toasts, boss names).
void present(engine::Scene& scene, town::Town& town) {
  engine::GameObject* camera = scene.find(scene_names::kCamera);
  auto& shown = camera->add_component<engine::Presentation>();
  shown.camera = engine::ref_of(*camera->get_component<engine::Camera>());
  shown.follow = town.hero;
  shown.canvas = engine::ref_of(*town.canvas(scene)->get_component<engine::Canvas>());
  for (const char* page :
       {scene_names::kStartPanel, scene_names::kGameOverPanel, scene_names::kVictoryPanel})
    shown.pinned_panels.push_back(scene.find(page)->ref());
  shown.texts = {"开始游戏",   "下一页",       "重新开始",       "退出游戏",     "游戏结束",
                 "游戏胜利！", "开启无尽模式", "主水晶被摧毁了", "升级",         "金币",
                 "生命",       "魔法",         "经验",           "等级",         "波数",
                 "购买",       "初级红水晶",   "中级红水晶",     "高级红水晶",   "初级蓝水晶",
                 "中级蓝水晶", "高级蓝水晶",   "加速进攻",       "防御阵",       "记忆碎片",
                 "火焰吐息！", "伟大的龙族！", "可恶的人类！",   "颤抖吧！人类", "半月斩"};
  for (const char* boss : kBossNames) shown.texts.emplace_back(boss);
  for (const char* text : town::later_skill_texts()) shown.texts.emplace_back(text);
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

engine::ObjectRef Town::skill_master_panel(engine::Scene& scene) {
  if (!skill_master_panel_.alive()) {
    skill_master_panel_ = panel(scene, scene_names::kSkillMasterPanel, canvas(scene), {0.5f, 0.5f},
                                {0, -70}, {1100, 580}, false);
    label(scene, std::string(scene_names::kSkillMasterPanel) + "标题", skill_master_panel_,
          {0.5f, 1.0f}, {0, -40}, {600, 60}, "技能大师", 36, kGold);
  }
  return skill_master_panel_;
}

void build_town(engine::Scene& scene, std::span<const TownPiece> pieces) {
  // By TownPiece's value.
  using Builder = void (*)(engine::Scene&, Town&);
  constexpr Builder kBuilders[] = {build_ground, build_crystal, build_towers,    build_hero,
                                   build_bosses, build_camera,  build_interface, build_npcs,
                                   build_hud,    build_skills};
  static_assert(std::size(kBuilders) == kTownPieces.size());
  Town town;
  for (TownPiece piece : pieces) kBuilders[static_cast<std::size_t>(piece)](scene, town);
  for (const auto& link : town.links) link();
  // The zones beyond the town, then the navigation of the whole map; the teleport registry
  // takes the zones' arrival points once they exist.
  world::build_world_map(scene);
  town::connect_teleport_points(scene);
  present(scene, town);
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
      problems += std::string("scene: teleport point ") + z.arrival + " of " + z.name +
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
