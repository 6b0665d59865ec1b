// What the skills' effects share: the monster a contact is with, the sound an effect plays at
// its start, and the animation whose end removes it.
#pragma once

#include "engine/animation.hpp"
#include "engine/audio.hpp"
#include "engine/scene.hpp"

namespace ck {

class 怪物属性;

// The attributes of `other` when it is a monster (tagged "Enemy"), otherwise none.
怪物属性* struck_monster(engine::ObjectRef other);

inline constexpr float kSkillSoundSeconds = 1.0f;

// A sound source on the effect's object playing `clip`; none without a clip.
engine::Ref<engine::SoundSource> add_skill_sound(engine::GameObject& root, const char* clip);

// An animation that plays once and calls the effect's damage_Self at its end.
template <class Effect>
void end_by_animation(engine::GameObject& root, Effect& effect, const char* state, float seconds) {
  auto& animator = root.add_component<engine::Animator>();
  animator.add_clip(engine::AnimationClip{state, seconds, false, {{seconds, "damage_Self"}}, ""});
  animator.bind_method("damage_Self", effect, &Effect::damage_Self);
  animator.play(state);
}

}  // namespace ck
