// The hints that tell a new player what to do next: the level a lair's boss or a training room
// asks for, shown beside its button, and the start pages' word on the NPCs. The levels are
// estimates from the hero's levelling (his attack and attack speed at a level, without talents,
// items or skills): a lair from the level whose arrows alone beat its boss in kLairHintSeconds.
#pragma once

#include <array>

namespace ck::guidance {

inline constexpr float kLairHintSeconds = 60;

// The damage per second of a hero's arrows at `level` from his levelling alone: an attack of 20
// plus each level gained, an attack interval of 1.5 s shortened by 3 % per level up to 50 and 2 %
// beyond.
constexpr float arrow_dps_at(int level) {
  float atk = 20, speed = 0;
  for (int n = 2; n <= level; ++n) {
    atk += static_cast<float>(n);
    speed += n <= 50 ? 3.0f : 2.0f;
  }
  return atk / (1.5f / (1 + speed / 100));
}

// The first level whose arrows beat `hp` in kLairHintSeconds (at most 999).
constexpr int recommended_level(float hp) {
  int level = 1;
  while (level < 999 && arrow_dps_at(level) * kLairHintSeconds < hp) ++level;
  return level;
}

// The rooms' levels by size (small, medium, large): the monsters of each take a few arrows there.
inline constexpr std::array<const char*, 3> kRoomHints = {"推荐等级：1~8级", "推荐等级：8~20级",
                                                          "推荐等级：20级以上"};
inline constexpr const char* kLairHint = "推荐{0}级+";
inline constexpr const char* kNpcHint =
    "走到城镇里的NPC身边，就会打开他的面板：\n占星师学天赋，技能大师升级技能，练功房去修炼。";

}  // namespace ck::guidance
