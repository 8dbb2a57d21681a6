// Polygons: their record in both stream forms, copies, and the outline
// chained from curves, which grows as it needs and is never cut.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntApi.h"
#include "drafting/PolyClass.h"
#include "files/stream/ModelTextCodec.h"
#include "math/Xform3D.h"

namespace {

// Closes the stream when its owning pointer goes out of scope, so a test that leaves early through
// an ASSERT still releases its temporary file.
struct PolyClassFileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using PolyClassFilePtr = std::unique_ptr<std::FILE, PolyClassFileCloser>;

// The caller owns the line. Its subtype is left as constructed, so a test that wants loose
// segments sets it afterwards.
std::unique_ptr<EntData> LineOf(std::vector<Pt3D> points) {
  auto line = std::make_unique<EntData>();
  line->Header.SetKind(EntKind::kLine);
  line->AssignPoints(points.data(), static_cast<int>(points.size()));
  return line;
}

// Borrowed pointers in list order. The owning vector must outlive them, and the order matters
// because the chain starts from the first curve and settles ties by position.
std::vector<EntData*> Raw(const std::vector<std::unique_ptr<EntData>>& owned) {
  std::vector<EntData*> out;
  for (const auto& e : owned) out.push_back(e.get());
  return out;
}

// The tolerance is far tighter than the 0.00005 gap used in the closed-chain case, so a point
// moved onto its neighbour there would be noticed.
bool Same(const Pt3D& a, const Pt3D& b) { return (a - b).Length() < 1e-9; }

TEST(PolygonRecord, RoundTripsInBothFormsAndVersions) {
  struct Case {
    const char* name;
    short mode;
    short fileVersion;
    // True where FreeInnerPoint survives the trip. File version 8 writes the older record, after
    // which the field reads back as 0.
    bool keepsInnerPoint;
  };
  const Case cases[] = {
      {"binary, version 2", kModelStreamBinary, 10, true},
      {"binary, version 1", kModelStreamBinary, 8, false},
      {"text, version 2", kModelStreamText, 10, true},
      {"text, version 1", kModelStreamText, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PolyClass written;
    written.Own.FillPattern = 27;
    written.Own.FillColor = {10, 200, 30};
    written.Own.OutlineShown = 0;
    written.Own.Reversed = 1;
    // 6.5 and 2.25 have exact binary values and short decimal forms, so the exact comparisons
    // below hold for the text form too.
    written.Own.ShapeValue = 6.5;
    written.Own.XAxis = {0, 1, 0};
    written.Own.YAxis = {-1, 0, 0};
    written.Own.Width = 2.25;
    written.Own.FreeInnerPoint = 7;
    PolyClassFilePtr f(std::tmpfile());
    // The text level is kept outside the stream, so it is reset before writing and again before
    // reading; otherwise each would start from whatever the step before it left.
    ModelTextResetLevel();
    EXPECT_EQ(written.SaveData(f.get(), c.mode, c.fileVersion), kEntKeep);
    // A marker straight after the record. Reading it back whole shows that LoadData consumed
    // neither too little nor too much.
    std::fputs("AFTER\n", f.get());
    std::rewind(f.get());
    ModelTextResetLevel();
    PolyClass read;
    ASSERT_EQ(read.LoadData(f.get(), c.mode), kEntKeep);
    EXPECT_EQ(read.FillPattern(), 27);
    EXPECT_EQ(read.FillColor(), (RGBColor{10, 200, 30}));
    EXPECT_EQ(read.Own.OutlineShown, 0);
    EXPECT_EQ(read.Own.Reversed, 1);
    EXPECT_EQ(read.Own.ShapeValue, 6.5);
    EXPECT_TRUE(Same(read.Own.XAxis, {0, 1, 0}));
    // XAxis x YAxis is (0,1,0) x (-1,0,0) = (0,0,1); with Reversed set the normal is the opposite,
    // (0,0,-1).
    EXPECT_TRUE(Same(read.GetNormal(), {0, 0, -1})) << "reversed: YAxis x XAxis";
    EXPECT_EQ(read.Own.Width, 2.25);
    EXPECT_EQ(read.Own.FreeInnerPoint, c.keepsInnerPoint ? 7u : 0u);
    char after[8] = {};
    ASSERT_NE(std::fgets(after, sizeof after, f.get()), nullptr);
    EXPECT_STREQ(after, "AFTER\n") << "the reader stops at the record's end";
  }
}

TEST(PolygonRecord, ACutRecordIsRefusedAndLeavesTheFill) {
  PolyClass written;
  written.Own.FillPattern = 1;
  PolyClassFilePtr f(std::tmpfile());
  written.SaveData(f.get(), kModelStreamBinary, 10);
  const long size = std::ftell(f.get());
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  std::rewind(f.get());
  ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f.get()), bytes.size());
  PolyClassFilePtr cut(std::tmpfile());
  // Half the bytes are enough to start a record but not to finish it.
  std::fwrite(bytes.data(), 1, bytes.size() / 2, cut.get());
  std::rewind(cut.get());
  PolyClass read;
  // Differs from the 1 in the cut record, so a reader that stored fields before finding the end
  // would show here.
  read.Own.FillPattern = 9;
  EXPECT_EQ(read.LoadData(cut.get(), kModelStreamBinary), kEntSkip);
  EXPECT_EQ(read.FillPattern(), 9);
}

TEST(PolygonCopy, APolygonAlongCurvesCopiesAsPointsWithItsFill) {
  PolyClass along;
  along.Header.SubType = PolyClass::kSubtypeAlongCurves;
  const Pt3D square[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  along.AssignPoints(square, 5);
  along.Own.FillPattern = 4;
  along.Own.FillColor = {1, 2, 3};
  Xform3D move;
  move.SetIdentity();
  move.Translate(5, 0, 0);
  std::unique_ptr<EntData> copy(along.Copy(move));
  // The cast only looks at the object; ownership stays with copy.
  auto* polygon = dynamic_cast<PolyClass*>(copy.get());
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(polygon->Header.SubType, PolyClass::kSubtypePoints);
  EXPECT_EQ(polygon->FillPattern(), 4);
  EXPECT_EQ(polygon->FillColor(), (RGBColor{1, 2, 3}));
  ASSERT_EQ(polygon->NumDefPts, 5);
  // The third corner (1,1,0) moved by 5 in x.
  EXPECT_TRUE(Same(polygon->Pts[2], {6, 1, 0}));
  PolyClass empty;
  EXPECT_EQ(empty.Copy(move), nullptr) << "a polygon without points has no copy";
}

// Curves are chained nearest end first, turned where they meet the chain
// the other way round, and the outline is closed once.
TEST(PolygonChain, CurvesJoinAtTheirNearestEnds) {
  struct Case {
    const char* name;
    // One inner list per line entity, in the order the curves are handed over.
    std::vector<std::vector<Pt3D>> lines;
    std::vector<Pt3D> outline;
  };
  // The outlines list exact order and direction. In the case that meets the chain's start, the
  // chain itself is turned to (1,0), (0,0) before (0,1) is added. Collinear points are dropped
  // within one line only: (0,0.5) on the closing side and (1,0) between (1,1) and (1,-1) are
  // joints and stay.
  const Case cases[] = {
      {"in order", {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 1, 0}}, {{1, 1, 0}, {0, 0, 0}}},
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}},
      {"second reversed", {{{0, 0, 0}, {1, 0, 0}}, {{1, 1, 0}, {1, 0, 0}}},
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}},
      {"meets the chain's start", {{{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {0, 0, 0}}},
       {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}}},
      {"nearest first, not list order",
       {{{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {0, 0.5, 0}}, {{1, 0, 0}, {1, 1, 0}}, {{1, 1, 0}, {0, 1, 0}}},
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0.5, 0}, {0, 0, 0}}},
      {"collinear points dropped", {{{0, 0, 0}, {0.5, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}},
      {"of two curves meeting the chain, the earlier in the list",
       {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 1, 0}}, {{1, 0, 0}, {1, -1, 0}}},
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 0}, {1, -1, 0}, {0, 0, 0}}},
      {"a curve meeting the chain's start before a later one meeting its end",
       {{{0, 0, 0}, {1, 0, 0}}, {{5, 5, 0}, {0, 0, 0}}, {{1, 0, 0}, {1, 1, 0}}},
       {{5, 5, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {5, 5, 0}}},
      {"a chain already closed is not closed again",
       {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 1, 0}}, {{1, 1, 0}, {0, 0.00005, 0}}},
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0.00005, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<EntData>> lines;
    for (const auto& pts : c.lines) lines.push_back(LineOf(pts));
    std::vector<Pt3D> outline;
    ASSERT_TRUE(PolyClass::GatherCurveChain(Raw(lines), &outline, 20));
    // Stops on a wrong size, since the loop below indexes the expected outline by the gathered
    // one.
    ASSERT_EQ(outline.size(), c.outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) EXPECT_TRUE(Same(outline[i], c.outline[i])) << i;
  }
}

// A line of loose segments gives its segments end to end.
TEST(PolygonChain, LooseSegmentsOfALineArePutEndToEnd) {
  // Three pairs: (1,0)-(1,1), (0,0)-(1,0) and (1,1)-(0,0). Joined at their shared ends they need
  // four points, the last repeating the first.
  auto segments = LineOf({{1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}});
  // With this subtype the points are taken two by two as separate segments, not as one run.
  segments->Header.SubType = 2;
  const std::vector<Pt3D> points = PolyClass::SampleCurve(segments.get(), 20);
  ASSERT_EQ(points.size(), 4u) << "a closed triangle, not a zigzag through the pairs";
  EXPECT_TRUE(Same(points.front(), points.back()));
}

TEST(PolygonChain, ThingsThatGiveNoPointsAreSkipped) {
  std::vector<std::unique_ptr<EntData>> owned;
  owned.push_back(std::make_unique<EntData>());  // not a curve
  owned.back()->Header.SetKind(EntKind::kText);
  owned.push_back(std::make_unique<EntData>());  // a circle without an evaluator
  // Relies on no evaluator being installed for circles, which is why the sampling test removes its
  // own again.
  owned.back()->Header.SetKind(EntKind::kCircle);
  owned.push_back(LineOf({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}));
  std::vector<Pt3D> outline;
  ASSERT_TRUE(PolyClass::GatherCurveChain(Raw(owned), &outline, 20));
  EXPECT_EQ(outline.size(), 4u);
  PolyClass polygon;
  EXPECT_EQ(ChainCurvesToPoints({owned[0].get(), owned[1].get()}, &polygon, 20), ChainResult::kNoPoints);
  EXPECT_EQ(polygon.NumDefPts, 0);
}

// The application's point buffer holds 4000 points; a longer outline must
// come through whole, and one past the limit is refused, never cut.
TEST(PolygonChain, LongOutlinesGrowAndOverlongOnesAreRefused) {
  std::vector<Pt3D> zigzag;
  // Alternating y keeps neighbouring points from being collinear, so none is dropped. The last
  // point, i = 5999, has y 0.01 and lies away from the start, so a closing point is added. The
  // sample count of 20 does not limit a line.
  for (int i = 0; i < 6000; ++i) zigzag.push_back({i * 0.01, (i % 2) * 0.01, 0});
  std::vector<std::unique_ptr<EntData>> owned;
  owned.push_back(LineOf(zigzag));
  PolyClass polygon;
  ASSERT_EQ(ChainCurvesToPoints(Raw(owned), &polygon, 20), ChainResult::kMade);
  EXPECT_EQ(polygon.NumDefPts, 6001) << "every point and the closing one";
  EXPECT_TRUE(Same(polygon.Pts[5999], zigzag.back()));

  PolyClass refused;
  EXPECT_EQ(ChainCurvesToPoints(Raw(owned), &refused, 20, 5000), ChainResult::kTooManyPoints);
  EXPECT_EQ(refused.NumDefPts, 0) << "nothing half made";
  // Filled beforehand to show that a refusal empties the outline instead of leaving old points in
  // it.
  std::vector<Pt3D> outline{{9, 9, 9}};
  EXPECT_FALSE(PolyClass::GatherCurveChain(Raw(owned), &outline, 20, 6000)) << "the closing point counts";
  EXPECT_TRUE(outline.empty());
}

// A curve that is not a line gives as many points as asked, through its
// evaluator.
TEST(PolygonChain, OtherCurvesAreSampled) {
  CurveHooks hooks;
  // The entity is ignored, so the circle below needs no geometry. The parameter runs from 0 to 1
  // over a full turn.
  hooks.evaluate = [](EntData*, double t, Pt3D* p, Pt3D* tangent) {
    const double a = 2 * M_PI * t;
    *p = {std::cos(a), std::sin(a), 0};
    *tangent = {-std::sin(a), std::cos(a), 0};
    return true;
  };
  CurveClass::Install(EntKind::kCircle, hooks);
  EntData circle;
  circle.Header.SetKind(EntKind::kCircle);
  const std::vector<Pt3D> points = PolyClass::SampleCurve(&circle, 25);
  // Hooks are installed per kind, not per entity, so they are removed before the first ASSERT can
  // leave the test and affect later ones.
  CurveClass::Install(EntKind::kCircle, CurveHooks{});
  ASSERT_EQ(points.size(), 25u);
  EXPECT_TRUE(Same(points.front(), points.back()));
  // 25 points make 24 steps, so point 6 is at t = 0.25, a quarter turn: (0,1,0).
  EXPECT_TRUE(Same(points[6], {std::cos(M_PI / 2), 1, 0}));
}

}  // namespace

namespace {

// The common part and the class record together end where they were
// written, in both forms.
TEST(PolygonRecord, TheWholeRecordIsReadToItsEnd) {
  for (short mode : {kModelStreamBinary, kModelStreamText}) {
    PolyClass written;
    const Pt3D square[5] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}, {0, 0, 0}};
    written.AssignPoints(square, 5);
    written.Header.SubType = 6;
    PolyClassFilePtr f(std::tmpfile());
    ModelTextResetLevel();
    written.Save(f.get(), mode, 10);
    // Taken before the marker is written, so it is the exact position at which Load has to stop.
    const long end = std::ftell(f.get());
    std::fputs("AFTER\n", f.get());
    std::rewind(f.get());
    ModelTextResetLevel();
    PolyClass read;
    EXPECT_EQ(read.Load(f.get(), mode), kEntKeep);
    EXPECT_EQ(std::ftell(f.get()), end) << mode;
    EXPECT_EQ(read.Header.SubType, 6);
    EXPECT_EQ(read.NumDefPts, 5);
  }
}

// The entity-building interface's polygon: through the points, outlined and
// unfilled whatever the defaults; too few or unusable points are refused.
TEST(PolygonBuilder, ThroughPointsOutlinedAndUnfilled) {
  const Pt3D square[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  EntData* made = nullptr;
  ASSERT_EQ(EntApi::NewPolygon(square, 4, &made), EntApi::kDone);
  // The builder hands the new entity to its caller, who must delete it.
  std::unique_ptr<EntData> owned(made);
  auto* polygon = dynamic_cast<PolyClass*>(made);
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(polygon->Header.IsSubType(255), PolyClass::kSubtypePoints);
  EXPECT_EQ(polygon->Own.FillPattern, 0);
  EXPECT_EQ(polygon->Own.OutlineShown, 1);
  // Still 4: unlike the curve chain, the builder adds no closing point.
  EXPECT_EQ(polygon->NumDefPts, 4);
  EXPECT_GT(polygon->NumDispPts, 0);
  const Pt3D bad[3] = {{0, 0, 0}, {1, 0, 0}, {NAN, 1, 0}};
  // Two good points fail by their number alone; three are refused for the NaN coordinate.
  for (int count : {2, 3}) {
    // A non-null marker that is never dereferenced; it shows that a refusal sets the result to
    // null and does not just leave it untouched.
    EntData* refused = reinterpret_cast<EntData*>(1);
    EXPECT_EQ(EntApi::NewPolygon(count == 2 ? square : bad, count, &refused), EntApi::kRefused) << count;
    EXPECT_EQ(refused, nullptr);
  }
}

}  // namespace
