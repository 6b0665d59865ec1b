// The damage dealt to monsters, by what dealt it: a tally for the run's summary and the balance
// report. It counts what a hit takes off, not what overflows below zero health; it never changes
// play.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace ck {

enum class DamageSource : int {
  arrows,        // the hero's arrows
  towers,        // the towers' bullets
  thunderstorm,  // the skills, one each
  shockwave,
  purple_meteor,
  void_flame,
  talents,   // the talents' own hits (Weakness Sense)
  passives,  // the artifacts' passive bursts and the crystal arrow
  clones,    // the hero's clones
  other,
};
inline constexpr std::size_t kDamageSourceCount = static_cast<std::size_t>(DamageSource::other) + 1;
inline constexpr std::array<std::string_view, kDamageSourceCount> kDamageSourceNames = {
    "arrows",     "towers",  "thunderstorm", "shockwave", "purple_meteor",
    "void_flame", "talents", "passives",     "clones",    "other"};

struct DamageLedger {
  std::array<double, kDamageSourceCount> dealt{};

  void add(DamageSource source, double amount) {
    dealt[static_cast<std::size_t>(source)] += amount;
  }
  double total() const {
    double t = 0;
    for (double d : dealt) t += d;
    return t;
  }
  void clear() { dealt = {}; }
};

// The process's ledger: one run at a time fills it (the headless runner clears it at the start).
inline DamageLedger damage_ledger;

}  // namespace ck
