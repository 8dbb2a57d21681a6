// Pen drawing on an offscreen 2D device: a plan view of 200 x 160 model
// units on 200 x 160 pixels, so model (x, y) is pixel (x, 160 - y).
#include "display/DrawUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "display/DisplaySettings.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "plat/test.h"

namespace {

// Bitmap, screen rectangle and model window all take these two sizes. Changing just one of the
// three ends the scale of one pixel per model unit, and with it the pixel counts expected below.
constexpr int kWidth = 200, kHeight = 160;
constexpr std::uint32_t kWhite = plat::Rgb(255, 255, 255);
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

// The drawing code is reached through global pointers (globals, gDisplaySettings, gCurView) and a
// current device. The fixture owns what they point to, publishes it in SetUp and withdraws it in
// TearDown, so two of these tests cannot run at once in one process.
class DrawUtilTest : public ::testing::Test {
 public:
  void SetUp() override {
    // A failed ASSERT here ends SetUp and skips the test body, but gtest still calls TearDown,
    // which then meets the zero handles the members start with.
    ASSERT_TRUE(plat::test::EnsureApplication());
    context_ = std::make_unique<AppContext>();
    globals = context_.get();
    gDisplaySettings = &settings_;
    LoadPatterns();
    bitmap_ = plat::CreateBitmap(kWidth, kHeight);
    dc_ = plat::CreateMemoryDc(bitmap_);
    // The device must be current before the fill below, because FillRectStyle and the pen calls
    // take no device argument. The returned device is kept so that TearDown can put it back.
    previous_ = SetCurrentDC(dc_);
    // Inked compares with pure white, so the bitmap has to be filled before a test draws;
    // otherwise whatever it held at creation would count as ink.
    FillRectStyle(7, 0, 0, kWidth, kHeight, 0);
    SetPenStyle(1, 1, 1);
    SetPenColor(RGBColor{0, 0, 0});
    view_.screenLeft = 0;
    view_.screenRight = kWidth;
    view_.screenTop = 0;
    view_.screenBottom = kHeight;
    view_.windowMin = {0, 0, 0};
    view_.windowMax = {kWidth, kHeight, 0};
    gCurView = &view_;
  }
  // Undoes SetUp before the members go: the old device is made current again before dc_ is
  // deleted, and dc_ goes before the bitmap it draws on.
  void TearDown() override {
    gCurView = nullptr;
    SetCurrentDC(previous_);
    plat::DeleteDc(dc_);
    plat::DeleteBitmap(bitmap_);
    FreePatterns();
    gDisplaySettings = nullptr;
    globals = nullptr;
  }
  // Copies the bitmap row by row, so two snapshots are equal exactly when all 32,000 pixels are.
  std::vector<std::uint32_t> Snapshot() const {
    std::vector<std::uint32_t> px;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) px.push_back(plat::GetPixel(dc_, x, y));
    return px;
  }
  bool Inked(int x, int y) const { return plat::GetPixel(dc_, x, y) != kWhite; }
  // Counts the inked pixels for which the predicate holds, or all inked ones when it is null. The
  // predicate gets device pixels, with y growing downwards.
  int CountInked(const std::function<bool(int, int)>& where = nullptr) const {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) n += Inked(x, y) && (!where || where(x, y));
    return n;
  }
  // Sets both the kind and its flag for an end: kind 0 leaves the flag clear, so that end gets no
  // head. Length and width equal pixels at this view's scale.
  static Pen ArrowPen(short startKind, short endKind) {
    Pen pen;
    pen.SetValue2(static_cast<std::uint8_t>(startKind));
    pen.SetValue3(static_cast<std::uint8_t>(endKind));
    pen.SetFlag2(startKind != 0);
    pen.SetFlag3(endKind != 0);
    pen.ArrowLength = 12;
    pen.ArrowWidth = 8;
    return pen;
  }
  // Takes the points by value because DrawPolyline writes projected coordinates back into the
  // array it is given; a caller's list stays as it was.
  void Polyline(std::vector<Pt3D> points, const Pen* pen = nullptr) {
    DrawUtil::DrawPolyline(static_cast<int>(points.size()), points.data(), pen, DrawUtil::kModelPoints);
  }

  std::unique_ptr<AppContext> context_;
  DisplaySettings settings_;
  ViewClass view_;
  // Zero marks a handle SetUp has not reached yet.
  plat::Bitmap bitmap_ = 0;
  plat::Dc dc_ = 0, previous_ = 0;
};

// Everything drawn in exclusive-or mode shows, and is gone when drawn again.
TEST_F(DrawUtilTest, ExclusiveOrDrawnTwiceRestoresEveryPixel) {
  struct Case {
    std::string name;
    std::function<void(DrawUtilTest&)> draw;
    bool shows = true;
  };
  // The kind is captured by value, since the inner function runs long after the loop that supplies
  // it has moved on. Both ends get the same head.
  auto arrow = [](short kind) {
    return [kind](DrawUtilTest& t) {
      const Pen pen = ArrowPen(kind, kind);
      t.Polyline({{40, 80, 0}, {160, 80, 0}}, &pen);
    };
  };
  std::vector<Case> cases = {
      {"thin polyline", [](DrawUtilTest& t) { t.Polyline({{10, 10, 0}, {190, 150, 0}, {190, 20, 0}}); }},
      {"polyline through a single point", [](DrawUtilTest& t) { t.Polyline({{50, 50, 0}, {50, 50, 0}}); }},
      {"band with a sharp turn",
       [](DrawUtilTest&) {
         const Pt3D pts[3] = {{10, 80, 0}, {120, 84, 0}, {10, 88, 0}};
         DrawUtil::DrawBand2D(pts, 3, 10);
       }},
      {"band with a right angle",
       [](DrawUtilTest&) {
         const Pt3D pts[3] = {{30, 30, 0}, {150, 30, 0}, {150, 130, 0}};
         DrawUtil::DrawBand2D(pts, 3, 8);
       }},
      {"marker", [](DrawUtilTest&) { DrawUtil::DrawMarker(Pt3D{60, 60, 0}, 2); }},
      {"dot", [](DrawUtilTest&) { const Pt3D p{60, 60, 0}; DrawUtil::DrawDot(&p, 2); }},
      {"tick", [](DrawUtilTest&) { const Pt3D p{60, 60, 0}; DrawUtil::DrawTickMark(&p); }},
      {"alignment marker", [](DrawUtilTest&) { DrawXorMarker(70, 70, kAlignMarker, 2); }},
      {"cross marker", [](DrawUtilTest&) { DrawXorMarker(70, 70, 3, 2); }},
      {"vector arrow", [](DrawUtilTest&) { const Pt3D d{1, 1, 0}; DrawUtil::DrawVectorArrow({20, 20, 0}, &d, 100, 2); }},
      {"filled circle head (the device has no inverted disc)", arrow(7), true},
  };
  // Kind 7 is already in the list under a name of its own, so the loop passes over it.
  for (short kind = 1; kind <= DrawUtil::kArrowKinds; ++kind)
    if (kind != 7) cases.push_back({"arrowheads of kind " + std::to_string(kind), arrow(kind)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillRectStyle(7, 0, 0, kWidth, kHeight, 0);
    // Mode 2 is exclusive-or, where SetUp chose 1. It is set again for each case, so a draw that
    // changes the pen cannot affect the next one.
    SetPenStyle(2, 1, 1);
    const std::vector<std::uint32_t> before = Snapshot();
    c.draw(*this);
    // Without this check a case that paints nothing would pass, as the comparison after the second
    // draw would hold trivially.
    if (c.shows) {
      EXPECT_NE(Snapshot(), before) << "nothing was drawn";
    }
    c.draw(*this);
    EXPECT_EQ(Snapshot(), before);
  }
}

// A one-point line has no shaft for its heads; it draws nothing and reads
// nothing beyond its one point.
TEST_F(DrawUtilTest, OnePointLineWithArrowheadsDrawsNothing) {
  const Pen pen = ArrowPen(1, 2);
  // A heap block of exactly one point lets a memory checker notice a read of a second one.
  std::vector<Pt3D> one{{100, 80, 0}};
  DrawUtil::DrawPolyline(1, one.data(), &pen, DrawUtil::kModelPoints);
  EXPECT_EQ(CountInked(), 0);
  EXPECT_EQ(globals->SegmentCount, 0);
}

// On the 2D device the caller's points come back projected.
TEST_F(DrawUtilTest, PolylineProjectsThePointsInPlace) {
  // Moving target and eye together keeps the view looking straight down but shifts its origin by
  // 50, so model x 60 becomes 10 and 70 becomes 20. With SetUp's view the projected points would
  // equal the input and prove nothing.
  view_.target = {50, 0, 0};
  view_.eye = {50, 0, 1};
  Pt3D pts[2] = {{60, 10, 0}, {70, 10, 0}};
  DrawUtil::DrawPolyline(2, pts, nullptr, DrawUtil::kModelPoints);
  EXPECT_DOUBLE_EQ(pts[0].x, 10);
  EXPECT_DOUBLE_EQ(pts[1].x, 20);
  EXPECT_EQ(globals->SegmentCount, 1);
  EXPECT_EQ(globals->DrewOnScreen, 1);
}

// Sharp turns of a band are bevelled: nothing reaches far beyond the
// vertex, where an unlimited mitre would.
TEST_F(DrawUtilTest, SharpBandJoinsAreBevelled) {
  const Pt3D pts[3] = {{10, 80, 0}, {120, 84, 0}, {10, 88, 0}};
  DrawUtil::DrawBand2D(pts, 3, 10);
  // Each leg is about 110 long and 10 wide. The legs overlap heavily, yet together they still
  // cover far more than 500 pixels, so this is a loose floor showing that the band was drawn.
  EXPECT_GT(CountInked([](int x, int) { return x < 120; }), 500);
  // The limit is four half widths of 5 past the vertex, plus 2 pixels for rounding, so x = 142.
  // The legs meet at about 4 degrees, where a full mitre would run some 137 units on and ink
  // pixels up to the right edge.
  EXPECT_EQ(CountInked([](int x, int) { return x > 120 + 4 * 5 + 2; }), 0);
}

TEST_F(DrawUtilTest, RightAngleBandMeetsAtTheMitre) {
  const Pt3D pts[3] = {{30, 30, 0}, {150, 30, 0}, {150, 130, 0}};
  DrawUtil::DrawBand2D(pts, 3, 8);
  // Pixel (153, 126) lies in the mitred outer corner at model (153, 34)..
  EXPECT_TRUE(Inked(153, 160 - 33));
  EXPECT_TRUE(Inked(90, 160 - 30));
  EXPECT_TRUE(Inked(150, 160 - 90));
  // A band 8 wide reaches 4 to either side, so the second leg covers x from 146 to 154, and 160 is
  // clear of it.
  EXPECT_FALSE(Inked(160, 160 - 40));
}

TEST_F(DrawUtilTest, ThinBandsAndBandsOutsideTheView) {
  const Pt3D thin[2] = {{20, 20, 0}, {180, 20, 0}};
  DrawUtil::DrawBand2D(thin, 2, 1);  // under 2 pixels: a thin line
  // Columns 20 to 179 in a single row: the pixel at the far end is not drawn, hence 160 and not
  // 161.
  EXPECT_EQ(CountInked(), 160);
  FillRectStyle(7, 0, 0, kWidth, kHeight, 0);
  // Starts 100 units right of the view, so half the width of 10 cannot bring it back in.
  const Pt3D outside[2] = {{300, 20, 0}, {400, 20, 0}};
  DrawUtil::DrawBand2D(outside, 2, 10);
  EXPECT_EQ(CountInked(), 0);
}

// Coordinates beyond the view are clipped before they reach the device:
// nothing wraps round, however far or broken the points are.
TEST_F(DrawUtilTest, FarAndBrokenCoordinatesAreClippedOrDropped) {
  Polyline({{100, 80, 0}, {1e9, 80, 0}});
  // The line is cut at x = 200, which leaves columns 100 to 199.
  EXPECT_EQ(CountInked([](int x, int y) { return y == 80 && x >= 100; }), 100);
  EXPECT_EQ(CountInked([](int x, int y) { return y != 80 || x < 100; }), 0);
  FillRectStyle(7, 0, 0, kWidth, kHeight, 0);
  // The first three segments each have an end that is not finite. The last is finite but runs
  // along y = -x, which meets the view at no more than its lower left corner.
  Polyline({{100, 80, 0}, {kNaN, 10, 0}, {kInf, 70, 0}, {1e300, -1e300, 0}, {-1e300, 1e300, 0}});
  Polyline({{kNaN, kNaN, kNaN}});
  const Pt3D bad{kInf, 0, 0};
  DrawUtil::DrawMarker(&bad, 1);
  DrawUtil::DrawDot(&bad, 1);
  EXPECT_EQ(CountInked([](int x, int y) { return x < 100 && y != 80; }), 0);
}

TEST_F(DrawUtilTest, ClipSegmentToViewCases) {
  struct Case {
    const char* name;
    Pt3D a, b;
    bool depthClip;
    // For an accepted segment, moved is 1 if clipping shifted an end and 0 if both stayed. The
    // expected ends a2 and b2 are compared just when result is 1, so rejected cases leave them
    // empty.
    std::uint8_t result, moved;
    Pt3D a2, b2;
  };
  // This depth range matters where depthClip is set: the case at z = 50 lies outside it and is
  // still kept whole.
  view_.nearDepth = -10;
  view_.farDepth = 10;
  // The two huge cases sit at the limit of a double. From -1.5e308 to 1.5e308 the difference
  // overflows, yet with y constant the cut at x = 0 and x = 200 is still found. On a slant the
  // crossing cannot be computed, and the segment is rejected.
  const Case cases[] = {
      {"inside", {10, 10, 0}, {50, 60, 0}, false, 1, 0, {10, 10, 0}, {50, 60, 0}},
      {"out through the right face", {100, 80, 0}, {300, 80, 0}, false, 1, 1, {100, 80, 0}, {200, 80, 0}},
      {"across left to right", {-50, 40, 0}, {250, 40, 0}, false, 1, 1, {0, 40, 0}, {200, 40, 0}},
      {"wholly above", {10, 170, 0}, {190, 300, 0}, false, 0, 0, {}, {}},
      {"on a face", {0, 10, 0}, {0, 150, 0}, false, 1, 0, {0, 10, 0}, {0, 150, 0}},
      {"in front, no depth clipping", {10, 10, 50}, {20, 20, 50}, false, 1, 0, {10, 10, 50}, {20, 20, 50}},
      {"through the depth range", {10, 10, -20}, {10, 10, 20}, true, 1, 1, {10, 10, -10}, {10, 10, 10}},
      {"not a number", {kNaN, 10, 0}, {20, 20, 0}, false, 0, 0, {}, {}},
      {"infinite", {10, 10, 0}, {kInf, 20, 0}, false, 0, 0, {}, {}},
      {"too far to subtract", {-1.5e308, 80, 0}, {1.5e308, 80, 0}, false, 1, 1, {0, 80, 0}, {200, 80, 0}},
      {"too far to cut", {-1.5e308, -1e308, 0}, {1.5e308, 1e308, 0}, false, 0, 0, {}, {}},
  };
  ShadedRenderOptions options;
  // The global points at a local, so it must be cleared before the function returns. The loop uses
  // EXPECT checks alone, which do not return early, so the reset at the end is reached.
  gRenderOptions = &options;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options.DepthClip = c.depthClip;
    Pt3D a = c.a, b = c.b;
    // Starts at 9, neither valid answer, so a call that accepts a segment without setting the flag
    // fails the comparison.
    std::uint8_t moved = 9;
    const std::uint8_t result = ClipSegmentToView(&a, &b, &moved);
    EXPECT_EQ(result, c.result);
    if (!result) continue;
    EXPECT_EQ(moved, c.moved);
    for (const auto& [got, want] : {std::pair{a, c.a2}, std::pair{b, c.b2}}) {
      EXPECT_NEAR(got.x, want.x, 1e-9);
      EXPECT_NEAR(got.y, want.y, 1e-9);
      EXPECT_NEAR(got.z, want.z, 1e-9);
    }
  }
  gRenderOptions = nullptr;
}

// Zero and a value that is not a number both give one pixel, while a missing view gives 0. For
// -0.05 the sign drops out: 0.05 x 96 = 4.8, rounded to 5.
TEST_F(DrawUtilTest, WidthToPixels) {
  EXPECT_EQ(DrawUtil::WidthToPixels(0), 1);
  EXPECT_EQ(DrawUtil::WidthToPixels(10), 400);
  EXPECT_EQ(DrawUtil::WidthToPixels(-0.05), 5);
  EXPECT_EQ(DrawUtil::WidthToPixels(kNaN), 1);
  gCurView = nullptr;
  EXPECT_EQ(DrawUtil::WidthToPixels(1), 0);
}

TEST_F(DrawUtilTest, PointMarksStayStrictlyInsideTheScreen) {
  // The border point has x = 0, exactly on the left edge of the screen rectangle, and an edge
  // counts as outside for both marks.
  const Pt3D border{0, 80, 0}, inside{100, 80, 0};
  DrawUtil::DrawMarker(&border, 1);
  DrawUtil::DrawDot(&border, 1);
  EXPECT_EQ(CountInked(), 0);
  DrawUtil::DrawDot(&inside, 10);  // the highlight mode has no 2D dot
  EXPECT_EQ(CountInked(), 0);
  DrawUtil::DrawDot(&inside, 1);
  EXPECT_EQ(CountInked(), 16);
  FillRectStyle(7, 0, 0, kWidth, kHeight, 0);
  DrawUtil::DrawMarker(&inside, 1);
  EXPECT_TRUE(Inked(100, 80));
  EXPECT_TRUE(Inked(98, 80));
  EXPECT_FALSE(Inked(104, 80));
}

TEST_F(DrawUtilTest, PatternedPensDashOnTheDevice) {
  Pen dashed;
  dashed.Pattern = 200;  // no such pattern: drawn solid
  Polyline({{0, 80, 0}, {200, 80, 0}}, &dashed);
  // A full row, columns 0 to 199; any gap would lower the count.
  EXPECT_EQ(CountInked(), 200);
}

// The dash layouts in arc length: {from, to} pieces, dots as from == to.
TEST(DashLayout, PiecesAlongAPath) {
  struct Case {
    const char* name;
    bool gl;
    // A positive element is a dash, a negative one a gap and zero a dot, in units of arc length.
    std::vector<double> dashes;
    double length;
    std::vector<std::pair<double, double>> pieces;
  };
  // The 2D layout starts at the path's beginning and cuts off whatever passes the end. The GL
  // layout is symmetric about the middle: with length 4.5 the pieces are 0.75, gap 1, dash 1, gap
  // 1, 0.75. Its dots keep both ends and share the surplus there, so 3.5 splits into 1.25, 1,
  // 1.25. A repetition of 2e-4 over length 100 would need 500,000 rounds, and both layouts return
  // nothing.
  const Case cases[] = {
      {"2D dash 1 gap 1", false, {1, -1}, 3.5, {{0, 1}, {2, 3}}},
      {"2D second dash begins beyond the end", false, {1, -0.5, 0.5, -1}, 1.2, {{0, 1}}},
      {"2D a dash runs past the end", false, {1, -1}, 2.5, {{0, 1}, {2, 2.5}}},
      {"2D dots", false, {0, -1}, 2.5, {{0, 0}, {1, 1}, {2, 2}}},
      {"2D no elements", false, {}, 3, {}},
      {"2D one repetition too short to walk", false, {1e-7, -1e-7}, 3, {}},
      {"2D too many repetitions", false, {1e-4, -1e-4}, 100, {}},
      {"GL centred dash 1 gap 1", true, {1, -1}, 4.5, {{0, 0.75}, {1.75, 2.75}, {3.75, 4.5}}},
      {"GL shorter than one repetition", true, {1, -1}, 1.2, {{0, 1.2}}},
      {"GL dot and gap", true, {0, -1}, 3.5, {{0, 0}, {1.25, 1.25}, {2.25, 2.25}, {3.5, 3.5}}},
      {"GL no elements", true, {}, 3, {}},
      {"GL too many repetitions", true, {1e-4, -1e-4}, 100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Slot 0 holds the number of elements and the elements follow from slot 1; the remaining slots
    // are zero.
    double list[DrawUtil::kDashListSize] = {static_cast<double>(c.dashes.size())};
    for (std::size_t i = 0; i < c.dashes.size(); ++i) list[i + 1] = c.dashes[i];
    // The vertex halfway must not split a piece: at length 4.5 it lies at 2.25, inside the dash
    // from 1.75 to 2.75.
    const Pt3D path[3] = {{0, 0, 0}, {c.length / 2, 0, 0}, {c.length, 0, 0}};
    const auto pieces = c.gl ? DrawUtil::DashLayoutGL(3, path, list) : DrawUtil::DashLayout2D(3, path, list);
    // An ASSERT, because the loop below indexes both lists by the same counter.
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_NEAR(pieces[i].from, c.pieces[i].first, 1e-9) << i;
      EXPECT_NEAR(pieces[i].to, c.pieces[i].second, 1e-9) << i;
      EXPECT_EQ(pieces[i].dot, c.pieces[i].first == c.pieces[i].second) << i;
    }
  }
}

TEST(DashLayout, BrokenPathsAndListsEndAtOnce) {
  // The path's length is infinite, so a layout that walked it repetition by repetition would never
  // reach the end.
  const Pt3D broken[2] = {{0, 0, 0}, {kInf, 0, 0}};
  const double list[DrawUtil::kDashListSize] = {2, 1, -1};
  EXPECT_TRUE(DrawUtil::DashLayout2D(2, broken, list).empty());
  EXPECT_TRUE(DrawUtil::DashLayoutGL(2, broken, list).empty());
  const double dots[DrawUtil::kDashListSize] = {2, 0, -1};
  EXPECT_TRUE(DrawUtil::DotLayoutGL(2, broken, dots).empty());
  // Trusting this count would read far past the array. The real dash from 0 to 1 still fits the
  // path of length 3, so the result is not empty.
  const double huge[DrawUtil::kDashListSize] = {1e9, 1, -1};  // the count is capped
  const Pt3D path[2] = {{0, 0, 0}, {3, 0, 0}};
  EXPECT_FALSE(DrawUtil::DashLayout2D(2, path, huge).empty());
}

TEST(DashLayout, PointAlongPath) {
  const Pt3D path[3] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}};
  struct Case {
    double s;
    int index;
    Pt3D point;
  };
  // The result is the index of the segment holding arc length s. The segments are 1 and 2 long, so
  // s = 2 lies 1 into segment 1, at (1, 1). A tiny 5e-6 snaps to the start, and 99 stops at the
  // last point.
  const Case cases[] = {{0, 0, {0, 0, 0}}, {5e-6, 0, {0, 0, 0}}, {0.5, 0, {0.5, 0, 0}},
                        {2, 1, {1, 1, 0}},  {3, 1, {1, 2, 0}},    {99, 1, {1, 2, 0}}};
  for (const Case& c : cases) {
    Pt3D out;
    EXPECT_EQ(DrawUtil::PointAlongPath(path, 3, c.s, &out), c.index) << c.s;
    EXPECT_NEAR(out.x, c.point.x, 1e-12) << c.s;
    EXPECT_NEAR(out.y, c.point.y, 1e-12) << c.s;
  }
}

TEST_F(DrawUtilTest, DashedPenOnTheDevice) {
  Pen pen;
  pen.Pattern = 1;
  double list[DrawUtil::kDashListSize] = {2, 10, -10};
  const Pt3D path[2] = {{0, 80, 0}, {100, 80, 0}};
  DrawUtil::DrawDashed2D(2, path, list, 0);
  // Five dashes of 10 pixels alternate with five gaps of 10 over the 100 units.
  EXPECT_EQ(CountInked(), 50);
  EXPECT_TRUE(Inked(5, 80));
  EXPECT_FALSE(Inked(15, 80));
  FillRectStyle(7, 0, 0, kWidth, kHeight, 0);
  // A band pen's dots are squares of the band's width.
  double dots[DrawUtil::kDashListSize] = {2, 0, -50};
  // Dots fall every 50 units, one of them at x = 50. Width 6 reaches 3 to each side, so an offset
  // of 2 is inked and one of 6 is not.
  DrawUtil::DrawDashed2D(2, path, dots, -6);
  EXPECT_TRUE(Inked(50, 80));
  EXPECT_TRUE(Inked(52, 82));
  EXPECT_FALSE(Inked(56, 80));
}

// While printing, every pen takes the styled road: negative weights are
// filled bands of their width, positive ones plain lines.
TEST_F(DrawUtilTest, PrintingDrawsNegativeWeightsAsBands) {
  // Needs no reset, since SetUp builds a new context for each test.
  globals->Printing = 1;
  Pen band;
  band.Weight = -0.05f;  // 5 pixels at 96 per inch
  Polyline({{20, 80, 0}, {180, 80, 0}}, &band);
  EXPECT_TRUE(Inked(100, 78));
  EXPECT_TRUE(Inked(100, 82));
  EXPECT_FALSE(Inked(100, 84));
  FillRectStyle(7, 0, 0, kWidth, kHeight, 0);
  Pen plain;
  plain.Weight = 0.5f;
  Polyline({{20, 80, 0}, {180, 80, 0}}, &plain);
  // One row of 160 pixels. Treated as a band at 96 per inch, a weight of 0.5 would be 48 rows
  // high.
  EXPECT_EQ(CountInked(), 160);
}

// Construction feedback dashes in three-pixel pieces; a segment under
// three pixels is drawn whole, one of six pixels as its first piece only.
TEST_F(DrawUtilTest, DashedFeedbackLine) {
  // At length 30 there are ten pieces of three pixels, drawn and skipped in turn, so 5 x 3 = 15
  // are inked.
  const struct {
    double length;
    int inked;
  } cases[] = {{2, 2}, {6, 3}, {30, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    FillRectStyle(7, 0, 0, kWidth, kHeight, 0);
    DrawUtil::DrawDashedLine({10, 80, 0}, {10 + c.length, 80, 0});
    EXPECT_EQ(CountInked(), c.inked);
  }
}

TEST(ArrowNames, NamesAndKinds) {
  EXPECT_STREQ(DrawUtil::ArrowName(4, nullptr, 0), "{none}");
  EXPECT_EQ(DrawUtil::ArrowName(9, nullptr, 0), nullptr);
  EXPECT_EQ(DrawUtil::ArrowName(-3, nullptr, 0), nullptr);
  // Room for five characters and the terminator, so the name comes back cut short but still
  // terminated.
  char buffer[6];
  EXPECT_EQ(DrawUtil::ArrowName(1, buffer, sizeof buffer), buffer);
  EXPECT_STREQ(buffer, "Fille");
  EXPECT_EQ(DrawUtil::ArrowFromName("frame circle"), 8);
  // Letter case is ignored but a trailing space is not: the name then matches nothing and gives 4,
  // the kind for no head, as null does.
  EXPECT_EQ(DrawUtil::ArrowFromName("Frame Circle "), 4);
  EXPECT_EQ(DrawUtil::ArrowFromName("Slash Left"), 6);
  EXPECT_EQ(DrawUtil::ArrowFromName(nullptr), 4);
}

TEST_F(DrawUtilTest, ArrowOutlinesKeepBothEnds) {
  const Pen both = ArrowPen(1, 5);
  Pt3D points[DrawUtil::kArrowOutlineRoom] = {{10, 10, 0}, {50, 10, 0}, {90, 10, 0}};
  int count = 3, startCount = -1;
  // Starts at 1 so that the change to 0 for the open slash can be seen.
  short closed = 1;
  DrawUtil::PenArrowOutlines(&count, points, &both, &closed, &startCount);
  EXPECT_EQ(startCount, 5);
  // The outlines overwrite the input points: 5 for the start in slots 0 to 4, then 4 for the end
  // in slots 5 to 8. The array therefore needs kArrowOutlineRoom slots, not just 3.
  EXPECT_EQ(count, 9);
  EXPECT_EQ(closed, 0);  // a slash is open
  EXPECT_DOUBLE_EQ(points[0].x, 10);  // the start's tip
  EXPECT_DOUBLE_EQ(points[7].x, 90);  // the end slash passes through its tip
  const Pen discs = ArrowPen(7, 8);
  // The count is both input and output, so it must be set again before each call. Circle heads
  // give no outline points.
  count = 3;
  DrawUtil::PenArrowOutlines(&count, points, &discs, &closed, nullptr);
  EXPECT_EQ(count, 0);
  count = 1;
  DrawUtil::PenArrowOutlines(&count, points, &both, &closed, nullptr);
  EXPECT_EQ(count, 0);
}

TEST_F(DrawUtilTest, ArrowheadShapes) {
  const Pen filled = ArrowPen(0, 2);
  Polyline({{20, 80, 0}, {150, 80, 0}}, &filled);
  EXPECT_TRUE(Inked(145, 80));  // inside the filled triangle
  // The head runs from its tip at 150 back to 138. At 142 its half width is 4 x 8 / 12, about 2.7,
  // so two rows off the shaft is still inside.
  EXPECT_TRUE(Inked(142, 82));
  FillRectStyle(7, 0, 0, kWidth, kHeight, 0);
  const Pen unknown = ArrowPen(0, 99);
  Polyline({{20, 80, 0}, {150, 80, 0}}, &unknown);
  // An unknown kind leaves the shaft at its full length, columns 20 to 149.
  EXPECT_EQ(CountInked(), 130);
  FillRectStyle(7, 0, 0, kWidth, kHeight, 0);
  // A filled chevron wholly outside the view is neither outlined nor filled.
  const Pt3D tip{400, 80, 0}, from{300, 80, 0}, normal{0, 0, 1};
  DrawUtil::DrawChevronHead(&tip, &from, &normal, 12, 8, 1, 1);
  EXPECT_EQ(CountInked(), 0);
  // A circle head of length 10 has a radius of 5 pixels.
  const Pt3D centre{100, 80, 0};
  DrawUtil::DrawCircleHead(&centre, &from, 0, 10, 1);
  EXPECT_TRUE(Inked(105, 80) || Inked(104, 80));
  EXPECT_FALSE(Inked(107, 80));
  // The centre stays blank because this head is an outline, not a disc.
  EXPECT_FALSE(Inked(100, 80));
}

TEST_F(DrawUtilTest, BoxEdgesSeenAlongAnAxisAreDrawnOnce) {
  view_.eye = {0, -1, 0};
  view_.up = {0, 0, 1};
  // Corners 0 to 3 go round the face at y = 10 and 4 to 7 round the face at y = 40 in the same
  // order, so corner i faces corner i + 4.
  const Pt3D corners[8] = {{10, 10, 10}, {50, 10, 10}, {50, 10, 50}, {10, 10, 50},
                           {10, 40, 10}, {50, 40, 10}, {50, 40, 50}, {10, 40, 50}};
  DrawUtil::DrawBoxEdges(corners);
  // Seen along y, the two faces fall on each other and the four edges between them shrink to
  // points. DrawBoxEdges then issues 8 segments, while DrawExtentsBox below issues all 12.
  EXPECT_EQ(globals->SegmentCount, 8);
  globals->SegmentCount = 0;
  const Pt3D min{10, 10, 10}, max{50, 40, 50};
  DrawUtil::DrawExtentsBox(&min, &max);
  EXPECT_EQ(globals->SegmentCount, 12);
}

TEST_F(DrawUtilTest, ConstructionLinesCrossTheScreen) {
  // Both points lie far left of the screen; ink appears because the line runs on beyond them. The
  // bounds allow for its gaps, as an unbroken line would ink 200 pixels.
  const Pt3D across[2] = {{-5000, 80, 0}, {-4000, 80, 0}};
  DrawUtil::DrawConstructionLine(across);
  const int inked = CountInked([](int, int y) { return y == 80; });
  EXPECT_GT(inked, 60);
  EXPECT_LT(inked, 140);
  EXPECT_EQ(CountInked([](int, int y) { return y != 80; }), 0);
  FillRectStyle(7, 0, 0, kWidth, kHeight, 0);
  // The slope is 0.01, so the line passes the screen at a height of about 550, well above the top
  // at 160.
  const Pt3D missing[2] = {{-5000, 500, 0}, {-4000, 510, 0}};
  DrawUtil::DrawConstructionLine(missing);
  EXPECT_EQ(CountInked(), 0);
}

// A view whose screen rectangle has no size has nothing to reach: the
// construction line and the extension end at once.
TEST_F(DrawUtilTest, ConstructionLineInAViewOfNoSizeEnds) {
  view_.screenRight = view_.screenLeft;
  view_.screenBottom = view_.screenTop;
  const Pt3D line[2] = {{0, 0, 0}, {1e-3, 1e-3, 0}};
  DrawUtil::DrawConstructionLine(line);
  Pt3D s{0, 0, 0}, t{3, 4, 0};
  ExtendLineToScreen(&s, &t);
  EXPECT_DOUBLE_EQ(t.x, 3);
  view_.screenRight = kWidth;
  view_.screenBottom = kHeight;
  ExtendLineToScreen(&s, &t);
  // One axis past the edge is enough: in direction (3, 4) the line reaches y = 160 at x = 120,
  // before it comes near the right edge.
  EXPECT_TRUE(s.x < 0 || s.y < 0);
  EXPECT_TRUE(t.x > kWidth || t.y > kHeight);
}

TEST_F(DrawUtilTest, NothingIsDrawnWithoutAView) {
  // The device and the context stay in place, so the missing view alone must stop the three calls
  // below.
  gCurView = nullptr;
  Pt3D pts[2] = {{10, 10, 0}, {50, 50, 0}};
  DrawUtil::DrawPolyline(2, pts, nullptr, DrawUtil::kModelPoints);
  DrawUtil::DrawMarker(&pts[0], 1);
  DrawUtil::DrawConstructionLine(pts);
  EXPECT_EQ(CountInked(), 0);
  EXPECT_EQ(globals->SegmentCount, 0);
  EXPECT_DOUBLE_EQ(pts[0].x, 10);
}

}  // namespace
