// Kernel curves: control-point curves from NURBS records, interpolated
// curves with end slopes, their records in both stream forms, reversal,
// point removal, display resolution and the memory of failed regenerations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisKernel.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelStream.h"
#include "files/stream/ModelTextCodec.h"

namespace {

struct Form {
  short kind;
  const char* name;
};
constexpr Form kForms[] = {{kModelStreamBinary, "binary"}, {kModelStreamText, "text"}};

// A cubic on a knot vector far from uniform, so that a reversal that left
// the knots as they are would move the curve.
NurbData SkewedCubic() {
  // Six points and degree 3 need 6 + 3 + 1 = 10 knots. The two interior knots sit close to the
  // start, which makes the curve lopsided in its parameter.
  NurbData r;
  r.degree = 3;
  r.controlPoints = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {5, 1, 0}, {6, -1, 2}, {8, 0, 0}};
  r.weights.assign(6, 1.0);
  r.knots = {0, 0, 0, 0, 0.1, 0.15, 1, 1, 1, 1};
  r.paramEnd = 1;
  return r;
}

// A quarter circle of radius 2 about the origin. The middle weight, the cosine of 45 degrees,
// makes it exact: at t = 0.5 both x and y are (2 + 2.828) / 3.414 = 1.414, at distance 2 from the
// origin.
NurbData RationalArc() {
  NurbData r;
  r.degree = 2;
  r.rational = 1;
  r.controlPoints = {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  r.weights = {1, std::sqrt(0.5), 1};
  r.knots = {0, 0, 0, 1, 1, 1};
  r.paramEnd = 1;
  return r;
}

// A failed evaluation is recorded with its parameter and the test goes on with a default point,
// since ASSERT cannot be used in a function that returns a value.
Pt3D At(ACurveClass& curve, double t) {
  Pt3D p;
  EXPECT_EQ(curve.Evaluate(0, t, &p, nullptr), 1) << t;
  return p;
}

class ACurveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running without a kernel.
    ASSERT_EQ(KernelStart(), 1);
    // Text reads keep their state between streams; each test starts afresh.
    ModelTextResetLevel();
  }

  // The last two points are the slope handles of the start and the end, and the ones before them
  // are interpolated. S1 and S2 tell which handle is fixed, and R1 is the distance at which a
  // derived handle is put from its end point. The curve comes back without an edge; the tests call
  // Regenerate themselves.
  static std::unique_ptr<ACurveClass> Interpolated(std::vector<Pt3D> points, short fixStart, short fixEnd) {
    auto curve = std::make_unique<ACurveClass>();
    curve->Header.SetSubType(ACurveSubType::kInterpolated);
    curve->AssignPoints(points.data(), static_cast<int>(points.size()));
    curve->S1 = fixStart;
    curve->S2 = fixEnd;
    curve->R1 = 2;
    return curve;
  }

  // Writes the record and reads it into a new curve; the value after the
  // record tells whether the reader stopped at its end.
  static std::unique_ptr<ACurveClass> RoundTrip(ACurveClass& curve, short kind, short fileVersion) {
    std::FILE* f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    EXPECT_EQ(curve.SaveData(f, kind, fileVersion), kEntKeep);
    ModelWriteShort(f, kind, 4321);
    std::rewind(f);
    auto read = std::make_unique<ACurveClass>();
    // LoadData is called on its own here, so the subtype is set beforehand.
    read->Header.SetSubType(curve.Header.SubType);
    EXPECT_EQ(read->LoadData(f, kind), kEntKeep);
    EXPECT_EQ(ModelReadShort(f, kind), 4321);
    std::fclose(f);
    return read;
  }
};

TEST_F(ACurveTest, ControlPointCurveFollowsItsRecord) {
  std::unique_ptr<ACurveClass> arc(ACurveClass::ConstructFromData(RationalArc()));
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->Header.SubType, ACurveSubType::kControlPoints);
  ASSERT_EQ(arc->NumDefPts, 3);
  // The constant radius holds only if the weights reach the kernel: without them the point at 0.5
  // would be (1.5, 1.5, 0), about 2.12 from the origin.
  for (double t : {0.0, 0.2, 0.5, 0.77, 1.0}) EXPECT_NEAR(At(*arc, t).Length(), 2.0, 1e-9) << t;

  // Moving a defining point moves the control point and the curve.
  arc->Pts[1] = Pt3D{4, 4, 0};
  ASSERT_TRUE(arc->Regenerate());
  EXPECT_EQ(arc->nurbData->controlPoints[1].x, 4);
  EXPECT_GT(At(*arc, 0.5).Length(), 2.5);

  // The record read back from the edge describes the same curve.
  NurbData back;
  ASSERT_EQ(CurveEntityToNurbData(arc.get(), &back, 1), 1);
  EXPECT_EQ(back.degree, 2);
  EXPECT_EQ(back.rational, 1);
  EXPECT_EQ(back.controlPoints.size(), 3u);
  // The range must span the whole knot vector, whatever values the conversion gives the knots.
  EXPECT_EQ(back.paramStart, back.knots.front());
  EXPECT_EQ(back.paramEnd, back.knots.back());
}

TEST_F(ACurveTest, ReversalMirrorsTheKnots) {
  std::unique_ptr<ACurveClass> curve(ACurveClass::ConstructFromData(SkewedCubic()));
  ASSERT_NE(curve, nullptr);
  std::vector<Pt3D> before;
  // Sampled first, because ReverseDirection changes the curve in place.
  for (int i = 0; i <= 10; ++i) before.push_back(At(*curve, i / 10.0));
  curve->ReverseDirection(0);
  // Mirroring replaces k by 1 - k and reverses the order, so 0.1 and 0.15 come out as 0.85 and
  // 0.9.
  EXPECT_EQ(curve->nurbData->knots, (std::vector<double>{0, 0, 0, 0, 0.85, 0.9, 1, 1, 1, 1}));
  EXPECT_EQ(curve->Pts[0].x, 8);
  for (int i = 0; i <= 10; ++i)
    EXPECT_NEAR(Pt3DDistance(At(*curve, 1 - i / 10.0), before[static_cast<std::size_t>(i)]), 0, 1e-9) << i;

  // A kept edge turns round through its NURBS form.
  auto kept = std::make_unique<ACurveClass>();
  std::unique_ptr<EntData> source(ACurveClass::ConstructFromData(SkewedCubic()));
  // The edge changes hands: clearing the pointer in the source leaves a single owner to release
  // it. The kept curve has an edge and two end points but no NURBS record.
  kept->kernelEntity = static_cast<ACurveClass*>(source.get())->kernelEntity;
  static_cast<ACurveClass*>(source.get())->kernelEntity = nullptr;
  const Pt3D ends[2] = {before.front(), before.back()};
  kept->AssignPoints(ends, 2);
  kept->ReverseDirection(0);
  for (int i = 0; i <= 10; ++i)
    EXPECT_NEAR(Pt3DDistance(At(*kept, 1 - i / 10.0), before[static_cast<std::size_t>(i)]), 0, 1e-9) << i;
  EXPECT_EQ(kept->Pts[0].x, 8);
}

TEST_F(ACurveTest, InconsistentRecordsNeverReachTheKernel) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas capture nothing.
    void (*spoil)(NurbData&);
  };
  const Case cases[] = {
      {"degree 0", [](NurbData& r) { r.degree = 0; }},
      {"knots decrease", [](NurbData& r) { r.knots[5] = 0.05; }},
      {"too few knots", [](NurbData& r) { r.knots.pop_back(); }},
      {"too few points for the degree", [](NurbData& r) {
         // A cubic needs at least four points. The weights shrink along with the points, and the
         // six knots are those of a quadratic on three points (3 + 2 + 1).
         r.controlPoints.resize(3), r.weights.resize(3), r.knots = {0, 0, 0, 1, 1, 1};
       }},
      {"zero weight", [](NurbData& r) { r.rational = 1, r.weights[2] = 0; }},
      {"NaN knot", [](NurbData& r) { r.knots[4] = std::nan(""); }},
      {"NaN point", [](NurbData& r) { r.controlPoints[3].z = std::nan(""); }},
      {"weights missing", [](NurbData& r) { r.weights.clear(); }},
  };
  for (const Case& c : cases) {
    // A fresh record for each case keeps one kind of damage from hiding another.
    NurbData record = SkewedCubic();
    c.spoil(record);
    // The problem comes back as text, and an empty text means a sound record.
    EXPECT_FALSE(NurbDataProblem(record).empty()) << c.name;
    EXPECT_EQ(ACurveClass::ConstructFromData(record), nullptr) << c.name;

    // Loaded with such a record, the curve keeps it but makes no edge; the
    // failure stays failed (and is reported once), however often it is asked.
    ACurveClass curve;
    curve.Header.SetSubType(ACurveSubType::kControlPoints);
    curve.nurbData = record.Copy();
    curve.AssignPoints(record.controlPoints.data(), static_cast<int>(record.controlPoints.size()));
    EXPECT_FALSE(curve.Regenerate()) << c.name;
    EXPECT_FALSE(curve.Regenerate()) << c.name;
    // The lowest bit of DisplayMethod is expected to be set after the failures.
    EXPECT_EQ(curve.DisplayMethod & 1, 1) << c.name;
    EXPECT_EQ(curve.kernelEntity, nullptr) << c.name;
    ASSERT_NE(curve.nurbData, nullptr) << c.name;
  }
}

TEST_F(ACurveTest, RecordsRoundTripInBothForms) {
  for (const Form& form : kForms) {
    // The two versions lie on either side of the one from which the record holds the body.
    for (short fileVersion : {short{5}, short{6}}) {
      SCOPED_TRACE(std::string(form.name) + " version " + std::to_string(fileVersion));
      std::unique_ptr<ACurveClass> curve(ACurveClass::ConstructFromData(SkewedCubic()));
      ASSERT_NE(curve, nullptr);
      curve->PId = 42;
      curve->S3 = -7;
      // A third has no short decimal form, so the exact comparison after the read requires the
      // text form to keep a double's full precision.
      curve->R7 = 1.0 / 3;
      curve->ReverseNormals = 1;
      std::unique_ptr<ACurveClass> read = RoundTrip(*curve, form.kind, fileVersion);
      EXPECT_EQ(read->PId, 42);
      EXPECT_EQ(read->S3, -7);
      EXPECT_EQ(read->R7, 1.0 / 3);
      EXPECT_EQ(read->ReverseNormals, 1);
      ASSERT_NE(read->nurbData, nullptr);
      EXPECT_EQ(read->nurbData->knots, SkewedCubic().knots);
      EXPECT_EQ(read->nurbData->controlPoints[4].z, 2);
      EXPECT_EQ(read->nurbData->weights, SkewedCubic().weights);
      // Only versions with the body in the record bring the edge back.
      EXPECT_EQ(read->kernelEntity != nullptr, fileVersion >= 6);
    }
  }
}

TEST_F(ACurveTest, DamagedNurbsRecordsAreRefusedOrPassedOver) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    // A NURBS record of another version: the curve loads without it and the
    // reader goes on after the kernel curve's record.
    {
      std::FILE* f = std::tmpfile();
      // The length field opened here is closed after the sections end. It is what lets a reader
      // find the end of a record whose contents it does not know.
      const long field = ModelWriteLengthBegin(f, form.kind);
      ModelWriteShort(f, form.kind, 2);
      ModelWriteSectionBegin(f, form.kind, "ACurve");
      ModelWriteSectionBegin(f, form.kind, "PId, S1..S4");
      ModelWriteLong(f, form.kind, 0);
      // The 5 lands in S2, which is checked after the read to show that the fields before the
      // unknown record survive.
      for (std::int16_t s : {0, 5, 0, 0}) ModelWriteShort(f, form.kind, s);
      ModelWriteSectionEnd(f, form.kind);
      ModelWriteSectionBegin(f, form.kind, "R1..R7");
      for (int i = 0; i < 7; ++i) ModelWriteDouble(f, form.kind, 0.5);
      ModelWriteSectionEnd(f, form.kind);
      ModelWriteSectionBegin(f, form.kind, "ReverseNormals, DisplayMethod, Surfaces Ptr");
      ModelWriteChar(f, form.kind, 0);
      ModelWriteChar(f, form.kind, 0);
      ModelWriteULong(f, form.kind, 0);
      ModelWriteULong(f, form.kind, 1);
      ModelWriteShort(f, form.kind, 9);  // a NURBS record of an unknown version
      // Filler for the unknown record's contents. A reader that stopped after the version number
      // would take these bytes for the 4321 that follows the record.
      for (int i = 0; i < 5; ++i) ModelWriteDouble(f, form.kind, 77);
      ModelWriteSectionEnd(f, form.kind);
      ModelWriteSectionEnd(f, form.kind);
      ModelWriteLengthEnd(f, form.kind, field);
      ModelWriteShort(f, form.kind, 4321);
      std::rewind(f);
      ACurveClass read;
      EXPECT_EQ(read.LoadData(f, form.kind), kEntKeep);
      EXPECT_EQ(read.nurbData, nullptr);
      EXPECT_EQ(read.S2, 5);
      EXPECT_EQ(read.R7, 0.5);
      EXPECT_EQ(ModelReadShort(f, form.kind), 4321);
      std::fclose(f);
    }
    // Hostile counts: the reader refuses them before allocating.
    for (std::int16_t points : {std::int16_t{-3}, std::int16_t{32767}}) {
      std::FILE* f = std::tmpfile();
      ModelWriteShort(f, form.kind, 1);
      ModelWriteSectionBegin(f, form.kind, "NurbDataClass");
      for (std::int16_t v : {std::int16_t{0}, std::int16_t{0}, std::int16_t{3}, std::int16_t{0}, points})
        ModelWriteShort(f, form.kind, v);
      ModelWriteShort(f, form.kind, 32767);
      ModelWriteDouble(f, form.kind, 0);
      ModelWriteDouble(f, form.kind, 1);
      // Twenty doubles are far fewer than the large counts announce, so a reader that went by them
      // would run off the end of the file.
      for (int i = 0; i < 20; ++i) ModelWriteDouble(f, form.kind, i);
      std::rewind(f);
      NurbData record;
      EXPECT_EQ(record.Read(f, form.kind), kEntLoadFailed) << points;
      EXPECT_TRUE(record.controlPoints.empty());
      EXPECT_TRUE(record.knots.empty());
      std::fclose(f);
    }
  }
}

TEST_F(ACurveTest, InterpolatedCurveKeepsFixedSlopesAndDerivesFreeOnes) {
  const std::vector<Pt3D> through = {{0, 0, 0}, {3, 2, 0}, {6, 0, 0}};
  // Start slope fixed straight up, end slope derived.
  auto curve = Interpolated({through[0], through[1], through[2], {0, 5, 0}, {0, 0, 0}}, 1, 0);
  ASSERT_TRUE(curve->Regenerate());
  for (double t : {0.0, 1.0}) EXPECT_NEAR(Pt3DDistance(At(*curve, t), through[t == 0 ? 0 : 2]), 0, 1e-9);
  Pt3D p, d;
  ASSERT_EQ(curve->Evaluate(0, 0.0, &p, &d), 1);
  EXPECT_NEAR(d.Normalized().y, 1.0, 1e-9);
  EXPECT_EQ(curve->Pts[3].y, 5);  // the fixed handle stays where it was put
  ASSERT_EQ(curve->Evaluate(0, 1.0, &p, &d), 1);
  // The derived handle lies R1 = 2 beyond the end point along the unit tangent there.
  EXPECT_NEAR(Pt3DDistance(curve->Pts[4], p + 2.0 * d.Normalized()), 0, 1e-9);

  // Reversed, the curve runs back over the same points with its slopes.
  std::vector<Pt3D> before;
  for (int i = 0; i <= 8; ++i) before.push_back(At(*curve, i / 8.0));
  curve->ReverseDirection(0);
  for (int i = 0; i <= 8; ++i)
    EXPECT_NEAR(Pt3DDistance(At(*curve, 1 - i / 8.0), before[static_cast<std::size_t>(i)]), 0, 1e-6) << i;
  // The fixed flag travels with its slope: fixed start and free end become free start and fixed
  // end.
  EXPECT_EQ(curve->S2, 1);
  EXPECT_EQ(curve->S1, 0);
}

TEST_F(ACurveTest, PointRemovalSparesSlopeHandlesAndShortCurves) {
  // Four entries are two interpolated points and two handles; taking one away would leave a single
  // point to interpolate, so the call must refuse and change nothing.
  auto shortCurve = Interpolated({{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {2, 0, 0}}, 1, 1);
  EXPECT_EQ(shortCurve->RemovePoint({1, 1, 0}), 0);
  EXPECT_EQ(shortCurve->NumDefPts, 4);

  // The point (2, 0, 0) occurs twice, at index 2 as an interpolated point and at index 5 as the
  // end handle.
  auto curve = Interpolated({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {5, 5, 0}, {2, 0, 0}}, 1, 1);
  ASSERT_TRUE(curve->Regenerate());
  EXPECT_EQ(curve->RemovePoint({5, 5, 0}), 0);  // the start handle
  EXPECT_EQ(curve->RemovePoint({2, 0, 0}), 1);  // the interpolated point, not the end handle equal to it
  ASSERT_EQ(curve->NumDefPts, 5);
  // After the removal (3, 1, 0) has moved up to index 2, and the end handle has moved from index 5
  // to 4 unchanged.
  EXPECT_EQ(curve->Pts[2].x, 3);
  EXPECT_EQ(curve->Pts[4].x, 2);

  std::unique_ptr<ACurveClass> cubic(ACurveClass::ConstructFromData(SkewedCubic()));
  ASSERT_NE(cubic, nullptr);
  EXPECT_EQ(cubic->RemovePoint({3, 3, 1}), 1);
  EXPECT_EQ(cubic->nurbData->controlPoints.size(), 5u);
  // Five points of a cubic go with nine knots, so an empty problem text shows that the knots and
  // weights were cut down along with the points.
  EXPECT_TRUE(NurbDataProblem(*cubic->nurbData).empty());
  EXPECT_NE(cubic->kernelEntity, nullptr);
}

TEST_F(ACurveTest, DisplayResolutionIsBoundedForEveryWinding) {
  struct Case {
    const char* name;
    std::uint8_t subType;
    std::uint8_t level;
    double pitch, axis;
    int points;
    short segments;
  };
  const Case cases[] = {
      {"plain curve, level 2", 0, 2, 0, 0, 2, 100},
      {"30 turns at level 4 with 3 points", 10, 4, 1, 30, 3, 3998},
      {"3 turns", 10, 1, 1, 3, 3, 150},
      {"17 turns", 10, 1, 1, 17, 3, 525},
      {"no pitch", 10, 1, 0, 30, 3, 150},
      {"no points", 0, 2, 0, 0, 0, 125},
  };
  for (const Case& c : cases) {
    ACurveClass curve;
    curve.Header.SetSubType(c.subType);
    curve.Header.DisplayLevel = c.level;
    curve.R1 = c.pitch;
    curve.R4 = c.axis;
    // Default points are enough, since the cases vary their number and not their position, and no
    // edge is ever made.
    std::vector<Pt3D> points(static_cast<std::size_t>(c.points));
    if (c.points > 0) curve.AssignPoints(points.data(), c.points);
    EXPECT_EQ(curve.GetDisplayResolution(), c.segments) << c.name;
  }
}

TEST_F(ACurveTest, CopiesAndTransformsCarryTheRecord) {
  std::unique_ptr<ACurveClass> curve(ACurveClass::ConstructFromData(RationalArc()));
  ASSERT_NE(curve, nullptr);
  Xform3D move;
  // Translations sit in the fourth row of the matrix, so this moves x by 10.
  move.m[3][0] = 10;
  std::unique_ptr<EntData> copy(curve->Copy(move));
  auto* moved = dynamic_cast<ACurveClass*>(copy.get());
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->nurbData->controlPoints[0].x, 12);
  // The copy has a record of its own: its first control point went from 2 to 12 while the
  // original's stayed.
  EXPECT_EQ(curve->nurbData->controlPoints[0].x, 2);
  EXPECT_NEAR(Pt3DDistance(At(*moved, 0.5), At(*curve, 0.5) + Pt3D{10, 0, 0}), 0, 1e-9);

  XformRequest request;
  request.mode = kXformQuiet;
  request.xform = move;
  // Unlike Copy, Transform works in place. Afterwards the original lies where the copy is, so the
  // two must agree at the same parameter without any offset.
  curve->Transform(request);
  EXPECT_EQ(curve->nurbData->controlPoints[2].x, 10);
  EXPECT_NEAR(Pt3DDistance(At(*moved, 0.5), At(*curve, 0.5)), 0, 1e-9);
}

}  // namespace
