/*
 * Finds the monster behind a contact and gives an effect its sound; either result can be empty, so
 * callers must test it before they use it.
 */
#include "skills/skill_effect_parts.hpp"

#include "monsters/monster_attributes.hpp"

namespace ck {

怪物属性* struck_monster(engine::ObjectRef other) {
  engine::GameObject* o = other.try_get();
  if (!o || o->tag != "Enemy") return nullptr;
  return o->get_component<怪物属性>();
}

engine::Ref<engine::SoundSource> add_skill_sound(engine::GameObject& root, const char* clip) {
  if (!clip) return {};
  auto& sound = root.add_component<engine::SoundSource>();
  sound.clip = clip;
  sound.length = kSkillSoundSeconds;
  return engine::ref_of(sound);
}

}  // namespace ck
