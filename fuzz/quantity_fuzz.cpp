// Feeds random text to the quantity boxes of the item exchange and the sealed chest. A purchase
// may change the wallet only for a whole number above 0 that is affordable, and no currency may
// ever go negative. The first byte picks the prices, the fragments and the coins held.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/messages.hpp"
#include "defence/save_load_manager.hpp"
#include "economy/exchanges.hpp"
#include "economy/things_manager.hpp"
#include "economy/typed_quantity.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ck;
  if (size == 0) return 0;
  const std::uint8_t knobs = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  engine::Scene scene;
  auto& things = scene.create("ThingsManager")->add_component<ThingsManager>();
  auto& save = scene.create("SaveLoadManager")->add_component<SaveLoadManager>();
  engine::GameObject& shop = *scene.create("兑换物品");
  auto& box = shop.add_component<engine::InputField>();
  auto& offer = shop.add_component<兑换物品>();
  Item_SO stones;
  offer.数量框 = engine::ref_of(box);
  offer.星石种类 = &stones;
  engine::GameObject& chest_o = *scene.create("封印宝箱");
  auto& chest_box = chest_o.add_component<engine::InputField>();
  auto& chest = chest_o.add_component<封印宝箱>();
  chest.输入框 = engine::ref_of(chest_box);
  Item_SO legendary, epic, mythic;
  chest.传说星石 = &legendary;
  chest.史诗星石 = &epic;
  chest.神话星石 = &mythic;

  offer.price = (knobs & 0x7) == 0 ? 2'147'483'647 : (knobs & 0x7);
  save.current_memory = (knobs & 0x8) ? 2'147'483'647 : 40;
  chest.箱子价格 = (knobs & 0x10) ? 0.5f : 1500;
  things.coin = (knobs & 0x20) ? 3e38f : 6000;
  stones.itemCount = (knobs & 0x40) ? 2'147'483'000 : 0;

  // The boxes hold the text as typed: set without the field's own filtering.
  box.set_text_without_notify(text);
  chest_box.set_text_without_notify(text);
  const std::optional<std::int32_t> n = read_whole_number(box.text());

  const std::int32_t memory = save.current_memory;
  const std::int32_t held = stones.itemCount;
  if (knobs & 0x80) {
    offer.兑换史诗星石();
    const bool valid = n && *n > 0 && std::int64_t{*n} * offer.price <= memory;
    check(valid ? save.current_memory == memory - std::int64_t{*n} * offer.price
                : save.current_memory == memory && stones.itemCount == held);
    if (valid) check(stones.itemCount >= held);
    check(save.current_memory >= 0 && stones.itemCount >= 0);
  } else {
    const float coins = things.coin;
    const std::optional<std::int32_t> chests = read_whole_number(chest_box.text());
    // Few chests only: each opened chest is a toast, and a fuzz run need not open millions.
    if (chests && *chests > 4096) return 0;
    chest.购买封印宝箱();
    const bool valid =
        chests && *chests > 0 && static_cast<double>(coins) >= double{chest.箱子价格} * *chests;
    if (!valid) check(things.coin == coins && legendary.itemCount == 0 && epic.itemCount == 0);
    check(things.coin >= 0 && legendary.itemCount >= 0 && epic.itemCount >= 0 &&
          mythic.itemCount >= 0);
  }
  return 0;
}
