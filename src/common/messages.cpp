#include "common/messages.hpp"

namespace ck {

void toast(std::string_view mes) {
  if (MesManager::instance) MesManager::instance->mes_box(mes);
}

void announce(std::string_view mes) {
  if (MesManager::instance) MesManager::instance->mes_skill(mes);
}

void MesManager::awake() {
  engine::claim_instance(instance, this);
}

void MesManager::on_destroy() {
  engine::release_instance(instance, this);
}

void MesManager::mes_box(std::string_view mes) {
  if (mes_prefab) show(*mes_prefab, mes);
}

void MesManager::mes_skill(std::string_view mes) {
  if (mes_skill_prefab) show(*mes_skill_prefab, mes);
}

void MesManager::show(const engine::Template& tpl, std::string_view mes) {
  // Both styles appear where the ordinary toast template stands, relative to the toast area.
  engine::ObjectRef toast = scene().instantiate(tpl, mes_prefab->position);
  toast->set_parent(mes_parent, /*keep_world_position=*/false);
  if (auto* t = toast->get_component<Text_Prefab>())
    if (engine::Text* label = t->text.try_get()) label->set_text(mes);
}

void Text_Prefab::update(float dt) {
  // A fixed distance per frame, not scaled by the frame's length.
  game_object().transform.position.y -= 0.1f;
  // A start value of -1 gives one second without fading and a life of 3.5 seconds; a start of 0
  // fades at once and lasts 2.5.
  time += dt;
  if (time > 0)
    if (engine::CanvasGroup* group = canvasgroup.try_get()) group->alpha -= 0.001f;
  if (time >= 2.5f) scene().destroy(object_ref());
}

void Damage_Font::start() {
  scene().destroy(object_ref(), des_time);
}

void 升级特效::damage_Self() {
  scene().destroy(object_ref());
}

void particle_mondie::start() {
  scene().destroy(object_ref(), 1.0);
}

}  // namespace ck
