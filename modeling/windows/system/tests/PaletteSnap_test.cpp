// Snapping of a dragged window: the edge tests against one other window and
// the screen edges, as tables of positions on either side of each reach.
#include <gtest/gtest.h>

#include <string>

#include "windows/system/PaletteSnap.h"

namespace {

struct SnapCase {
  const char* what;
  short x, y;
  short wantX, wantY;
};

// A 40 x 100 window dragged near a palette standing at (300, 200)-(340, 500)
// on a 1280 x 1000 work area.
constexpr plat::Rect kPalette{300, 200, 340, 500};
constexpr plat::Rect kWork{0, 0, 1280, 1000};
constexpr short kW = 40, kH = 100;

class Snap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(Snap, MovesOntoEdgesWithinReach) {
  const SnapCase& c = GetParam();
  short x = c.x, y = c.y;
  SnapPosition(&kPalette, 1, kWork, &x, &y, kW, kH);
  EXPECT_EQ(x, c.wantX);
  EXPECT_EQ(y, c.wantY);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, Snap,
    ::testing::Values(
        SnapCase{"left edge 5 from the palette's right edge snaps", 345, 250, 340, 250},
        SnapCase{"6 away it stays", 346, 250, 346, 250},
        SnapCase{"from the other side", 335, 250, 340, 250},
        SnapCase{"right edge against the palette's left", 256, 250, 260, 250},
        SnapCase{"left edges meet", 303, 250, 300, 250},
        SnapCase{"no vertical overlap, no snap", 345, 607, 345, 607},
        SnapCase{"overlap within 6 still snaps", 345, 506, 340, 506},
        SnapCase{"top onto the palette's bottom", 500, 504, 500, 504},
        SnapCase{"top onto the palette's bottom, overlapping", 320, 504, 320, 500},
        SnapCase{"bottom onto the palette's top", 310, 96, 310, 100},
        SnapCase{"screen origin within 8", 7, -8, 0, 0},
        SnapCase{"9 from the origin stays", 9, 9, 9, 9},
        SnapCase{"right edge 8 short of the work area", 1232, 500, 1240, 500},
        SnapCase{"9 short stays", 1231, 500, 1231, 500},
        SnapCase{"bottom edge past the work area", 600, 905, 600, 900}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SnapEdges, EachTestMovesOnlyItsAxis) {
  short x = 345, y = 250;
  SnapToTopEdge(kPalette, &x, &y, kW, kH);
  EXPECT_EQ(x, 345);
  EXPECT_EQ(y, 250);
  SnapToRightEdge(kPalette, &x, &y, kW, kH);
  EXPECT_EQ(x, 340);
  SnapToLeftEdge(kPalette, nullptr, &y, kW, kH);  // nothing to move
  SnapToBottomEdge(kPalette, &x, &y, kW, kH);
  EXPECT_EQ(y, 250);
}

}  // namespace
