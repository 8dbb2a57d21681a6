/*
 * Checks the software renderer from its parts up to whole pictures: zebra stripes, the draft ramp,
 * light sums, the depth-sorted triangle list and the rows that ScanRenderView hands out. The view
 * tests share a fixture that points globals, gEntList and gCurView at its own members and installs
 * a sink that collects pixels in a static map. A test adds solids to the list, renders, and reads
 * the map by row and column. Because this state is process-wide, it is reset after each test, and
 * a test that renders more than once clears the map in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "acis/EntityFacets.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "display/LightClass.h"
#include "display/PainterTriangles.h"
#include "display/ShadingModel.h"
#include "display/SoftwareShading.h"
#include "display/ZebraSettings.h"
#include "display/tests/grid_sheet.h"
#include "display/view/View.h"
#include "math/FaceList.h"
#include "windows/system/ShellGlobals.h"

namespace {

// A 100 x 100 pixel view looking down z at a 20 x 20 window about the origin.
class ShadingViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals = &context_;
    gEntList = &list_;
    // The screen limits are inclusive, so 0 to 99 is 100 pixels for 20 model units, or about 0.2
    // units a pixel. Pixel 50 lies near the origin and column 30 near x = -4.
    view_.screenLeft = 0;
    view_.screenRight = 99;
    view_.screenTop = 0;
    view_.screenBottom = 99;
    view_.windowMin = {-10, -10, 0};
    view_.windowMax = {10, 10, 0};
    view_.eye = {0, 0, 100};
    gCurView = &view_;
    // The map is static and outlives the fixture, so pixels of an earlier test would still be in
    // it.
    Rows().clear();
    previousSink_ = SetScanRowSink(CaptureRow);
  }
  void TearDown() override {
    SetScanRowSink(previousSink_);
    FreePainterTriangles();
    // The entities are deleted while gEntList and globals are still set, in case their clean-up
    // looks at them.
    list_.DeleteAll();
    gDisplayLightCount = 0;
    gCurView = nullptr;
    gEntList = nullptr;
    globals = nullptr;
    // The interrupt test raises this flag; left at 1 it would stop the renders of later tests
    // before their first row.
    ToolChanged = 0;
  }

  // Captured pixels by (row, column).
  static std::map<std::pair<int, int>, std::uint32_t>& Rows() {
    // The map is a function static because the sink is a plain function with no fixture object to
    // write to.
    static std::map<std::pair<int, int>, std::uint32_t> rows;
    return rows;
  }
  static void CaptureRow(int row, int left, int count, const std::uint32_t* pixels) {
    // A pixel delivered twice is kept once, with its last colour, so the size of the map counts
    // places and not writes.
    for (int i = 0; i < count; ++i) Rows()[{row, left + i}] = pixels[i];
  }

  // A solid whose only face is a flat square at height z, facing +z.
  SolidClass* AddSquare(double half, double z, RGBColor color) {
    // The caller gets a pointer for use within the test only: the solid is appended to list_,
    // which TearDown empties.
    auto* solid = new SolidClass;
    solid->Header.Pen.Color = color;
    FaceListClass faces;
    const std::size_t at = faces.AppendFace(1, 4, 4, 1);
    // The corners run counterclockwise seen from +z, which agrees with the normal (0, 0, 1) given
    // to each of them.
    const double xy[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (const auto& p : xy) {
      faces.AddVertexAt(at, static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(z));
      faces.AddNormalAt(at, 0, 0, 1);
    }
    // One index array serves for both points and normals, since each corner was added together
    // with a normal of its own.
    const int corners[4] = {0, 1, 2, 3};
    faces.AddFacetAt(at, corners, corners);
    solid->data.faceList.CopyFaces(&faces);
    list_.Append(solid);
    return solid;
  }

  AppContext context_;
  EntListClass list_;
  ViewClass view_;
  ScanRowSink previousSink_ = nullptr;
};

RGBColor Unpack(std::uint32_t p) {
  // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the casts cut off everything
  // above. For example 0x00C86432 gives 200, 100, 50.
  return RGBColor{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
}

TEST(ZebraStripes, StripesFollowTheAngleAroundEachAxis) {
  struct Case {
    short axis;
    double degrees;
    bool dark;
  } cases[] = {
      // 25 stripes: a period of 14.4 degrees, dark for its first 40 %.
      {2, 5.0, true},   {2, 7.1, false}, {2, 14.4 + 5.0, true}, {2, 14.4 + 7.1, false},
      {0, 5.0, true},   {0, 7.1, false}, {1, 5.0, true},        {1, 7.1, false},
  };
  // The dark part ends at 0.4 x 14.4 = 5.76 degrees, so 5.0 falls inside it and 7.1 outside. The
  // cases at 19.4 and 21.5 degrees are the same two places one period on.
  for (const Case& c : cases) {
    ZebraSettings z;
    z.SetAxis(c.axis);
    z.Prepare(nullptr);
    const double a = c.degrees * std::numbers::pi / 180.0;
    // In the plane across the axis, measured from Y for axis X and from X
    // for the others, counterclockwise about the axis.
    Pt3D normal;
    if (c.axis == 0) normal = {0, std::cos(a), std::sin(a)};
    // Counterclockwise about Y, the turn from X goes towards -Z, hence the minus sign; with a plus
    // the angle would run backwards and 5 degrees would be tested as 355.
    if (c.axis == 1) normal = {std::cos(a), 0, -std::sin(a)};
    if (c.axis == 2) normal = {std::cos(a), std::sin(a), 0};
    const RGBColor got = z.StripeColor({0, 0, 0}, normal, false);
    EXPECT_EQ(got, c.dark ? z.DarkColor : z.LightColor) << "axis " << c.axis << " at " << c.degrees;
  }
}

TEST(ZebraStripes, RaysAlongTheAxisMissAndHitsAreOrdered) {
  ZebraSettings z;
  z.SetAxis(2);
  z.Prepare(nullptr);
  // A ray parallel to the axis never meets the cylinder's side, so the number of hits is 0.
  EXPECT_EQ(z.IntersectRay({0, 0, 0}, {0, 0, 1}), 0);
  EXPECT_EQ(z.StripeColor({0, 0, 0}, {0, 0, 1}, false), z.LightColor) << "no hit shows the light colour";
  // From inside the cylinder the hit ahead is the larger root.
  EXPECT_EQ(z.IntersectRay({0, 0, 0}, {1, 0, 0}), -2);
  // With the radius of 50 a ray from the axis along x has its roots at -50 and 50. Both exist, and
  // the minus sign of the count goes with one of them lying behind the start.
  EXPECT_NEAR(z.FirstHit.x, 50.0, 1e-9);
  // From outside, both roots ahead: the nearer first.
  EXPECT_EQ(z.IntersectRay({-100, 0, 0}, {1, 0, 0}), 2);
  // From x = -100 the roots are 50 and 150 along the ray, which are the points x = -50 and x = 50.
  EXPECT_NEAR(z.FirstHit.x, -50.0, 1e-9);
  EXPECT_NEAR(z.SecondHit.x, 50.0, 1e-9);
  // Grazing the cylinder: both hits in one point.
  EXPECT_EQ(z.IntersectRay({-100, 50, 0}, {1, 0, 0}), 1);
  // A centre off the origin moves the cylinder.
  z.Center = {10, 0, 0};
  z.Prepare(nullptr);
  EXPECT_EQ(z.IntersectRay({10, 0, 0}, {1, 0, 0}), -2);
  // The start is the new centre, so the hit ahead is at 10 + 50 = 60.
  EXPECT_NEAR(z.FirstHit.x, 60.0, 1e-9);
}

TEST(ZebraStripes, SettersIgnoreValuesOutsideTheirRanges) {
  ZebraSettings z;
  // Each of these six calls is refused and leaves the default standing: axis 0, 25 stripes, radius
  // 50 and a dark fraction of 0.4. Both ends of the fraction, 0 and 1, are themselves refused.
  z.SetAxis(3);
  z.SetAxis(-1);
  z.SetStripeCount(1);
  z.SetRadius(0.0001);
  z.SetDarkFraction(1.0);
  z.SetDarkFraction(0.0);
  EXPECT_EQ(z.Axis, 0);
  EXPECT_EQ(z.StripeCount, 25);
  EXPECT_EQ(z.Radius, 50.0);
  EXPECT_EQ(z.DarkFraction, 0.4);
  // The same setters now take values just inside: 2 stripes where 1 was refused, and a radius of
  // 0.001 where 0.0001 was.
  z.SetAxis(1);
  z.SetStripeCount(2);
  z.SetRadius(0.001);
  z.SetDarkFraction(0.9);
  Pt3D axis;
  EXPECT_EQ(z.GetAxisVector(&axis), 1);
  EXPECT_EQ(axis.y, 1.0);
  EXPECT_EQ(z.StripeCount, 2);
  EXPECT_EQ(z.Radius, 0.001);
  EXPECT_EQ(z.DarkFraction, 0.9);
}

TEST(ShadingModelTest, DraftRampRunsFromRedThroughGreenToBlue) {
  struct Case {
    double x, r, g, b;
  } cases[] = {{0.0, 1, 0, 0}, {0.4999, 0.5001, 0.4999, 0}, {0.5, 0, 0.5, 0.5}, {1.0, 0, 1, 0}};
  // The points fit (1 - x, x, 0) below 0.5 and (0, x, 1 - x) from 0.5 on. At the middle red drops
  // from about 0.5 to 0 while blue jumps from 0 to 0.5, and x = 1 is full green.
  for (const Case& c : cases) {
    double out[3];
    DraftRampColor(c.x, out);
    EXPECT_NEAR(out[0], c.r, 1e-12) << c.x;
    EXPECT_NEAR(out[1], c.g, 1e-12) << c.x;
    EXPECT_NEAR(out[2], c.b, 1e-12) << c.x;
  }
}

TEST(ShadingModelTest, LightsAddUpAndWhiteIsPaintedGrey) {
  LightClass ambient(LightKind::kAmbient, 1.0);
  ambient.Header.Pen.Color = {255, 255, 255};
  LightClass distant(LightKind::kDistant, {0, 0, 10}, {0, 0, -1}, 0.5);
  distant.Header.Pen.Color = {255, 255, 255};
  struct Case {
    const char* what;
    double ambientIntensity;
    bool withDistant;
    double color;
    double expected;
  } cases[] = {
      // (ambient + 0.3) times the colour through bytes (127 / 255).
      {"ambient alone", 0.5, false, 0.5, 0.8 * 127.0 / 255.0},
      {"no light: the material's ambient", 0.0, false, 0.5, 0.3 * 127.0 / 255.0},
      // A white result would wash out: it is painted 0.9.
      {"white", 1.0, false, 1.0, 0.9},
      // The distant light straight on: diffuse 0.5 and a specular peak of
      // 0.5 x m2 / m2 = 0.5.
      {"head-on distant light", 0.0, true, 0.2, 0.5 + 0.8 * 51.0 / 255.0},
  };
  // The colour is cut to whole bytes first: 0.5 x 255 = 127.5 becomes 127. In the head-on case the
  // material's 0.3 and the diffuse 0.5 make 0.8, times 51 / 255 is 0.16, and the specular 0.5
  // brings it to 0.66.
  for (const Case& c : cases) {
    ambient.Block.Intensity = c.ambientIntensity;
    gDisplayLights[0] = &ambient;
    gDisplayLights[1] = &distant;
    // The distant light stands second in the array, so the count alone switches it on or off.
    gDisplayLightCount = c.withDistant ? 2 : 1;
    const double color[3] = {c.color, c.color, c.color};
    double out[3];
    ShadePoint({0, 0, 0}, {0, 0, 1}, {0, 0, 1}, color, out);
    for (double v : out) EXPECT_NEAR(v, c.expected, 1e-9) << c.what;
  }
  // The array still points at the two local lights, so the count has to be 0 before they go out of
  // scope.
  gDisplayLightCount = 0;
}

using PainterTest = ShadingViewTest;

TEST_F(PainterTest, PiecesStayWithinAFifthOfAViewWidthTwentiethAndInsideTheWindow) {
  struct Case {
    const char* what;
    double size;  // in view widths (20 model units)
    double cx, cy;
    int least, most;
  } cases[] = {
      {"an edge of 0.2 view widths is split twice", 0.2, 0, 0, 16, 16},
      {"within the limit: one piece", 0.05, 0, 0, 1, 1},
      {"wholly beside the window: nothing", 0.2, 40, 0, 0, 0},
      // Zoomed far in: cut to the window first, so the pieces cover the
      // window and no more (about 2 x 20 x 20 x 2).
      {"a facet 100 view widths long", 100, 0, 0, 400, 6000},
  };
  for (const Case& c : cases) {
    // The list is started afresh for each case, so the count below is that of one facet. It starts
    // small and has to grow for the larger cases.
    ASSERT_TRUE(StartPainterTriangles(4));
    const double s = 20.0 * c.size;
    // An equilateral triangle of edge s with its centroid at (cx, cy): the base lies s x sqrt(3) /
    // 6 below it and the tip twice as far above.
    const Pt3D corners[3] = {{c.cx - s / 2, c.cy - s * std::sqrt(3.0) / 6, 0},
                             {c.cx + s / 2, c.cy - s * std::sqrt(3.0) / 6, 0},
                             {c.cx, c.cy + s * std::sqrt(3.0) / 3, 0}};
    // Halving the edges turns one piece into four. An edge of 0.2 view widths goes to 0.1 and then
    // 0.05, which is within the limit, so 4 x 4 = 16 pieces come out.
    ASSERT_TRUE(SubdivideTriangle(corners, {10, 20, 30}, 0));
    int count = 0;
    const ScanTriangle* list = PainterTriangles(&count);
    EXPECT_GE(count, c.least) << c.what;
    EXPECT_LE(count, c.most) << c.what;
    double area = 0;
    for (int i = 0; i < count; ++i) {
      const auto& t = list[i].xy;
      for (const auto& p : t) {
        // The slack of 1e-6 allows for rounding where an edge was cut at the window's side.
        EXPECT_GE(p[0], -10 - 1e-6);
        EXPECT_LE(p[0], 10 + 1e-6);
      }
      // Half the cross product of two edges, taken without sign so that the winding of a piece
      // does not matter.
      area += std::fabs((t[1][0] - t[0][0]) * (t[2][1] - t[0][1]) - (t[2][0] - t[0][0]) * (t[1][1] - t[0][1])) / 2;
    }
    // The facet has edges of 2000 units and covers the 20 x 20 window entirely, so its cut pieces
    // must add up to 400; a gap or an overlap would change the sum.
    if (c.size == 100) {
      EXPECT_NEAR(area, 400.0, 1e-6) << "the pieces cover the window exactly";
    }
  }
}

TEST_F(PainterTest, HeapSortPaintsFarFirst) {
  ASSERT_TRUE(StartPainterTriangles(1));
  // The fixed seed starts the generator in the same state on each run, so a failure can be
  // repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> depth(-50, 50);
  for (int i = 0; i < 300; ++i) {
    const double z = depth(random);
    // The longest edge is about 0.71 units, or 0.035 view widths. That is below the splitting
    // limit, so 300 calls give exactly 300 triangles.
    const Pt3D corners[3] = {{0, 0, z}, {0.5, 0, z}, {0, 0.5, z}};
    ASSERT_TRUE(SubdivideTriangle(corners, {}, 0));
  }
  SortTrianglesByDepth();
  int count = 0;
  const ScanTriangle* list = PainterTriangles(&count);
  ASSERT_EQ(count, 300) << "the list grew from one element";
  // The eye is at z = 100, so a smaller depth is farther away and must come earlier, to be painted
  // over by what is nearer. Equal depths may stand in either order.
  for (int i = 1; i < count; ++i) EXPECT_LE(list[i - 1].Depth, list[i].Depth);
}

TEST_F(PainterTest, FacetsFacingAwayNeverReachTheList) {
  SolidClass* front = AddSquare(0.25, 0, {0, 0, 0});
  const ScanTriangle* list = nullptr;
  int count = 0;
  ASSERT_TRUE(BuildEntityTriangles(front, 1, &list, &count));
  EXPECT_EQ(count, 2) << "a small square is two triangles";
  EXPECT_EQ(list[0].Color, (RGBColor{128, 128, 128})) << "black becomes grey";
  // Moving the eye to the other side leaves the square and its +z normal as they were, but the
  // normal now points away from the viewer.
  view_.eye = {0, 0, -100};
  ASSERT_TRUE(BuildEntityTriangles(front, 1, &list, &count));
  EXPECT_EQ(count, 0) << "seen from behind";
}

using ScanLineTest = ShadingViewTest;

TEST_F(ScanLineTest, TheDraftRampColoursByTheNormalOverTheBodysRows) {
  AddSquare(5, 0, {200, 0, 0});
  ASSERT_EQ(ScanRenderView(32), 1);
  // 10 model units of 20 over 100 pixels: about 50 rows and columns.
  int rows = 0;
  std::map<int, int> perRow;
  // The keys are (row, column), so counting by the first part gives the number of pixels drawn in
  // each row.
  for (const auto& [at, pixel] : Rows()) ++perRow[at.first];
  rows = static_cast<int>(perRow.size());
  EXPECT_NEAR(rows, 50, 2);
  for (const auto& [row, n] : perRow) EXPECT_NEAR(n, 50, 2) << "row " << row;
  // Normals along z: |z| = 1 is green.
  EXPECT_EQ(Unpack(Rows()[{50, 50}]), (RGBColor{0, 255, 0}));
}

TEST_F(ScanLineTest, PhongLightsTheEntityColourAndMeshesAreNotDrawn) {
  AddSquare(5, 0, {200, 100, 50});
  auto* mesh = new MeshClass;
  list_.Append(mesh);
  ASSERT_EQ(ScanRenderView(5), 1);
  ASSERT_FALSE(Rows().empty());
  const RGBColor centre = Unpack(Rows()[{50, 50}]);
  // Lighting may change the brightness, but the order of the channels in 200, 100, 50 has to
  // survive it.
  EXPECT_GT(centre.r, centre.g);
  EXPECT_GT(centre.g, centre.b);
  // The nearest square in front hides nothing it should not: a nearer one
  // of another colour takes its pixels.
  Rows().clear();
  // The near square spans x from -2 to 2, about columns 40 to 60, and the far one columns 25 to
  // 75. Column 50 therefore sees the near one and column 30 only the far one.
  AddSquare(2, 1, {0, 0, 200});
  ASSERT_EQ(ScanRenderView(5), 1);
  const RGBColor now = Unpack(Rows()[{50, 50}]);
  EXPECT_GT(now.b, now.r);
  const RGBColor edge = Unpack(Rows()[{50, 30}]);
  EXPECT_GT(edge.r, edge.b) << "outside the near square the far one shows";
}

TEST_F(ScanLineTest, TheInterruptStopsBetweenRowsAndEscIsAskedEveryFourthRow) {
  AddSquare(5, 0, {200, 0, 0});
  static int asked = 0;
  // The initialiser of a static runs only once, so the counter is set again here for a repeated
  // run of the test.
  asked = 0;
  SoftwareShadingHooks hooks;
  // The question is put at the fourth, eighth and twelfth row. The third answer is yes, so the
  // twelfth row is not drawn and 11 remain.
  hooks.userBreak = [] { return ++asked == 3; };
  SetSoftwareShadingHooks(hooks);
  EXPECT_EQ(ScanRenderView(32), 0);
  // The hooks are global and are emptied right after the render, before the checks.
  SetSoftwareShadingHooks({});
  EXPECT_EQ(asked, 3);
  std::map<int, int> perRow;
  for (const auto& [at, pixel] : Rows()) ++perRow[at.first];
  EXPECT_EQ(perRow.size(), 11U) << "rows 1 to 11 drawn, stopped before the twelfth";
  Rows().clear();
  // With the flag already raised the render gives up before any row reaches the sink.
  ToolChanged = 1;
  EXPECT_EQ(ScanRenderView(32), 0);
  EXPECT_TRUE(Rows().empty());
}

// Seen close up, a body reaches far beyond the view's sides, past the range
// of a screen column: it still covers every pixel of the view.
TEST_F(ScanLineTest, ABodyFarWiderThanTheViewCoversEveryColumn) {
  // At 0.2 units a pixel the sides lie about 5e9 columns out, more than a 32-bit integer holds, so
  // they must be cut to the view before they become column numbers.
  AddSquare(1e9, 0, {200, 0, 0});
  ASSERT_EQ(ScanRenderView(32), 1);
  std::map<int, int> perRow;
  for (const auto& [at, pixel] : Rows()) ++perRow[at.first];
  EXPECT_EQ(perRow.size(), 100U);
  for (const auto& [row, n] : perRow) EXPECT_EQ(n, 100) << "row " << row;
}

}  // namespace

namespace {

// A wavy sheet of 40 x 40 corners across the view, lit by the display lights.
SolidClass* AddWavySheet(EntListClass& list) {
  constexpr int kSide = 40;
  auto* solid = new SolidClass;
  solid->Header.Pen.Color = {200, 120, 60};
  FaceListClass faces = zoltest::GridSheet(kSide, [](int i, int j, DPt3D& point, DPt3D& normal) {
    // The 40 corners make 39 steps, so i runs x from -9 to exactly 9. These 18 units are 90
    // pixels, which with both ends included gives the 91 pixels of a row.
    const double x = -9 + i * 18.0 / (kSide - 1), y = -9 + j * 18.0 / (kSide - 1);
    point = DPt3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(std::sin(x / 2) * std::cos(y / 2)));
    // The normal of z = sin(x/2) cos(y/2) is (-dz/dx, -dz/dy, 1). The y part comes out positive
    // because the derivative of the cosine brings a minus of its own.
    normal = DPt3D(static_cast<float>(-std::cos(x / 2) * std::cos(y / 2) / 2),
                   static_cast<float>(std::sin(x / 2) * std::sin(y / 2) / 2), 1.0f);
    normal.Normalize();
  });
  solid->data.faceList.CopyFaces(&faces);
  list.Append(solid);
  return solid;
}

// The sums of red, green and blue of each row the sheet covers (rows 5 to
// 94, 91 pixels each), as the renderer drew them on one thread: drawn on
// many, each pixel may differ by one level at most.
TEST_F(ScanLineTest, RowsOfALitSheetStayAsTheyWereDrawnOnOneThread) {
  struct Picture {
    short mode;
    std::vector<int> rowSums;
  };
  const Picture pictures[] = {
      {5, {
      54933, 55666, 55625, 55669, 55673, 55702, 55833, 55904, 55892, 55828, 55736, 55532, 55407, 55413, 55408,
      55470, 55470, 55735, 55798, 55926, 55944, 55811, 55608, 55714, 55576, 55623, 55531, 54817, 54216, 53529,
      53032, 52666, 52350, 51976, 51220, 50627, 50008, 49541, 49229, 48779, 48550, 48234, 48073, 47925, 47825,
      47835, 47922, 48050, 48230, 48550, 48854, 49322, 49583, 50008, 50573, 51210, 51960, 52332, 52666, 53028,
      53522, 54210, 54831, 55531, 55703, 55597, 55662, 55659, 55798, 55885, 55924, 55869, 55735, 55548, 55470,
      55425, 55354, 55473, 55547, 55696, 55746, 55892, 55823, 55846, 55697, 55679, 55640, 55677, 55654, 54934}},
      {33, {
      46923, 48030, 50079, 52095, 53619, 49425, 50856, 50145, 52797, 51855, 51786, 53487, 53706, 51462, 51825,
      52431, 57198, 52395, 49662, 56034, 51996, 44562, 49395, 54345, 52338, 50613, 47703, 46881, 46989, 46398,
      47820, 48882, 48366, 48138, 45681, 42006, 48798, 51477, 44880, 40176, 51765, 47670, 39450, 53391, 36603,
      38520, 52680, 40569, 46470, 49974, 39660, 43770, 49575, 46512, 45621, 45228, 48246, 47415, 44331, 44412,
      44592, 46059, 44127, 45603, 50973, 55443, 53286, 50805, 43806, 52629, 56811, 50880, 51024, 56001, 55203,
      50376, 48456, 58515, 53964, 51054, 55143, 51972, 48903, 54786, 52440, 50115, 50244, 46983, 47949, 49506}},
  };
  AddWavySheet(list_);
  for (const Picture& picture : pictures) {
    SCOPED_TRACE(picture.mode);
    for (int run = 0; run < 2; ++run) {  // the second on the kept buffers
      Rows().clear();
      ASSERT_EQ(ScanRenderView(picture.mode), 1);
      std::map<int, std::pair<int, int>> rows;  // pixels, sum
      for (const auto& [at, pixel] : Rows()) {
        const RGBColor c = Unpack(pixel);
        rows[at.first].first += 1;
        rows[at.first].second += c.r + c.g + c.b;
      }
      ASSERT_EQ(rows.size(), picture.rowSums.size());
      int row = 5;
      for (const int sum : picture.rowSums) {
        // The row is looked up with count first, because rows[row] would quietly add an empty
        // entry for a missing one.
        ASSERT_EQ(rows.count(row), 1U) << "row " << row;
        EXPECT_EQ(rows[row].first, 91) << "row " << row;
        // One level for each of three channels over 91 pixels allows a row sum to differ by 273.
        EXPECT_NEAR(rows[row].second, sum, 3 * 91) << "row " << row;
        ++row;
      }
    }
  }
}

}  // namespace
