// Clones: a clone joins a wave's fight whenever the summon button would summon one; it waits
// otherwise, so that the refusals' toasts do not pile up.
#include "allies/hero_clone.hpp"
#include "defence/wave_director.hpp"
#include "economy/blacksmith.hpp"
#include "headless/errands/errand_table.hpp"
#include "hero/hero_attributes.hpp"
#include "scene/default_scene.hpp"
#include "skills/skill_manager.hpp"

namespace ck::autoplay {

namespace {

constexpr int kBossWaveEvery = 5;

void each_frame(Pilot& p) {
  engine::Scene& scene = p.scene();
  const 玩家分身管理器* clones = 玩家分身管理器::instance;
  const 人物属性* hero = 人物属性::instance;
  const Skill_Manager* skills = Skill_Manager::instance;
  if (!clones || !hero || !skills || !skills->攻击目标.alive()) return;
  if (!shown_object(scene, scene_names::kSummonCloneButton)) return;
  // A clone counts where the crystal is fought for: only in a wave's fight (the zones' monsters
  // fall to the hero's arrows alone). While an artifact waits to be forged, its legendary star
  // stones stay in the bag, except in a boss wave (every fifth), where a clone counts most.
  const MonsterMangaer* waves = MonsterMangaer::instance;
  const bool boss_wave = waves && waves->batchs % kBossWaveEvery == 0;
  const bool forging = p.profile.uses(System::artifacts) && any_unforged(scene) && !boss_wave;
  const std::int32_t kept = forging ? kForgeLegendaryStones : 0;
  if (clones->玩家分身上限 <= static_cast<float>(clones->已召唤分身数量) ||
      hero->p_current_mp < clones->所需魔术值 ||
      held(p, kLegendaryStone) < clones->所需传说星石数量 + kept || !any_threat(p))
    return;
  if (click_button(scene, scene_names::kSummonCloneButton)) ++p.tally.clones_summoned;
}

}  // namespace

constinit const ErrandHooks kCloneErrand{.each_frame = each_frame};

}  // namespace ck::autoplay
