// The tier of the Evil Eye talent, which raises the damage of the thunderstorm, the meteor and the
// shockwave. Its two flags are never set together; tier II is tested first all the same.
#pragma once

#include "common/talent_link.hpp"

namespace ck {

enum class EvilEyeTier { none, I, II };

inline EvilEyeTier evil_eye_tier() {
  if (talent_flag(TalentFlag::魔眼II)) return EvilEyeTier::II;
  if (talent_flag(TalentFlag::魔眼I)) return EvilEyeTier::I;
  return EvilEyeTier::none;
}

// The skill's damage factor for the tier: 1 without the talent.
inline float evil_eye_factor(float tier_i, float tier_ii) {
  switch (evil_eye_tier()) {
    case EvilEyeTier::II:
      return tier_ii;
    case EvilEyeTier::I:
      return tier_i;
    case EvilEyeTier::none:
      break;
  }
  return 1.0f;
}

}  // namespace ck
