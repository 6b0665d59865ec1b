// The astrologer's panel: how the talent tree (the rows of talents/talent_table.hpp, each with
// its branch, lane and row) is laid out on its two pages.
#pragma once

namespace ck::town {

// The page of the panel a branch of the tree is drawn on.
constexpr int talent_page(int branch) {
  return branch < 3 ? 0 : 1;
}
inline constexpr int kTalentPages = 2;

// The panel's layout, in canvas units: the page tabs top left, the tree on the left, the selected
// talent on the right. The panel fits the smallest canvas (1600 x 900), and the details keep
// clear of the pause button that stands over the canvas's top-right corner.
inline constexpr float kTalentPanelWidth = 1560;
inline constexpr float kTalentPanelHeight = 860;
inline constexpr float kTalentTabsLeft = 320;  // the first tab's centre from the panel's left
inline constexpr float kTalentTabWidth = 190;
inline constexpr float kTalentTabHeight = 60;
inline constexpr float kTalentButtonHeight = 60;
inline constexpr float kTalentTreeTop = 190;  // the roots' centre below the panel's top
inline constexpr float kTalentLineWidth = 4;
// The first page: three branches of three lanes, four rows.
inline constexpr float kTalentButtonWidth = 120;
inline constexpr float kTalentBranchWidth = 400;
inline constexpr float kTalentLaneWidth = 130;
inline constexpr float kTalentTreeLeft = 90;  // the first lane's centre from the panel's left
inline constexpr float kTalentRowHeight = 170;
// The second page: two lines of five tiers, with the longer names.
inline constexpr float kAllyButtonWidth = 180;
inline constexpr float kAllyLineLeft = 360;  // the blessings' centre from the panel's left
inline constexpr float kAllyLineWidth = 480;
inline constexpr float kAllyRowHeight = 140;
// The selected talent's column, its centre from the panel's left.
inline constexpr float kTalentDetailsX = 1375;
inline constexpr float kTalentDetailsWidth = 330;

// The area of Heavenly Sound's potion pickup.
inline constexpr float kHealthPotionRadius = 0.5f;

}  // namespace ck::town
