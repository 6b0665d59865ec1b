#include "ui/player_ui_info.hpp"

#include "defence/wave_director.hpp"
#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"

namespace ck {

namespace {

void set_bar(const engine::Ref<engine::Slider>& bar, float value) {
  if (engine::Slider* s = bar.try_get()) s->set_value(value);
}
void set_label(const engine::Ref<engine::Text>& label, std::string_view text) {
  if (engine::Text* t = label.try_get()) t->set_text(text);
}

}  // namespace

void Player_Ui_Info::update(float /*dt*/) {
  if (const 人物属性* hero = 人物属性::instance) {
    // In his own points, so that the front end can tell what he lost or gained.
    if (engine::Slider* hp = s_hp.try_get()) {
      hp->max_value = hero->p_maxhp;
      hp->set_value(hero->p_current_hp);
    }
    set_label(t_hp, hp_text_("{0}/{1}", hero->p_current_hp, hero->p_maxhp));
    set_bar(s_mp, hero->p_current_mp / hero->p_maxmp);
    set_label(t_mp, mp_text_("{0}/{1}", hero->p_current_mp, hero->p_maxmp));
    // The experience needed for the next level equals the level.
    set_bar(s_exp, hero->p_exp / hero->p_lv);
    set_label(t_lv, lv_text_("LV.{0}", hero->p_lv));
  }
  if (const MonsterMangaer* director = MonsterMangaer::instance) {
    set_label(t_batch, batch_text_("第{0}波", director->batchs));
    set_label(倒计时, countdown_text_("{0}S后来袭", director->interval_time - director->time));
  }
}

void Player_Ui_Info::open_player_ui() {
  if (engine::GameObject* panel = 人物详情面板.try_get()) panel->set_active(true);
}

}  // namespace ck
