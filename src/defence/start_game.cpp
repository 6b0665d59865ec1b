#include "defence/start_game.hpp"

#include "defence/wave_director.hpp"
#include "economy/things_manager.hpp"
#include "hero/hero_attributes.hpp"

namespace ck {

using engine::GameObject;

namespace {
bool shown(const engine::ObjectRef& page) {
  GameObject* o = page.try_get();
  return o && o->active_self();
}
void show(const engine::ObjectRef& page, bool on) {
  if (GameObject* o = page.try_get()) o->set_active(on);
}
void reset_passive(PassiveSkill_SO* record, float damage_percent) {
  if (!record) return;
  record->Lv = 1;
  record->layers = 0;
  record->伤害百分比 = damage_percent;
}
}  // namespace

void StartGame::start() {
  // The run waits on the start panel until the player starts it.
  scene().time_scale = 0;
  show(start_panle, true);
  初始化();
  神器被动初始化();
}

void StartGame::next_panle() {
  // The first shown page decides; after the last page the second one comes again, never the first.
  if (shown(panle_0)) {
    show(panle_1, true);
    show(panle_0, false);
    show(panle_2, false);
    show(panle_3, false);
  } else if (shown(panle_1)) {
    show(panle_2, true);
    show(panle_0, false);
    show(panle_1, false);
    show(panle_3, false);
  } else if (shown(panle_2)) {
    show(panle_3, true);
    show(panle_0, false);
    show(panle_1, false);
    show(panle_2, false);
  } else if (shown(panle_3)) {
    show(panle_1, true);
    show(panle_2, false);
    show(panle_3, false);
  }
}

void StartGame::start_game() {
  scene().time_scale = 1;
  show(start_panle, false);
}

void StartGame::获得物品() {
  if (ThingsManager* things = ThingsManager::instance) {
    things->coin += 30000;
    things->觉醒点数 += 2000;
    things->skill_point += 2000;
  }
  if (人物属性* hero = 人物属性::instance) {
    hero->p_extra_hp = 2000000;
    hero->p_current_hp = 2000000;
    hero->p_exp += 5000;
  }
  if (MonsterMangaer* waves = MonsterMangaer::instance) {
    waves->batchs = 25;
    waves->interval_time = 175;
  }
  for (Item_SO* item : item_list)
    if (item) item->itemCount += 50;
}

void StartGame::初始化() {
  for (Item_SO* item : item_list)
    if (item) item->itemCount = 0;
}

void StartGame::神器被动初始化() {
  // Each passive starts a run at level 1, uncharged, with its first damage factor.
  reset_passive(血气爆炸, kBloodBurstRatio[0]);
  reset_passive(魔力爆发, kManaBurstRatio[0]);
  reset_passive(水晶箭, kCrystalArrowRatio[0]);
}

}  // namespace ck
