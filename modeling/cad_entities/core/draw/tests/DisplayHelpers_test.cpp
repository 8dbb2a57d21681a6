// Polyline sets in one display-point buffer (the layout's bounds, appending
// with growth, drawing in pieces that join), etched lines and symbol handles.
#include <gtest/gtest.h>

#include <vector>

#include "base/Memory.h"
#include "cad_entities/core/draw/PointDraw.h"
#include "cad_entities/core/AppContext.h"
#include "display/DisplaySettings.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "plat/shell.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/draw/DisplayHelpers.h"

namespace {

// An entity whose buffer holds polylines of the given point counts, with
// capacity slots.
struct SetEntity {
  // Slot 0 holds the number of polylines in x. Each polyline then takes a head slot with its point
  // count and one slot for each point: {3, 4} needs 1 + 4 + 5 = 10 slots, with heads at 1 and 5.
  // The capacity must cover this, as the loop writes without checking. Each point's x is its
  // index, which lets tests tell points apart.
  SetEntity(std::vector<int> counts, int capacity) {
    e.DispPtsKind = kPolylineSetKind;
    // This is the number of slots allocated, not the number in use; the slots in use are found by
    // walking the counts.
    e.NumDispPts = capacity;
    e.DispPts = static_cast<DPt3D*>(MemAlloc(capacity * static_cast<int>(sizeof(DPt3D)), 0));
    int at = 1;
    e.DispPts[0] = DPt3D{static_cast<float>(counts.size()), 0, 0};
    for (int c : counts) {
      e.DispPts[at++] = DPt3D{static_cast<float>(c), 0, 0};
      for (int i = 0; i < c; ++i) e.DispPts[at++] = DPt3D{static_cast<float>(i), 1, 0};
    }
  }
  EntData e;
};

// Collects each piece handed to the callback. The points are copied there, so the result does not
// depend on the drawing's own buffer.
std::vector<std::vector<Pt3D>> Drawn(const DPt3D* buffer, int capacity, short kind = kPolylineSetKind) {
  std::vector<std::vector<Pt3D>> pieces;
  DrawUtil::DrawPolylineSet(
      kind, buffer, capacity,
      [](int n, const Pt3D* pts, void* data) {
        static_cast<std::vector<std::vector<Pt3D>>*>(data)->emplace_back(pts, pts + n);
      },
      &pieces);
  return pieces;
}

TEST(PolylineSet, SlotCountReadsOnlyWithinTheCapacity) {
  SetEntity two({3, 4}, 10);
  EXPECT_EQ(DisplayPoints::SlotCount(two.e.DispPts, 10), 10);
  EXPECT_EQ(DisplayPoints::SlotCount(nullptr, 10), 0);
  // The second polyline's head at slot 5 asks for slots 6 to 9, and slot 9 is outside a capacity
  // of 9.
  EXPECT_EQ(DisplayPoints::SlotCount(two.e.DispPts, 9), -1) << "the second polyline runs past the end";
  struct Damage {
    int slot;
    float value;
  };
  // Slots 0 and 1 hold the polyline count and the first point count, slot 5 the second point
  // count. Negative, fractional and oversized values are all refused. 1e9 still fits an int, so it
  // has to fail against the capacity. With slot 5 damaged the first polyline may still be drawn,
  // hence at most one piece.
  for (const Damage d : {Damage{0, -1}, Damage{0, 2.5f}, Damage{0, 1e9f}, Damage{1, 1e9f}, Damage{5, -3}}) {
    SetEntity s({3, 4}, 10);
    s.e.DispPts[d.slot].x = d.value;
    EXPECT_EQ(DisplayPoints::SlotCount(s.e.DispPts, 10), -1) << d.slot << " " << d.value;
    EXPECT_TRUE(Drawn(s.e.DispPts, 10).size() <= 1u) << "nothing past the damage is drawn";
  }
}

TEST(PolylineSet, AppendGrowsAndCounts) {
  SetEntity two({3, 4}, 10);
  const Pt3D pts[2] = {{1, 2, 3}, {4, 5, 6}};
  // The full buffer of 10 slots needs 3 more, a head and two points, so it must grow. Growing may
  // move it, so the entity's pointer and the returned one have to agree.
  DPt3D* grown = DisplayPoints::AppendPolyline(&two.e, pts, 2);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown, two.e.DispPts);
  EXPECT_EQ(two.e.NumDispPts, 513);
  EXPECT_EQ(grown[0].x, 3.0f);
  EXPECT_EQ(DisplayPoints::SlotCount(grown, two.e.NumDispPts), 13);
  // The new head is in slot 10 and its points in 11 and 12.
  EXPECT_EQ(grown[12].z, 6.0f);
  // A growth that cannot be made (here too large to ask for) keeps the
  // buffer and its polylines.
  const DPt3D* kept = two.e.DispPts;
  // The refusal must come before any point is read, because pts holds only two.
  EXPECT_EQ(DisplayPoints::AppendPolyline(&two.e, pts, 0x7fffffff), nullptr);
  EXPECT_EQ(two.e.DispPts, kept);
  EXPECT_EQ(two.e.NumDispPts, 513);
  EXPECT_EQ(DisplayPoints::SlotCount(two.e.DispPts, two.e.NumDispPts), 13);
  // No buffer, no points or a damaged buffer append nothing.
  EntData bare;
  EXPECT_EQ(DisplayPoints::AppendPolyline(&bare, pts, 2), nullptr);
  EXPECT_EQ(DisplayPoints::AppendPolyline(&two.e, pts, 0), nullptr);
  // A negative polyline count makes the buffer unreadable, so there is no known end to append at.
  two.e.DispPts[0].x = -4;
  EXPECT_EQ(DisplayPoints::AppendPolyline(&two.e, pts, 2), nullptr);
  EXPECT_NE(two.e.DispPts, nullptr) << "the entity keeps its buffer";
}

TEST(PolylineSet, DrawsEachPolylineAndLongOnesInJoinedPieces) {
  // Just over two chunks, so the long polyline needs three pieces. Each later piece repeats the
  // last point of the one before, which makes the points handed over n + 2.
  const int n = DrawUtil::kPolylineChunk * 2 + 10;
  // The count slot, then a head and the points for each polyline: 1 + 3, 1 + n and 1 + 1.
  SetEntity set({3, n, 1}, 1 + 4 + (1 + n) + 2);
  EXPECT_TRUE(Drawn(set.e.DispPts, set.e.NumDispPts, 4).empty()) << "only kind 5 is a polyline set";
  const auto pieces = Drawn(set.e.DispPts, set.e.NumDispPts);
  // One piece for the short polyline, three for the long one and one for the single point.
  ASSERT_EQ(pieces.size(), 5u);
  EXPECT_EQ(pieces[0].size(), 3u);
  std::size_t points = 0;
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_LE(pieces[i].size(), static_cast<std::size_t>(DrawUtil::kPolylineChunk));
    points += pieces[i].size();
    if (i > 1) {
      EXPECT_EQ(pieces[i].front().x, pieces[i - 1].back().x) << "pieces join";
    }
  }
  EXPECT_EQ(points, static_cast<std::size_t>(n + 2)) << "two shared points";
  // The last x equals the last index, so the tail of the polyline is not cut off.
  EXPECT_EQ(pieces[3].back().x, static_cast<float>(n - 1));
  EXPECT_EQ(pieces[4].size(), 1u);
}

}  // namespace

// The etched lines and the symbol handle on an offscreen device.

namespace {

// The helpers draw through the current DC and read global settings and the current view, so the
// fixture installs its own 60 x 40 bitmap and globals and takes them away afterwards.
class HelperDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    globals = &context_;
    gDisplaySettings = &settings_;
    bitmap_ = plat::CreateBitmap(60, 40);
    dc_ = plat::CreateMemoryDc(bitmap_);
    previous_ = SetCurrentDC(dc_);
    FillRectStyle(7, 0, 0, 60, 40, 0);
  }
  void TearDown() override {
    // The earlier DC is restored before this one is deleted, and the DC goes before the bitmap it
    // draws on.
    SetCurrentDC(previous_);
    plat::DeleteDc(dc_);
    plat::DeleteBitmap(bitmap_);
    gDisplaySettings = nullptr;
    globals = nullptr;
    // The tests point this at a view local to their body, which no longer exists here.
    gCurView = nullptr;
  }
  std::uint32_t At(int x, int y) const { return plat::GetPixel(dc_, x, y); }
  // Packs a system colour the way GetPixel returns it, so the two can be compared directly.
  static std::uint32_t Sys(short role) {
    RGBColor c;
    GetSysColorRGB(role, &c);
    return plat::Rgb(c.r, c.g, c.b);
  }

  AppContext context_;
  DisplaySettings settings_;
  plat::Bitmap bitmap_ = 0;
  plat::Dc dc_ = 0, previous_ = 0;
};

TEST_F(HelperDrawing, EtchedLinesPutTheShadowFirstUnlessRaised) {
  const std::uint32_t white = At(0, 0);
  // The line covers two neighbouring rows from x 2, colour 5 on row 5 and colour 7 on row 6. The
  // raised flag in the vertical call below swaps the two colours.
  DrawEtchedLineH(10, 5, 2, 0);
  EXPECT_EQ(At(2, 5), Sys(5));
  EXPECT_EQ(At(9, 5), Sys(5));
  EXPECT_EQ(At(2, 6), Sys(7));
  EXPECT_EQ(At(1, 5), white);
  DrawEtchedLineV(20, 30, 10, 1);
  EXPECT_EQ(At(20, 12), Sys(7));
  EXPECT_EQ(At(21, 12), Sys(5));
}

TEST_F(HelperDrawing, PointMarkersKeepTheirScreenSizeAndStayInsideTheView) {
  ViewClass view;
  view.screenRight = 60;
  view.screenBottom = 40;
  // 60 x 40 units on 60 x 40 pixels: one unit is a pixel and the model origin is the pixel (30,
  // 20).
  view.windowMin = {-30, -20, 0};
  view.windowMax = {30, 20, 0};
  gCurView = &view;
  const std::uint32_t white = At(0, 0);
  EntData point;
  point.Header.SetKind(EntKind::kPoint);
  const Pt3D at{0, 0, 0};
  point.AssignPoints(&at, 1);
  point.Header.Pen.SetValue2(10);
  DrawPointGeometry(&point, 1);
  EXPECT_NE(At(28, 20), white) << "the plus's arm";
  EXPECT_NE(At(30, 18), white);
  EXPECT_EQ(At(28, 18), white) << "nothing between the arms";
  EXPECT_EQ(At(26, 20), white) << "two pixels each way";

  // A square three pixels from the border would cross it: not drawn.
  const Pt3D edge{-27, 10, 0};
  point.AssignPoints(&edge, 1);
  point.Header.Pen.SetValue2(13);
  DrawPointGeometry(&point, 1);
  // The marker would be centred on the pixel (3, 10). The whole area around it must stay white: a
  // marker too near the border is left out, not clipped.
  for (int y = 6; y <= 14; ++y)
    for (int x = 0; x <= 6; ++x) EXPECT_EQ(At(x, y), white) << x << "," << y;
  const Pt3D inside{-26, 10, 0};
  point.AssignPoints(&inside, 1);
  DrawPointGeometry(&point, 1);
  // Now centred on pixel 4, the square has its left side three pixels away, at column 1.
  EXPECT_NE(At(1, 10), white) << "one pixel further in it is drawn";
}

TEST_F(HelperDrawing, SymbolHandleDrawsAndErases) {
  ViewClass view;
  view.screenRight = 60;
  view.screenBottom = 40;
  view.windowMin = {-30, -20, 0};
  view.windowMax = {30, 20, 0};
  gCurView = &view;
  DrawUtil::DrawSymbolHandle(2, Pt3D{0, 0, 0});
  EXPECT_EQ(At(30, 17), plat::Rgb(0, 0, 0)) << "the upper triangle";
  EXPECT_EQ(At(30, 23), plat::Rgb(0, 0, 0)) << "the lower triangle";
  // The handle is already on the screen, so this call must leave its pixels in another colour than
  // black.
  DrawUtil::DrawSymbolHandle(-2, Pt3D{0, 0, 0});
  EXPECT_NE(At(30, 17), plat::Rgb(0, 0, 0)) << "mode -2 erases instead of inverting";
  // A point on the screen's border draws nothing.
  DrawUtil::DrawSymbolHandle(2, Pt3D{-30, 0, 0});
  EXPECT_EQ(At(3, 20), At(3, 21));
}

}  // namespace
