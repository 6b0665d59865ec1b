// Blessings: whenever a blessing panel is open it picks the offer it likes best.
#include <algorithm>
#include <iterator>

#include "allies/blessings.hpp"
#include "engine/ui.hpp"
#include "headless/errands/errand_table.hpp"

namespace ck::autoplay {

namespace {

// The blessings it prefers, best first: the experience, whose levels raise his attack and its
// speed together and count more than any one bonus; then the attack speed and the critical
// damage, the mana the clones are made of, the attack, and the rest.
constexpr 祝福类型 kBlessingOrder[] = {祝福类型::经验值, 祝福类型::攻速值, 祝福类型::爆伤值,
                                       祝福类型::魔法值, 祝福类型::攻击值, 祝福类型::生命值,
                                       祝福类型::金币值};

// The best offer on the first panel that is open.
void each_frame(Pilot& p) {
  祝福选择* best = nullptr;
  std::size_t best_rank = std::size(kBlessingOrder);
  p.scene().each<祝福选择>([&](祝福选择& offer) {
    if (best && offer.祝福选择面板 != best->祝福选择面板) return;
    const auto rank = static_cast<std::size_t>(
        std::find(std::begin(kBlessingOrder), std::end(kBlessingOrder), offer.a) -
        std::begin(kBlessingOrder));
    if (rank < best_rank) {
      best = &offer;
      best_rank = rank;
    }
  });
  if (!best) return;
  auto* b = best->get_component<engine::Button>();
  if (b && b->click()) ++p.tally.blessings_picked;
}

}  // namespace

constinit const ErrandHooks kBlessingErrand{.each_frame = each_frame};

}  // namespace ck::autoplay
