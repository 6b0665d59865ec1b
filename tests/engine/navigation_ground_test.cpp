/*
 * Checks build_flat_ground against Recast's own pipeline, used here as the reference. Each case
 * derives one grid size, builds the same ground both ways with the same bounds and settings, then
 * compares the two compact heightfields field by field, cell by cell and span by span. Comparisons
 * are exact, so both sides must compute their inputs with the same float expressions.
 */
#include "engine/navigation_ground.hpp"

#include <Recast.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace ck::engine {
namespace {

// Recast allocates these objects with its own functions, so they must go back through the matching
// free call, not delete.
struct HeightfieldFree {
  void operator()(rcHeightfield* h) const { rcFreeHeightField(h); }
};
struct CompactFree {
  void operator()(rcCompactHeightfield* h) const { rcFreeCompactHeightfield(h); }
};
using Compact = std::unique_ptr<rcCompactHeightfield, CompactFree>;

// The two limits below count cells of this height: 20 cells are 2 units of headroom, 2 cells a
// step of 0.2.
constexpr float kCellHeight = 0.1f;
constexpr int kWalkableHeight = 20;
constexpr int kWalkableClimb = 2;

// The library's way: the ground rectangle rasterized as two triangles, then compacted.
Compact by_rasterizing(rcContext& ctx, float x0, float z0, float x1, float z1, float cs, int w,
                       int h) {
  const float bmin[3] = {x0, -1, z0};
  // The grid ends on a whole cell, which may lie past x1 and z1; the triangles below still stop at
  // the true edge.
  const float bmax[3] = {x0 + float(w) * cs, 1, z0 + float(h) * cs};
  std::unique_ptr<rcHeightfield, HeightfieldFree> hf(rcAllocHeightfield());
  // ASSERT macros need a function returning void, so this helper uses EXPECT and carries on after
  // a failure.
  EXPECT_TRUE(rcCreateHeightfield(&ctx, *hf, w, h, bmin, bmax, cs, kCellHeight));
  const float ground[12] = {x0, 0, z0, x1, 0, z0, x1, 0, z1, x0, 0, z1};
  const int tris[6] = {0, 1, 2, 0, 2, 3};
  const unsigned char areas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
  EXPECT_TRUE(rcRasterizeTriangles(&ctx, ground, 4, tris, areas, 2, *hf, kWalkableClimb));
  Compact chf(rcAllocCompactHeightfield());
  EXPECT_TRUE(rcBuildCompactHeightfield(&ctx, kWalkableHeight, kWalkableClimb, *hf, *chf));
  return chf;
}

// Every field the later stages read is the same as the library's own build, for grounds that
// fill their last row and column and grounds that end part of the way into them.
TEST(FlatGround, MatchesTheLibrarysRasterizedBuild) {
  struct Case {
    float x0, z0, x1, z1, cs;
  };
  const Case cases[] = {
      {0, 0, 20, 10, 0.2f},               // whole cells
      {-60, -60, 60, 60, 0.2f},           // the town's size
      {3.3f, -7.1f, 41.7f, 5.05f, 0.5f},  // partial last cells
      {100, 200, 101, 203.3f, 0.3f},      // narrow, far from the origin
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.z0 << " .. " << c.x1 << "," << c.z1);
    // The small allowance keeps float error from adding a cell. In the last case 203.3f - 200 over
    // 0.3f gives about 11.00001, which would round up to 12 rows instead of 11. Real partial cells
    // still count: 38.4 / 0.5 = 76.8 gives 77.
    const int w = int(std::ceil(double(c.x1 - c.x0) / c.cs - 1e-4));
    const int h = int(std::ceil(double(c.z1 - c.z0) / c.cs - 1e-4));
    rcContext ctx(false);
    const Compact want = by_rasterizing(ctx, c.x0, c.z0, c.x1, c.z1, c.cs, w, h);
    const float bmin[3] = {c.x0, -1, c.z0};
    const float bmax[3] = {c.x0 + float(w) * c.cs, 1, c.z0 + float(h) * c.cs};
    Compact got(rcAllocCompactHeightfield());
    ASSERT_TRUE(build_flat_ground(ctx, w, h, bmin, bmax, c.cs, kCellHeight, kWalkableHeight,
                                  kWalkableClimb, *got));
    ASSERT_EQ(got->width, want->width);
    ASSERT_EQ(got->height, want->height);
    // These sizes must match before the loops below index both builds with one counter.
    ASSERT_EQ(got->spanCount, want->spanCount);
    EXPECT_EQ(got->walkableHeight, want->walkableHeight);
    EXPECT_EQ(got->walkableClimb, want->walkableClimb);
    EXPECT_EQ(got->borderSize, want->borderSize);
    EXPECT_EQ(got->maxDistance, want->maxDistance);
    EXPECT_EQ(got->maxRegions, want->maxRegions);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(got->bmin[i], want->bmin[i]);
      EXPECT_EQ(got->bmax[i], want->bmax[i]);
    }
    EXPECT_EQ(got->cs, want->cs);
    EXPECT_EQ(got->ch, want->ch);
    EXPECT_EQ(got->dist, nullptr);
    // Counted rather than expected one by one, since the town case alone has 600 x 600 cells.
    int mismatched = 0;
    for (int i = 0; i < w * h; ++i) {
      const rcCompactCell& a = got->cells[i];
      const rcCompactCell& b = want->cells[i];
      if (a.index != b.index || a.count != b.count) ++mismatched;
    }
    for (int i = 0; i < want->spanCount; ++i) {
      const rcCompactSpan& a = got->spans[i];
      const rcCompactSpan& b = want->spans[i];
      if (a.y != b.y || a.h != b.h || a.con != b.con || a.reg != b.reg ||
          got->areas[i] != want->areas[i]) {
        ++mismatched;
      }
    }
    EXPECT_EQ(mismatched, 0);
  }
}

}  // namespace
}  // namespace ck::engine
