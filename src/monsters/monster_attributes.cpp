#include "monsters/monster_attributes.hpp"

#include <algorithm>

#include "allies/blessings.hpp"
#include "common/messages.hpp"
#include "common/monster_link.hpp"
#include "common/talent_link.hpp"
#include "common/world_link.hpp"
#include "defence/run_record.hpp"
#include "economy/things_manager.hpp"
#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/cerberus.hpp"

namespace ck {

using engine::round_even;

namespace {

// A kill worth this many coins or more is announced.
constexpr float kAnnouncedCoins = 400;
// The health bar floats this many screen pixels above the monster.
constexpr float kBarRaise = 45;
// A hit tints the sprite red for this long.
constexpr double kFlashSeconds = 0.2;

}  // namespace

MonTypeRow mon_type_row(Mon_type type) {
  const int n = mon_type_number(type);
  const float nf = static_cast<float>(n);
  MonTypeRow row;
  row.hp = 100 * nf * nf;
  row.atk = 10 * nf * nf;
  // The last fifteen types strike faster.
  row.atk_speed = n <= 15 ? 2.0f : 1.5f;
  // 0.4 + 0.1 n experience, the nearest single-precision value of the decimal amount.
  row.exp = static_cast<float>((4.0 + n) / 10.0);
  row.coin = 10 * nf;
  return row;
}

void author_numbers(怪物属性& attrs, const MonsterNumbers& n) {
  attrs.mon_hp = attrs.mon_maxhp = n.hp;
  attrs.mon_atk = n.atk;
  attrs.mon_atk_speed = n.atk_speed;
  attrs.drop_exp = n.exp;
  attrs.drop_coin = n.coin;
  attrs.drop_skill = n.skill;
}

void 怪物属性::Set_Mon() {
  const MonTypeRow row = mon_type_row(mon_Type);
  mon_hp = row.hp;
  mon_maxhp = row.hp;
  mon_atk = row.atk;
  mon_atk_speed = row.atk_speed;
  drop_exp = row.exp;
  drop_coin = row.coin;
}

void 怪物属性::增加怪物额外血量() {
  const int n = mon_type_number(mon_Type);
  // m10 to m24 get one and a half times their table health on top, m25 to m30 twice.
  float share = 0;
  if (n >= 25)
    share = 2.0f;
  else if (n >= 10)
    share = 1.5f;
  else
    return;
  mon_hp = mon_hp + round_even(mon_hp * share);
  mon_maxhp = mon_maxhp + round_even(mon_maxhp * share);
}

怪物属性::怪物属性() {
  if (monster_link.is_monster) return;
  monster_link.is_monster = [](const engine::GameObject& o) {
    return o.get_component<怪物属性>() != nullptr;
  };
  monster_link.take_damage = [](engine::GameObject& o, float damage, DamageSource source) {
    if (怪物属性* m = o.get_component<怪物属性>()) m->take_damage(damage, source);
  };
  monster_link.extra_damage = [](engine::GameObject& o, float damage, DamageSource source) {
    if (怪物属性* m = o.get_component<怪物属性>()) m->extra_damage(damage, source);
  };
  monster_link.health = [](const engine::GameObject& o) {
    const 怪物属性* m = o.get_component<怪物属性>();
    return m ? m->mon_hp : 0.0f;
  };
  monster_link.max_health = [](const engine::GameObject& o) {
    const 怪物属性* m = o.get_component<怪物属性>();
    return m ? m->mon_maxhp : 0.0f;
  };
  monster_link.set_numbers = [](engine::GameObject& o, float hp, float atk) {
    if (auto* m = o.get_component_in_children<怪物属性>(true)) {
      m->mon_hp = hp;
      m->mon_maxhp = hp;
      m->mon_atk = atk;
    }
  };
}

void 怪物属性::awake() {
  if (是波数怪物) {
    Set_Mon();
    增加怪物额外血量();
  }
  if (auto* sprite = game_object().get_component_in_children<engine::SpriteRenderer>(true)) {
    sr = engine::ref_of(*sprite);
    current_color = sprite->color;
  }
  if (auto* camera = scene().find_component<engine::Camera>()) cam = engine::ref_of(*camera);
}

namespace {
// What a hit takes off a monster with `hp` left.
double taken(float hp, float damage) {
  return damage > 0 && hp > 0 ? static_cast<double>(damage < hp ? damage : hp) : 0.0;
}
}  // namespace

void 怪物属性::take_damage(float damage, DamageSource source) {
  damage_ledger.add(source, taken(mon_hp, damage));
  mon_hp -= damage;
  if (font_prefab) {
    engine::ObjectRef number = scene().instantiate(*font_prefab, game_object().world_position());
    // The colour follows the hero's last hit, whatever dealt this one.
    const bool critical = 人物属性::instance && 人物属性::instance->is_big;
    // The number's text sits on the template's first child, or on its root.
    if (auto* text = number->get_component_in_children<engine::WorldText>(true)) {
      text->set_color_html(critical ? "#FF690D" : "#FFFFFF");
      text->text = engine::format("{0}", damage);
    }
  }
  flash_color();
}

void 怪物属性::extra_damage(float damage, DamageSource source) {
  damage_ledger.add(source, taken(mon_hp, damage));
  mon_hp -= damage;
}

void 怪物属性::flash_color() {
  engine::SpriteRenderer* sprite = sr.try_get();
  if (!sprite) return;
  sprite->color = engine::Color{1, 0, 0, 1};
  // A hit during a flash tints again and schedules one more restore.
  scene().invoke(*this, "rest_color", kFlashSeconds, [this] { rest_color(); });
}

void 怪物属性::rest_color() {
  if (engine::SpriteRenderer* sprite = sr.try_get()) sprite->color = current_color;
}

void 怪物属性::fixed_update(float /*step*/) {
  if (engine::Slider* bar = 血条.try_get()) bar->set_value(mon_hp / mon_maxhp);
  血条跟随();
  if (mon_hp <= 0) 死亡();
}

void 怪物属性::血条跟随() {
  engine::Slider* bar = 血条.try_get();
  if (!bar) return;
  engine::GameObject& bar_object = bar->game_object();
  // A bar that is not on a canvas is drawn in the world, over its monster: it moves with it.
  // Thousands of monsters each step: the walk up to the canvas is done once per parent.
  if (!bar_placed_ || !(bar_object.parent() == bar_parent_)) {
    bar_parent_ = bar_object.parent();
    auto* on = bar_object.get_component_in_parent<engine::Canvas>();
    bar_canvas_ = on ? engine::ref_of(*on) : engine::Ref<engine::Canvas>{};
    bar_placed_ = true;
  }
  const engine::Canvas* canvas = bar_canvas_.try_get();
  if (!canvas) return;
  if (!cam) {
    // A monster created before the camera finds it later.
    if (auto* camera = scene().find_component<engine::Camera>()) cam = engine::ref_of(*camera);
  }
  engine::Camera* camera = cam.try_get();
  if (!camera) return;
  // Screen pixels have y down: raising the bar lowers its y.
  engine::Vec2 screen = camera->world_to_screen(game_object().position2());
  screen.y -= kBarRaise;
  engine::Vec2 local = screen;
  {
    const engine::Vec2 point = canvas->window_to_canvas(screen);
    // The bar's anchored position is measured from its anchor in its parent's rectangle.
    engine::Rect parent = canvas->rect();
    for (engine::GameObject* o = bar_object.parent().try_get(); o; o = o->parent().try_get()) {
      if (o->get_component<engine::Canvas>()) break;
      if (const auto* r = o->get_component<engine::UiRect>()) {
        parent = r->screen_rect(*canvas);
        break;
      }
    }
    engine::Vec2 anchor = parent.min;
    if (const auto* rect = bar_object.get_component<engine::UiRect>())
      anchor = parent.min + engine::Vec2{rect->anchor_min.x * (parent.max.x - parent.min.x),
                                         rect->anchor_min.y * (parent.max.y - parent.min.y)};
    local = point - anchor;
  }
  bar_object.transform.position = engine::Vec3{local.x, local.y, 0};
}

void 怪物属性::死亡() {
  // Hits that land after the death and before the removal pay nothing more.
  if (已死亡) return;
  已死亡 = true;
  if (RunRecord* record = RunRecord::instance) ++record->kills;
  const engine::Vec3 here = game_object().world_position();
  if (ps) scene().instantiate(*ps, here);

  勇气与信念管理器* blessings = 勇气与信念管理器::instance;
  const bool blessed = blessings && blessings->勇气与信念;
  if (人物属性* hero = 人物属性::instance) {
    hero->p_exp += drop_exp;
    if (blessed) hero->p_exp += drop_exp * blessings->额外经验基数;
  }
  ThingsManager* things = ThingsManager::instance;
  if (things) {
    things->coin += drop_coin;
    if (drop_coin >= kAnnouncedCoins) toast(engine::format("恭喜击败魔物获得金币:{0}", drop_coin));
    if (blessed) things->coin += blessings->额外金币基数;
    things->skill_point += drop_skill;
  }

  // A dying training monster leaves its room's list.
  world_call(&WorldLink::training_monster_died, object_ref());

  // A field monster's or a boss's own handlers: the drops, the forest's count, the lairs.
  world_call(&WorldLink::field_monster_died, game_object());

  // A killed Cerberus splits.
  if (auto* cerberus = get_component<地狱三头犬_球形子弹技能>()) cerberus->boos_skill_2();

  if (talent_flag(TalentFlag::觉醒点) && things) things->觉醒点数 += 1;
  if (blessed) blessings->杀敌数 += 1;
  scene().destroy(object_ref());
}

}  // namespace ck
