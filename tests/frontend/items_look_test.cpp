// The items as the panels show them: each its own picture and colour, the same as it has lying
// in the world, and the star stones in one order of rarity on every panel.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "economy/item_table.hpp"
#include "engine/presentation.hpp"
#include "engine/ui.hpp"
#include "frontend/frontend_fixture.hpp"
#include "headless/autopilot.hpp"
#include "scene/default_scene.hpp"

namespace ck::frontend::testing {
namespace {

using engine::GameObject;
using engine::Vec2;

class ItemsLookTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    scene.load(build_default_scene);
    scene.frame(1.0 / 60);
    ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
    scene.frame(1.0 / 60);
  }
  // The centre of widget `name` on the canvas, or none.
  std::optional<Vec2> centre(const std::string& name) {
    GameObject* o = scene.find(name);
    if (!o) return std::nullopt;
    const auto* canvas = engine::presentation_of(scene)->canvas.try_get();
    const engine::Rect r = o->get_component<engine::UiRect>()->screen_rect(*canvas);
    return r.center();
  }
  // Draws the frame, written as a PNG into the folder CK_PANEL_PICTURES names, if set.
  void draw(const char* picture) {
    renderer_->draw(scene);
    if (const char* folder = std::getenv("CK_PANEL_PICTURES"))
      IMG_SavePNG(surface_, (std::string(folder) + "/" + picture + ".png").c_str());
  }
  // The star stones, commonest first.
  static std::vector<const ItemRow*> stones() {
    std::vector<const ItemRow*> out;
    for (const ItemRow& row : kItems)
      if (row.key.ends_with("星石")) out.push_back(&row);
    return out;
  }
  engine::Scene scene{2};
};

// The bag (read row by row), the smelting tab (left to right) and the item exchange (read
// column by column) list the stones from common to mythic, as the drops and the item list do.
TEST_F(ItemsLookTest, TheStarStonesStandInOneOrderOfRarityOnEveryPanel) {
  struct Panel {
    const char* name;
    std::string prefix;
    bool by_rows;  // read row by row; else column by column
  };
  for (const Panel& panel : {Panel{"the bag", "物品_", true}, Panel{"smelting", "熔炼", true},
                             Panel{"the item exchange", "兑换", false}}) {
    std::vector<std::pair<Vec2, std::string>> shown;
    for (const ItemRow* stone : stones()) {
      const std::string key(stone->key);
      if (auto at = centre(panel.prefix + key)) shown.push_back({*at, key});
    }
    ASSERT_GE(shown.size(), 4u) << panel.name;
    auto before = [&](const auto& a, const auto& b) {
      const float ax = a.first.x, ay = -a.first.y, bx = b.first.x, by = -b.first.y;
      if (panel.by_rows) return ay != by ? ay < by : ax < bx;
      return ax != bx ? ax < bx : ay < by;
    };
    std::vector<std::pair<Vec2, std::string>> read = shown;
    std::stable_sort(read.begin(), read.end(), before);
    for (std::size_t i = 0; i < shown.size(); ++i)
      EXPECT_EQ(read[i].second, shown[i].second) << panel.name << " place " << i;
  }
}

// In the bag each item shows its own colour, the one its pickup has in the world, and no two
// items share one.
TEST_F(ItemsLookTest, EachItemInTheBagShowsItsOwnColour) {
  CK_NEED_CJK_FONT(&scene);
  ASSERT_TRUE(click_button(scene, scene_names::kHeroDetailsButton));
  ASSERT_TRUE(click_button(scene, scene_names::kPanelButtons[1]));
  scene.frame(1.0 / 60);
  draw("bag");
  const auto* canvas = engine::presentation_of(scene)->canvas.try_get();
  for (std::size_t i = 0; i < std::size(kItems); ++i)
    for (std::size_t j = i + 1; j < std::size(kItems); ++j) {
      const engine::Color a = kItems[i].tint, b = kItems[j].tint;
      EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.2f)
          << kItems[i].key << " and " << kItems[j].key;
    }
  for (const ItemRow& row : kItems) {
    GameObject* entry = scene.find("物品_" + std::string(row.key));
    ASSERT_NE(entry, nullptr) << row.key;
    GameObject* icon = nullptr;
    for (const engine::ObjectRef& c : entry->children())
      if (c->name == "图标") icon = c.get();
    ASSERT_NE(icon, nullptr) << row.key;
    const engine::Rect r = icon->get_component<engine::UiRect>()->screen_rect(*canvas);
    const Vec2 tl = canvas->canvas_to_window({r.min.x, r.max.y});
    const Vec2 br = canvas->canvas_to_window({r.max.x, r.min.y});
    const int want_r = static_cast<int>(row.tint.r * 255),
              want_g = static_cast<int>(row.tint.g * 255),
              want_b = static_cast<int>(row.tint.b * 255);
    EXPECT_GT(count({static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(br.x - tl.x),
                     static_cast<int>(br.y - tl.y)},
                    [&](Rgb p) {
                      return std::abs(p.r - want_r) < 30 && std::abs(p.g - want_g) < 30 &&
                             std::abs(p.b - want_b) < 30;
                    }),
              20)
        << row.key << " is not drawn in its colour";
  }
}

// Before the first forge the ascension tab is not blank: each artifact's place says how to open
// it.
TEST_F(ItemsLookTest, TheAscensionTabSaysWhatOpensItBeforeTheFirstForge) {
  scene.find(scene_names::kBlacksmithPanel)->set_active(true);
  ASSERT_TRUE(click_button(scene, scene_names::kBlacksmithTabButtons[1]));
  scene.frame(1.0 / 60);
  int lines = 0;
  scene.each<engine::Text>([&](engine::Text& t) {
    if (t.game_object().active_in_hierarchy() && t.text().find("尚未锻造") != std::string::npos)
      ++lines;
  });
  EXPECT_EQ(lines, 3);
  if (!open_fonts(&scene)) return;
  draw("ascension");
  ASSERT_TRUE(click_button(scene, scene_names::kBlacksmithTabButtons[2]));
  scene.frame(1.0 / 60);
  draw("smelting");
}

}  // namespace
}  // namespace ck::frontend::testing
