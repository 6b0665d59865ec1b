// The training rooms: a hero too weak for the next wave, or too poor for the crystal's next level,
// walks to the training hall while the wave is far and trains in the room that suits his level
// (experience while weak, coins while poor) until the wave is near.
#include <array>
#include <string>

#include "economy/things_manager.hpp"
#include "headless/errands/errand_table.hpp"
#include "hero/hero_attributes.hpp"
#include "scene/world_map.hpp"
#include "world/teleports.hpp"
#include "world/training_grounds.hpp"

namespace ck::autoplay {

namespace {

using engine::GameObject;
using world::ZoneId;

// Training starts only with this much time before the next wave.
constexpr float kTrainFromSeconds = 40;
// The room size for the hero's level: small below the first, medium below the second.
constexpr float kMediumRoomLevel = 8;
constexpr float kLargeRoomLevel = 20;

bool needed(Pilot& p) {
  const 人物属性* hero = 人物属性::instance;
  return hero && ThingsManager::instance && (weak(*hero) || poor(p.scene()));
}

// The room for the hero now: experience while too weak, otherwise coins for the crystal; the
// size by his level.
const world::TrainingRoom& room_for(Pilot& p) {
  const 人物属性& hero = *人物属性::instance;
  const ZoneId smallest = weak(hero) || !ThingsManager::instance || !poor(p.scene())
                              ? ZoneId::experience_small
                              : ZoneId::coins_small;
  const int size = hero.p_lv < kMediumRoomLevel ? 0 : hero.p_lv < kLargeRoomLevel ? 1 : 2;
  return world::zone(static_cast<ZoneId>(static_cast<int>(smallest) + size)).room;
}

// In a room: the skills' upgrades with what is spare, then the fight round the room's centre;
// home once no longer needed or when the wave is near.
bool away(Pilot& p) {
  if (!ExerciseManager::instance || !ExerciseManager::instance->is_room) return false;
  spend_spare(p, false);
  p.tally.training_seconds += p.scene().delta_time();
  if (!needed(p) || seconds_to_wave() <= kHomeBeforeSeconds || any_threat(p)) {
    go_home(p);
    return true;
  }
  const Trans_Manager* points = Trans_Manager::instance;
  GameObject* room = points ? points->single_trans_pos.try_get() : nullptr;
  if (!room) return true;
  fight_near(p, room->position2(), room->position2());
  return true;
}

bool wanted(Pilot& p) {
  const 人物属性& hero = *人物属性::instance;
  return (weak(hero) || poor(p.scene())) && seconds_to_wave() >= kTrainFromSeconds &&
         !any_threat(p) && healthy(hero);
}

// He stands in the room now, far from the hall.
After at_panel(Pilot& p) {
  const world::TrainingRoom& room = room_for(p);
  if (click_button(p.scene(), room.button)) note_first(p.tally.training_rooms, room.key);
  return After::gone;
}

}  // namespace

constinit const ErrandHooks kTrainingErrand{
    .away = away, .wanted = wanted, .npc = scene_names::kTrainingHall, .at_panel = at_panel};

}  // namespace ck::autoplay
