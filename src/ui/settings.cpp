/*
 * Handles three buttons of the settings page: music, giving up the crystal, and quitting.
 */
#include "ui/settings.hpp"

#include "common/messages.hpp"
#include "defence/crystal.hpp"
#include "defence/wave_director.hpp"

namespace ck {

void 设置::关闭音乐() {
  engine::SoundSource* music = BGM.try_get();
  if (!music) return;
  // Only the source is switched here; GameSettings copies its state into the stored setting on its
  // next update.
  music->set_enabled(!music->enabled());
}

void 设置::自爆水晶() {
  const MonsterMangaer* director = MonsterMangaer::instance;
  if (!director) return;
  if (director->batchs == 1) {
    if (MesManager::instance) MesManager::instance->mes_box("第一波过后，才可使用！");
    return;
  }
  if (director->batchs > 1) {
    // A missing crystal does not keep the hero-details panel from closing.
    if (engine::GameObject* crystal = 水晶.try_get())
      if (Crystal* c = crystal->get_component<Crystal>()) c->current_crystal_hp = -1;
    if (engine::GameObject* panel = 人物详情面板.try_get()) panel->set_active(false);
  }
  // Any other wave number: nothing.
}

void 设置::退出游戏() {
  scene().request_quit();
}

}  // namespace ck
