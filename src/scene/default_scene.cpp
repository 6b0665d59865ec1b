#include "scene/default_scene.hpp"

#include "engine/animation.hpp"
#include "engine/sprite.hpp"
#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"
#include "hero/messages.hpp"

namespace ck {

using engine::GameObject;
using engine::ObjectRef;
using engine::Template;
using engine::Vec2;
using engine::Vec3;

namespace {

// ---- authored values ---------------------------------------------------------------------------

// Toasts stand in the upper middle of the screen, one line each, in canvas units (1920 x 1080).
constexpr Vec3 kToastPosition{0.0f, 260.0f, 0.0f};
constexpr Vec2 kToastSize{900.0f, 64.0f};
constexpr int kToastFontSize = 36;
constexpr int kAnnouncementFontSize = 48;
// A toast's life runs from this start value to 2.5 s; the negative part is shown unfaded.
constexpr float kToastStartTime = -0.5f;
constexpr float kAnnouncementStartTime = -1.0f;
// The floating damage number stays this long over the monster.
constexpr float kDamageNumberSeconds = 0.8f;
// The level-up effect plays for this long, then removes itself.
constexpr float kLevelUpEffectSeconds = 1.0f;

void build_toast(GameObject& root, int font_size, engine::Color color, float start_time) {
  auto& rect = root.add_component<engine::UiRect>();
  rect.size_delta = kToastSize;
  auto& group = root.add_component<engine::CanvasGroup>();
  group.interactable = false;
  group.blocks_raycasts = false;
  auto& label = root.add_component<engine::Text>();
  label.alignment = engine::TextAlign::middle_center;
  label.set_font_size(font_size);
  label.set_color(color);
  auto& toast = root.add_component<Text_Prefab>();
  toast.text = engine::ref_of(label);
  toast.canvasgroup = engine::ref_of(group);
  toast.time = start_time;
}

DefaultTemplates make_templates() {
  DefaultTemplates t;
  t.toast = Template{"mes_prefab",
                     [](GameObject& root) {
                       build_toast(root, kToastFontSize, {1, 1, 1, 1}, kToastStartTime);
                     },
                     kToastPosition, true};
  t.announcement = Template{
      "mes_skill_prefab",
      [](GameObject& root) {
        build_toast(root, kAnnouncementFontSize, {1.0f, 0.85f, 0.3f, 1}, kAnnouncementStartTime);
      },
      kToastPosition, true};
  t.damage_number = Template{"Damage_Font",
                             [](GameObject& root) {
                               auto& text = root.add_component<engine::WorldText>();
                               text.font_size = 0.6f;
                               text.sorting_order = 100;
                               root.add_component<Damage_Font>().des_time = kDamageNumberSeconds;
                             },
                             {},
                             true};
  t.level_up_effect = Template{
      "升级特效",
      [](GameObject& root) {
        auto& sprite = root.add_component<engine::SpriteRenderer>();
        sprite.sprite = "effect_level_up";
        sprite.sorting_order = 50;
        auto& effect = root.add_component<升级特效>();
        auto& animator = root.add_component<engine::Animator>();
        animator.add_clip(engine::AnimationClip{
            "升级", kLevelUpEffectSeconds, false, {{kLevelUpEffectSeconds, "damage_Self"}}, ""});
        animator.bind_method("damage_Self", effect, &升级特效::damage_Self);
        animator.play("升级");
      },
      {},
      true};
  t.monster_death_effect = Template{"particle_mondie",
                                    [](GameObject& root) {
                                      auto& sprite = root.add_component<engine::SpriteRenderer>();
                                      sprite.sprite = "effect_monster_death";
                                      sprite.sorting_order = 40;
                                      root.add_component<particle_mondie>();
                                    },
                                    {},
                                    true};
  return t;
}

void build_hero(engine::Scene& scene) {
  ObjectRef hero = scene.create(scene_names::kHero, {0.0f, -3.0f, 0.0f});
  hero->tag = "Player";
  auto& sprite = hero->add_component<engine::SpriteRenderer>();
  sprite.sprite = "hero";
  sprite.sorting_order = 10;
  hero->add_component<人物属性>();
}

void build_interface(engine::Scene& scene) {
  const DefaultTemplates& t = default_templates();
  ObjectRef canvas = scene.create(scene_names::kCanvas);
  canvas->add_component<engine::Canvas>();
  canvas->add_component<engine::UiRect>().stretch_full();

  ObjectRef area = scene.create(scene_names::kToastArea, {}, canvas);
  area->add_component<engine::UiRect>().stretch_full();

  ObjectRef manager = scene.create(scene_names::kMessageManager, {}, canvas);
  auto& mes = manager->add_component<MesManager>();
  mes.mes_parent = area;
  mes.mes_prefab = &t.toast;
  mes.mes_skill_prefab = &t.announcement;
}

}  // namespace

const DefaultTemplates& default_templates() {
  static const DefaultTemplates templates = make_templates();
  return templates;
}

void build_default_scene(engine::Scene& scene) {
  build_interface(scene);
  build_hero(scene);
}

}  // namespace ck
