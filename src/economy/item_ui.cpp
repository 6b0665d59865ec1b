/*
 * Polls an item record's count and the wallet's coins each frame, so code that changes them need
 * not notify a label; a missing source leaves the old text.
 */
#include "economy/item_ui.hpp"

#include "economy/things_manager.hpp"
#include "engine/numbers.hpp"

namespace ck {

void Item_UI::update(float /*dt*/) {
  item_mum();
}

void Item_UI::item_mum() {
  if (!item) return;
  if (engine::Text* label = num.try_get())
    label->set_text(engine::format_fixed("{0}", item->itemCount));
}

void Coin_Ui::update(float /*dt*/) {
  if (!ThingsManager::instance) return;
  if (engine::Text* label = coin.try_get())
    label->set_text(engine::format_fixed("{0}", ThingsManager::instance->coin));
}

}  // namespace ck
