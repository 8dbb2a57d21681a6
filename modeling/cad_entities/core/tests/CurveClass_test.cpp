// The curve base's kernel-backed operations, driven by a stand-in kernel: a
// curve here is the x range [Pts[0].x, Pts[1].x] of the x axis, t mapping
// linearly onto it.
#include "cad_entities/core/CurveClass.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveBlock.h"
#include "cad_entities/core/EntSeams.h"
#include "display/view/View.h"
#include "preferences/DisplayPrefs.h"
#include "files/stream/ModelLength.h"

namespace {

// The two points are the whole state: Pts[0].x is the start and Pts[1].x the end. The kind must
// not be kPoint, because point curves answer without calling the kernel hooks.
class RangeCurve : public CurveClass {
 public:
  RangeCurve(double from, double to) {
    Header.SetKind(EntKind::kCircle);
    const Pt3D ends[2] = {{from, 0, 0}, {to, 0, 0}};
    AssignPoints(ends, 2);
  }
  double From() const { return Pts[0].x; }
  double To() const { return Pts[1].x; }
};

// Shared between the hook functions, which have no access to the fixture, and the tests. Tests set
// failEvaluate and tangentReport to steer the hooks and read the other fields afterwards; SetUp
// puts back the defaults.
struct Seen {
  // Stays -1 until Evaluate runs, which lets a test prove that no evaluation reached the kernel.
  int escapePollDuringCall = -1;
  bool failEvaluate = false;
  int polylines = 0;
  int lastPolylineCount = 0;
  std::vector<Pt3D> tangentReport;
  std::vector<std::pair<Pt3D, Pt3D>> strokes;
} seen;

// Records the poll flag before the failure exit, so failing calls are observed too. On the range 0
// to 10, t = 0.5 gives the point x = 5 and the derivative (10, 0, 0). Outputs passed as null are
// skipped.
bool Evaluate(EntData* curve, double t, Pt3D* point, Pt3D* derivative, Pt3D* curvature) {
  seen.escapePollDuringCall = globals->EscapePollEnabled;
  if (seen.failEvaluate) return false;
  auto* c = static_cast<RangeCurve*>(curve);
  if (point) *point = Pt3D{c->From() + t * (c->To() - c->From()), 0, 0};
  if (derivative) *derivative = Pt3D{c->To() - c->From(), 0, 0};
  if (curvature) *curvature = Pt3D{0, 1, 0};
  return true;
}

// Projects onto the whole x axis without clamping: on the range 0 to 10, x = 13 gives the foot 13
// and t = 1.3. Keeping the foot on the curve is therefore left to ClosestPoint. The range must not
// be empty, since its length is the divisor, and the three outputs are written without a null
// check.
bool Closest(EntData* curve, const Pt3D& point, Pt3D* foot, Pt3D* tangent, double* t) {
  auto* c = static_cast<RangeCurve*>(curve);
  *t = (point.x - c->From()) / (c->To() - c->From());
  *foot = Pt3D{point.x, 0, 0};
  *tangent = Pt3D{1, 0, 0};
  return true;
}

// Refuses a cut at or beyond either end, so no empty piece arises. The input curve is left as it
// is, and the caller owns both new pieces.
bool Split(EntData* curve, const Pt3D& at, EntData** first, EntData** second) {
  auto* c = static_cast<RangeCurve*>(curve);
  if (at.x <= c->From() || at.x >= c->To()) return false;
  *first = new RangeCurve(c->From(), at.x);
  *second = new RangeCurve(at.x, c->To());
  return true;
}

// Ignores the curve and the points and hands back the staged report, cut off at room entries.
int Tangents(EntData*, const Pt3D&, const Pt3D&, Pt3D* out, int room) {
  int n = 0;
  for (const Pt3D& p : seen.tangentReport)
    if (n < room) out[n++] = p;
  return n;
}

void CountPolyline(int count, const Pt3D* points) {
  ++seen.polylines;
  seen.lastPolylineCount = count;
  // Two-point polylines are kept as strokes with their direction, from first to second point;
  // longer ones leave just their count.
  if (count == 2) seen.strokes.emplace_back(points[0], points[1]);
}

class CurveClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seen = Seen{};
    context_ = std::make_unique<AppContext>();
    savedGlobals_ = globals;
    globals = context_.get();
    CurveKernelHooks& hooks = CurveKernelHooksTable();
    saved_ = hooks;
    // Clears the table first, so hooks this fixture does not set cannot carry over from earlier
    // code.
    hooks = CurveKernelHooks{};
    hooks.evaluate = Evaluate;
    hooks.closestPoint = Closest;
    hooks.split = Split;
    hooks.tangentPoints = Tangents;
    savedDrawing_ = GetEntityDrawing();
    EntityDrawing drawing;
    drawing.polyline = CountPolyline;
    SetEntityDrawing(drawing);
  }
  void TearDown() override {
    CurveKernelHooksTable() = saved_;
    SetEntityDrawing(savedDrawing_);
    // context_ is freed later, with the fixture, so globals has to leave it here.
    globals = savedGlobals_;
  }
  std::unique_ptr<AppContext> context_;
  AppContext* savedGlobals_ = nullptr;
  CurveKernelHooks saved_;
  EntityDrawing savedDrawing_;
};

TEST_F(CurveClassTest, EscPollingIsOffDuringKernelCallsAndBackAfterFailures) {
  RangeCurve curve(0, 10);
  // The failing pass matters most: an early return on failure must not leave polling switched off.
  for (bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "failing call" : "succeeding call");
    seen.failEvaluate = fail;
    globals->EscapePollEnabled = 1;
    Pt3D point;
    EXPECT_EQ(curve.Evaluate(0, 0.5, &point, nullptr), fail ? 0 : 1);
    EXPECT_EQ(seen.escapePollDuringCall, 0);
    EXPECT_EQ(globals->EscapePollEnabled, 1);
  }
}

TEST_F(CurveClassTest, ClosestPointClampsKernelFeetUnlessAskedNotTo) {
  // paramIn is read as a request before param is overwritten with the result. In mode 0, x = 13 is
  // pulled back to foot 10 and parameter 1, but with -10 going in it keeps foot 13 and parameter
  // 1.3. Both return 0, whereas x = -2 on the extension returns 1.
  struct Case {
    const char* name;
    short mode;
    double paramIn, x;
    double foot, param;
    short result;
  } const cases[] = {
      {"inside", 0, 0, 4, 4, 0.4, 1},
      {"beyond the end, clamped", 0, 0, 13, 10, 1, 0},
      {"before the start, clamped", 0, 0, -2, 0, 0, 0},
      {"-10: beyond the end stays 0", 0, -10.0, 13, 13, 1.3, 0},
      {"-10: before the start is on the extension", 0, -10.0, -2, -2, -0.2, 1},
      {"mode 1 before the start", 1, 0, -2, -2, -0.2, 1},
  };
  RangeCurve curve(0, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pt3D foot;
    double param = c.paramIn;
    EXPECT_EQ(curve.ClosestPoint(c.mode, Pt3D{c.x, 1, 0}, &foot, nullptr, &param), c.result);
    EXPECT_DOUBLE_EQ(foot.x, c.foot);
    EXPECT_DOUBLE_EQ(param, c.param);
  }
}

TEST_F(CurveClassTest, TangentPointsOffTheCurveAreDroppedEvenInARow) {
  RangeCurve curve(0, 10);
  // The middle two points lie 5 above the curve and stand next to each other. A loop that removes
  // an entry and then steps on would miss the second of them.
  seen.tangentReport = {{1, 0, 0}, {2, 5, 0}, {3, 5, 0}, {4, 0, 0}};
  Pt3D out[kMaxTangentPoints];
  short count = -1;
  EXPECT_EQ(curve.TangentFromPoint(Pt3D{5, 5, 0}, out, &count), 2);
  EXPECT_EQ(count, 2);
  EXPECT_DOUBLE_EQ(out[0].x, 1);
  EXPECT_DOUBLE_EQ(out[1].x, 4);
}

// Later points cut what remains behind the previous cut. With 3 and 7, the range 0 to 10 gives 0
// to 3, then 3 to 7 and 7 to 10. With 7 first, the remainder is 7 to 10, the cut at 3 falls
// outside it and fails, and just 0 to 7 is returned.
TEST_F(CurveClassTest, SplitAtPointsGivenBackwardsKeepsOnlyTheFirstPiece) {
  RangeCurve curve(0, 10);
  struct Case {
    const char* name;
    std::vector<Pt3D> at;
    std::vector<double> ends;
  } const cases[] = {
      {"one point", {{4, 0, 0}}, {4, 10}},
      {"two points in order", {{3, 0, 0}, {7, 0, 0}}, {3, 7, 10}},
      {"two points backwards", {{7, 0, 0}, {3, 0, 0}}, {7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zolList pieces;
    curve.SplitAtPoints(c.at.data(), static_cast<short>(c.at.size()), &pieces);
    ASSERT_EQ(pieces.Count(), static_cast<int>(c.ends.size()));
    for (int i = 0; i < pieces.Count(); ++i) {
      auto* piece = static_cast<RangeCurve*>(pieces.Get(i));
      EXPECT_DOUBLE_EQ(piece->To(), c.ends[static_cast<std::size_t>(i)]);
      // The list holds plain pointers here; the pieces belong to the caller.
      delete piece;
    }
  }
  EXPECT_DOUBLE_EQ(curve.To(), 10);
}

TEST_F(CurveClassTest, CombSamplesAtMostTheScratchBuffer) {
  RangeCurve curve(0, 10);
  // Asks for far more samples than the buffer is expected to hold. The totals below fit one stroke
  // per sample plus a final polyline through the samples.
  globals->CurvatureDensity = 10000;
  curve.DrawCurvatureComb(0);
  EXPECT_EQ(seen.lastPolylineCount, kPointBufferSize);
  EXPECT_EQ(seen.polylines, kPointBufferSize + 1);
}

TEST_F(CurveClassTest, PointCurvesAnswerThemselvesAndCarryNoBlock) {
  // Has a single point, so the Evaluate hook, which reads Pts[1], must not be reached with it.
  struct PointCurve : CurveClass {
    PointCurve() {
      Header.SetKind(EntKind::kPoint);
      const Pt3D at{2, 3, 4};
      AssignPoints(&at, 1);
    }
  } point;
  Pt3D at, tangent;
  EXPECT_EQ(point.Evaluate(0, 0.7, &at, &tangent), 1);
  EXPECT_DOUBLE_EQ(at.y, 3);
  EXPECT_DOUBLE_EQ(tangent.x, 1);
  EXPECT_EQ(seen.escapePollDuringCall, -1);  // no kernel call
  EXPECT_NE(point.HasCurveBlock(), 1);
  EXPECT_EQ(point.GetLength(0, 1), 0);
  EXPECT_EQ(RangeCurve(0, 1).HasCurveBlock(), 1);
}

// The block is written with its length at once; the bytes are those of a
// length field reserved first and filled in afterwards.
TEST_F(CurveClassTest, BlockBytesMatchAFilledInLengthField) {
  // The second stream is built by hand, field by field, and so also pins the order of version,
  // sections and id in both stream forms.
  for (short mode : {kModelStreamBinary, kModelStreamText}) {
    SCOPED_TRACE(mode);
    std::FILE* direct = std::tmpfile();
    std::FILE* filled = std::tmpfile();
    ASSERT_TRUE(direct && filled);
    WriteCurveBlockFields(direct, mode, -123456);
    const long field = ModelWriteLengthBegin(filled, mode);
    ModelWriteShort(filled, mode, CurveBlock::kVersion);
    ModelWriteSectionBegin(filled, mode, "CURVE");
    ModelWriteSectionBegin(filled, mode, "Edge Id");
    ModelWriteLong(filled, mode, -123456);
    ModelWriteSectionEnd(filled, mode);
    ModelWriteSectionEnd(filled, mode);
    ModelWriteLengthEnd(filled, mode, field);
    std::string a, b;
    for (auto [file, text] : {std::pair{direct, &a}, std::pair{filled, &b}}) {
      // Reading after writing on the same stream needs a repositioning call in between.
      std::rewind(file);
      for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text->push_back(static_cast<char>(c));
      std::fclose(file);
    }
    // Two empty files would compare equal, so this keeps the comparison below meaningful.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
  }
}

// A block of a later version is skipped by its length; the reader stands
// where the block ends.
TEST_F(CurveClassTest, LaterBlockVersionsAreSkippedWhole) {
  for (short mode : {kModelStreamBinary, kModelStreamText}) {
    SCOPED_TRACE(mode);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const long field = ModelWriteLengthBegin(file, mode);
    ModelWriteShort(file, mode, 2);
    ModelWriteLong(file, mode, 77);
    ModelWriteLong(file, mode, 78);
    ModelWriteLengthEnd(file, mode, field);
    // Marks the position behind the unknown block. The 555 and the readable block that follow
    // prove that the reader is still in step after the skip.
    const long end = std::ftell(file);
    ModelWriteShort(file, mode, 555);
    WriteCurveBlockFields(file, mode, 31);
    std::rewind(file);
    RangeCurve curve(0, 1);
    EXPECT_EQ(curve.ReadCurveBlock(file, mode), CurveBlock::kNotRead);
    EXPECT_EQ(std::ftell(file), end);
    EXPECT_EQ(curve.edgeId, 0);
    EXPECT_EQ(ModelReadShort(file, mode), 555);
    EXPECT_EQ(curve.ReadCurveBlock(file, mode), CurveBlock::kRead);
    EXPECT_EQ(curve.edgeId, 31);
    std::fclose(file);
  }
}

// New curves start at the display level the preferences give curves.
TEST_F(CurveClassTest, NewCurvesTakeTheCurveResolutionOfTheDisplayPreferences) {
  EXPECT_EQ(RangeCurve(0, 1).Header.DisplayLevel, 2);
  zolDisplayPrefsGroup prefs;
  zolDisplayPrefsGroup::KindRecord curves;
  curves.resolution = 4;
  prefs.SetRecord(1, curves);
  zolDisplayPrefsGroup* saved = gDisplayPrefs;
  // The level is taken during construction, so the preferences must be in place before the curve
  // is made. The old pointer goes back before prefs leaves scope.
  gDisplayPrefs = &prefs;
  EXPECT_EQ(RangeCurve(0, 1).Header.DisplayLevel, 4);
  gDisplayPrefs = saved;
}

// Ten marks along the curve, square to it and to the direction, 4% of the
// view's width long, turned over by the trim tool's flip; none without a
// direction.
TEST_F(CurveClassTest, TrimArrowMarksStandAcrossTheCurveOnTheKeptSide) {
  ViewClass view;
  // A width of 50 makes the marks 2 long, and ten marks on the range 0 to 9 stand at x = 0, 1, 2
  // and so on, so the index is the expected x.
  view.windowMin = Pt3D{0, 0, 0};
  view.windowMax = Pt3D{50, 50, 0};
  ViewClass* savedView = gCurView;
  gCurView = &view;
  RangeCurve curve(0, 9);
  curve.DrawTrimArrows();
  EXPECT_TRUE(seen.strokes.empty());
  const Pt3D down{0, 0, -1};
  curve.SetDirectionArrow(1, &down);
  for (const std::int16_t flip : {0, 1}) {
    gTrimFlip = flip;
    seen.strokes.clear();
    curve.DrawTrimArrows();
    ASSERT_EQ(seen.strokes.size(), 10u) << "flip " << flip;
    for (std::size_t i = 0; i < seen.strokes.size(); ++i) {
      const auto& [from, to] = seen.strokes[i];
      EXPECT_NEAR(from.x, static_cast<double>(i), 1e-9);
      // The tangent (1, 0, 0) across (0, 0, -1) points along +y.
      EXPECT_NEAR(to.y - from.y, flip ? -2.0 : 2.0, 1e-9);
      EXPECT_NEAR(to.x - from.x, 0, 1e-9);
    }
  }
  // The fixture does not restore this global, so the test does it itself.
  gTrimFlip = 0;
  curve.SetDirectionArrow(0, nullptr);
  seen.strokes.clear();
  curve.DrawTrimArrows();
  EXPECT_TRUE(seen.strokes.empty());
  gCurView = savedView;
}

}  // namespace
