// Placement geometry: folded palette bands, positions pulled into the work
// area, tiled drawing windows and the palette menu's state, as tables.
#include "windows/system/WindowPlacement.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

// Pure geometry and menu logic are run from tables, with rectangles, edges and flags passed in, so
// no window is needed. The functions cover a palette's life on screen: folding it to a band,
// pulling a window into the work area, tiling drawing windows beside a docked palette, and the
// menu that picks edges and frame styles. Edges are listed as left, right, top, bottom throughout,
// while rectangles run left, top, right, bottom.
struct FoldCase {
  const char* what;
  short kind;
  CollapseEdges edges;
  PlaceRect band;
};

// A palette standing at (100, 200)-(300, 500).
constexpr PlaceRect kWindowPlacementPalette{100, 200, 300, 500};

TEST(WindowPlacement, FoldedBandsLieInsideTheEdgeTheyFoldTo) {
  // A band is 12 pixels thick and keeps the palette's outer edge: folding left gives 100 to 112,
  // folding right 288 to 300. The other direction keeps its full length unless an edge is set
  // there too, as for the box that shrinks to 12 x 12 in its corner. When both left and right are
  // set, left decides.
  const FoldCase cases[] = {
      {"column folded left", 3, {true, false, false, false}, {100, 200, 112, 500}},
      {"column folded right", 3, {false, true, false, false}, {288, 200, 300, 500}},
      {"trackball folded right", 9, {false, true, false, false}, {288, 200, 300, 500}},
      {"row folded up", 2, {false, false, true, false}, {100, 200, 300, 212}},
      {"row folded down: the band ends at the bottom", 2, {false, false, false, true}, {100, 488, 300, 500}},
      {"row folded left keeps a band", 2, {true, false, false, false}, {100, 200, 112, 500}},
      {"column folded down keeps a band", 3, {false, false, false, true}, {100, 488, 300, 500}},
      {"box folded right and down", 6, {false, true, false, true}, {288, 488, 300, 500}},
      {"left wins over right", 3, {true, true, false, false}, {100, 200, 112, 500}},
  };
  for (const FoldCase& c : cases) EXPECT_EQ(FoldedRect(c.kind, kWindowPlacementPalette, c.edges), c.band) << c.what;
}

TEST(WindowPlacement, ClampPullsWindowsOnePixelInside) {
  // A work area from (40, 30) to (1279, 999), right and bottom inclusive.
  constexpr PlaceRect kArea{40, 30, 1279, 999};
  // Because right and bottom are inclusive, the area is 1279 - 40 + 1 = 1240 wide and 970 high. A
  // window of width 200 past the right moves to 1279 - 200 = 1079 and so ends at 1278. An
  // oversized window is cut to the full area and starts on its edge, without the one-pixel inset.
  struct {
    const char* what;
    short left, top, width, height;
    short wantLeft, wantTop, wantWidth, wantHeight;
  } cases[] = {
      {"inside stays", 100, 100, 200, 200, 100, 100, 200, 200},
      {"past the right ends one pixel inside", 1200, 100, 200, 200, 1079, 100, 200, 200},
      {"before the left starts one pixel inside", 10, 100, 200, 200, 41, 100, 200, 200},
      {"wider than the area starts at its left", 500, 100, 3000, 200, 40, 100, 1240, 200},
      {"past the bottom", 100, 950, 200, 100, 100, 899, 200, 100},
      {"above the top", 100, 0, 200, 100, 100, 31, 200, 100},
      {"taller than the area starts at its top", 100, 300, 200, 5000, 100, 30, 200, 970},
  };
  for (const auto& c : cases) {
    // ClampRect changes its arguments in place, so each case works on copies and the table keeps
    // its inputs.
    short l = c.left, t = c.top, w = c.width, h = c.height;
    ClampRect(kArea, &l, &t, &w, &h);
    EXPECT_EQ((PlaceRect{l, t, w, h}), (PlaceRect{c.wantLeft, c.wantTop, c.wantWidth, c.wantHeight})) << c.what;
  }
}

TEST(WindowPlacement, TileAreaKeepsClearOfTheBarsAndTheDockedPalette) {
  TileSurroundings around;
  around.work = {0, 0, 1279, 999};
  around.statusLineHeight = 41;
  around.statusAreaTop = 958;
  // Top is 6 below the status line height of 41, bottom 7 above the status area at 958, and right
  // one inside the work area.
  EXPECT_EQ(TileArea(around), (PlaceRect{35, 47, 1278, 951})) << "no palette: 35 pixels kept";
  around.paletteShown = true;
  around.paletteLeft = 3;
  around.paletteRight = 60;
  EXPECT_EQ(TileArea(around).left, 60) << "a palette docked at the left";
  // Left edge 3 counts as docked and moves the tiles to the palette's right edge, 60; left edge 6
  // no longer does, so the limit lies between the two.
  around.paletteLeft = 6;
  EXPECT_EQ(TileArea(around).left, 35) << "a palette further in is not docked";
}

// Columns keep 6 pixels clear on both sides of a dividing line, so the middle at 550 gives 544 and
// 556. Rows put the whole gap below the line: the upper tile ends at 400 and the lower one starts
// at 428. In a split column the lower tile comes first, and the order matters since windows are
// matched to tiles by index.
TEST(WindowPlacement, TilesCoverTheAreaInHalvesAndThirds) {
  // L 100, T 0, R 1000, B 800: H 550, M 400, thirds at 400 and 700.
  constexpr PlaceRect kArea{100, 0, 1000, 800};
  EXPECT_TRUE(TileRects(0, kArea).empty());
  EXPECT_EQ(TileRects(1, kArea), (std::vector<PlaceRect>{kArea}));
  EXPECT_EQ(TileRects(2, kArea), (std::vector<PlaceRect>{{100, 0, 544, 800}, {556, 0, 1000, 800}}));
  // With an odd count the last column is not split and takes the full height.
  EXPECT_EQ(TileRects(3, kArea),
            (std::vector<PlaceRect>{{100, 428, 544, 800}, {100, 0, 544, 400}, {556, 0, 1000, 800}}));
  EXPECT_EQ(TileRects(4, kArea), (std::vector<PlaceRect>{
                                     {100, 428, 544, 800}, {100, 0, 544, 400}, {556, 428, 1000, 800}, {556, 0, 1000, 400}}));
  // From five on there are three columns of 900 / 3 = 300. The outer ones lose 6 pixels on one
  // side only, the middle one on both, so it runs from 406 to 694.
  const std::vector<PlaceRect> five = TileRects(5, kArea);
  ASSERT_EQ(five.size(), 5u);
  EXPECT_EQ(five[1], (PlaceRect{100, 0, 394, 400})) << "the first third ends a gap before 400";
  EXPECT_EQ(five[3], (PlaceRect{406, 0, 694, 400}));
  EXPECT_EQ(five[4], (PlaceRect{706, 0, 1000, 800})) << "the last third starts a gap after 700";
  const std::vector<PlaceRect> six = TileRects(6, kArea);
  ASSERT_EQ(six.size(), 6u);
  EXPECT_EQ(six[4], (PlaceRect{706, 428, 1000, 800}));
  EXPECT_EQ(six[5], (PlaceRect{706, 0, 1000, 400}));
  // Seven windows still give six rectangles, so a caller must not index the result by its own
  // window count.
  EXPECT_EQ(TileRects(7, kArea), six) << "only six are tiled";
}

// Items 4 to 7 stand for top, right, bottom and left. Choosing an edge that is already set clears
// it, and an edge on the other axis is left alone: item 7 on left plus top leaves top. Other items
// change nothing.
TEST(WindowPlacement, ChoosingAnEdgeClearsTheOppositeOne) {
  struct {
    short item;
    CollapseEdges before;
    CollapseEdges after;
  } cases[] = {
      {4, {false, false, false, true}, {false, false, true, false}},
      {5, {true, false, false, false}, {false, true, false, false}},
      {6, {false, false, true, false}, {false, false, false, true}},
      {7, {false, true, false, false}, {true, false, false, false}},
      {7, {true, false, true, false}, {false, false, true, false}},  // off again
      {3, {true, false, false, false}, {true, false, false, false}},  // not an edge item
  };
  for (const auto& c : cases) {
    CollapseEdges edges = c.before;
    ToggleCollapseEdge(c.item, edges);
    EXPECT_EQ(edges.left, c.after.left) << c.item;
    EXPECT_EQ(edges.right, c.after.right) << c.item;
    EXPECT_EQ(edges.top, c.after.top) << c.item;
    EXPECT_EQ(edges.bottom, c.after.bottom) << c.item;
  }
}

// The frame-style items are offered for every palette that can be laid out
// again but the show/hide and the colour palettes, and marked by its style.
TEST(WindowPlacement, ThePaletteMenuOffersTheFrameStylesByCommandGroup) {
  // Being offered and being marked are independent: groups 114, 250 and 251 are never enabled, nor
  // is a palette that cannot be laid out again, yet the mark still follows the frame style. Only
  // styles 2 and 3 have a mark, so 1 and 6 leave both clear.
  struct {
    const char* what;
    bool canRelayout;
    short group, frameStyle;
    short enabled, style2, style3;
  } cases[] = {
      {"a tool palette with margins", true, 130, 2, 1, 1, 0},
      {"a tool palette with a border", true, 130, 3, 1, 0, 1},
      {"a text palette without a frame", true, 115, 1, 1, 0, 0},
      {"a 4-pixel border of another style is no style 3", true, 150, 6, 1, 0, 0},
      {"the show/hide palette", true, 114, 1, 0, 0, 0},
      {"the fill colour palette", true, 250, 2, 0, 1, 0},
      {"the pen colour palette", true, 251, 2, 0, 1, 0},
      {"nothing to lay out", false, 130, 3, 0, 0, 1},
  };
  for (const auto& c : cases) {
    // Left and bottom are set for each case, so the collapse marks must come out the same whatever
    // the group or style.
    const PaletteMenuState state = MakePaletteMenuState(c.canRelayout, c.group, c.frameStyle, {true, false, false, true});
    EXPECT_EQ(state.enabled, c.enabled) << c.what;
    EXPECT_EQ(state.style2, c.style2) << c.what;
    EXPECT_EQ(state.style3, c.style3) << c.what;
    EXPECT_EQ((std::vector<short>{state.collapseTop, state.collapseRight, state.collapseBottom, state.collapseLeft}),
              (std::vector<short>{0, 0, 1, 1}))
        << c.what;
  }
  // Items 1 and 2 stand for styles 2 and 3, one higher than the item number; the rest give 0,
  // meaning no frame style.
  const short styles[] = {FrameStyleOfMenuItem(1), FrameStyleOfMenuItem(2), FrameStyleOfMenuItem(3),
                          FrameStyleOfMenuItem(4), FrameStyleOfMenuItem(0)};
  EXPECT_EQ((std::vector<short>(std::begin(styles), std::end(styles))), (std::vector<short>{2, 3, 0, 0, 0}));
}

}  // namespace
