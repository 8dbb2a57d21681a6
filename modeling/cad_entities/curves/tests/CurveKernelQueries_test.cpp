// The kernel's queries on curve entities by kind: closest points as
// fractions of the working range, lengths, points at a distance, crossings
// with planes and curves within the caller's room, splits, fillets, the
// circle parameters of edges and the centring of rectangular sheets.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisTransforms.h"
#include "acis/KernelWorkFlags.h"
#include "acis/EdgeReferencePoints.h"
#include "acis/FaceEvaluation.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurveFillets.h"
#include "cad_entities/curves/CurveIntersect.h"
#include "cad_entities/curves/CurveKernelServices.h"
#include "cad_entities/curves/CurveSnapOps.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "kernel/FaceQueries.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "math/Xform3D.h"

namespace {

using curvetest::Arc;
using curvetest::Circle;
using curvetest::Line;
using curvetest::Owned;
using curvetest::Polyline;
using curvetest::Through;

constexpr double kCurveKernelQueriesPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Pt3D CurveKernelQueriesAt(EntData* curve, double t) {
  Pt3D p;
  EXPECT_EQ(dynamic_cast<CurveClass*>(curve)->Evaluate(0, t, &p, nullptr), 1) << t;
  return p;
}

double Length(EntData* curve) {
  double length = 0;
  EXPECT_EQ(CurveEntityLength(curve, 0.01, &length, 0, 1), 1);
  return length;
}

// A kernel curve bound to the curve's edge, the edge turned round when
// reversed is set; it keeps no display points.
Owned KernelCurveOf(EntData* curve, bool reversed) {
  kern::BodyPtr edge;
  EXPECT_EQ(MakeAcisCurveBody(curve, edge), 1);
  if (reversed) {
    EXPECT_TRUE(kern::Reverse(*edge).ok());
  }
  auto kept = std::make_unique<ACurveClass>();
  EXPECT_EQ(ReplaceAcisEntity(kept.get(), edge.release(), 0), 1);
  return kept;
}

// An application context for the test's lifetime, unless one is installed.
class ContextForTest {
 public:
  ContextForTest() : owned_(globals ? nullptr : std::make_unique<AppContext>()) {
    if (owned_) globals = owned_.get();
  }
  ~ContextForTest() {
    if (owned_) globals = nullptr;
  }

 private:
  std::unique_ptr<AppContext> owned_;
};

class CurveKernelQueriesTest : public curvetest::CurvePairTest {
  ContextForTest context_;
};

// A curve whose edge cannot be made, noting what the kernel work was let do
// while it tried.
class RefusingCurve : public CurveClass {
 public:
  bool MakeKernelEdge() override {
    escapeWhileMaking = globals->EscapePollEnabled;
    progressWhileMaking = KernelWork().AllowProgress;
    return false;
  }
  int escapeWhileMaking = -1, progressWhileMaking = -1;
};

// One row per kind of curve: where it starts and ends, how long it is and
// its working range.
TEST_F(CurveKernelQueriesTest, ClosestPointsLengthsAndDistancesByKind) {
  Owned line = Line({0, 0, 0}, {4, 0, 0});
  Owned circle = Circle({0, 0, 0}, 2);
  Owned arc = Arc({0, 0, 0}, 2, 0, 90);
  Owned spline = Through({{0, 0, 0}, {1, 1, 0}, {3, -1, 0}, {4, 0, 0}});
  Owned reversed = KernelCurveOf(arc.get(), true);
  struct Case {
    const char* name;
    EntData* curve;
    Pt3D start, end;
    double rangeStart, rangeEnd;  // the working range, for the raw parameter
  };
  const Case cases[] = {
      {"line", line.get(), {0, 0, 0}, {4, 0, 0}, kNaN, kNaN},
      {"circle", circle.get(), {2, 0, 0}, {2, 0, 0}, 0, 2 * kCurveKernelQueriesPi},
      {"arc", arc.get(), {2, 0, 0}, {0, 2, 0}, 0, kCurveKernelQueriesPi / 2},
      {"B-spline", spline.get(), {0, 0, 0}, {4, 0, 0}, kNaN, kNaN},
      {"reversed arc", reversed.get(), {0, 2, 0}, {2, 0, 0}, -kCurveKernelQueriesPi / 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double whole = Length(c.curve);
    Pt3D foot, derivative;
    double t = 0.3;
    // Feet at the ends are exactly 0 and 1 (a closed curve's start is 0).
    ASSERT_EQ(CurveEntityClosestPoint(c.curve, c.start, &foot, &derivative, &t), 1);
    EXPECT_EQ(t, 0);
    EXPECT_LT(Pt3DDistance(foot, c.start), 1e-9);
    if (Pt3DDistance(c.start, c.end) > 0) {
      t = 0.3;
      ASSERT_EQ(CurveEntityClosestPoint(c.curve, c.end, &foot, &derivative, &t), 1);
      EXPECT_EQ(t, 1);
    }
    // The middle, from off the curve: the derivative runs along the curve.
    const Pt3D middle = CurveKernelQueriesAt(c.curve, 0.5);
    t = 0;
    ASSERT_EQ(CurveEntityClosestPoint(c.curve, middle + Pt3D{0, 0, 1}, &foot, &derivative, &t), 1);
    EXPECT_NEAR(t, 0.5, 1e-7);
    EXPECT_LT(Pt3DDistance(foot, middle), 1e-7);
    Pt3D tangent;
    dynamic_cast<CurveClass*>(c.curve)->Evaluate(0, 0.5, nullptr, &tangent);
    EXPECT_NEAR(Pt3DDot(derivative.Normalized(), tangent.Normalized()), 1, 1e-9);
    if (!std::isnan(c.rangeStart)) {
      t = -10;
      ASSERT_EQ(CurveEntityClosestPoint(c.curve, middle, &foot, &derivative, &t), 1);
      EXPECT_NEAR(t, (c.rangeStart + c.rangeEnd) / 2, 1e-7) << "the raw parameter";
      // Turning at the radius' rate.
      EXPECT_NEAR(derivative.Length(), 2, 1e-9);
    }

    double length = -1;
    ASSERT_EQ(CurveEntityLength(c.curve, 0.01, &length, 0, 0.5), 1);
    // Every kind here but the B-spline runs at an even pace.
    if (c.curve != spline.get()) {
      EXPECT_NEAR(length, whole / 2, 1e-6);
    }

    Pt3D point;
    ASSERT_EQ(CurvePointAtDistance(c.curve, 0.01, whole / 4, &t, &point, &derivative), 1);
    ASSERT_EQ(CurveEntityLength(c.curve, 0.01, &length, 0, t), 1);
    EXPECT_NEAR(length, whole / 4, 1e-6);
    EXPECT_LT(Pt3DDistance(point, CurveKernelQueriesAt(c.curve, t)), 1e-9);
    // Past the end: the end itself.
    t = 0;
    ASSERT_EQ(CurvePointAtDistance(c.curve, 0.01, 2 * whole, &t, &point, &derivative), 1);
    EXPECT_EQ(t, 1);
    EXPECT_LT(Pt3DDistance(point, c.end), 1e-9);
  }
}

TEST_F(CurveKernelQueriesTest, FeetBeyondTheEndAndFailedAnswers) {
  // Seen from the far side of its circle, the arc's foot lies beyond its
  // end: a curve without display points says so by a fraction above 1, one
  // with them answers the nearest point of its polyline.
  Owned arc = Arc({0, 0, 0}, 2, 0, 90);
  Owned bare = KernelCurveOf(arc.get(), false);
  Pt3D foot, derivative;
  double t = 0;
  ASSERT_EQ(CurveEntityClosestPoint(bare.get(), {-3, 0, 0}, &foot, &derivative, &t), 1);
  EXPECT_NEAR(t, 2, 1e-9);
  ASSERT_GT(arc->NumDispPts, 1);
  t = 0;
  ASSERT_EQ(CurveEntityClosestPoint(arc.get(), {-3, 0, 0}, &foot, &derivative, &t), 1);
  // The polyline's end, along its last segment.
  const DPt3D& a = arc->DispPts[arc->NumDispPts - 2];
  const DPt3D& b = arc->DispPts[arc->NumDispPts - 1];
  EXPECT_LT(Pt3DDistance(foot, Pt3D{b.x, b.y, b.z}), 1e-9);
  EXPECT_LT(Pt3DDistance(derivative, Pt3D{b.x - a.x, b.y - a.y, b.z - a.z}.Normalized()), 1e-9);
  EXPECT_EQ(t, 1);

  // What the kernel cannot answer is no answer: 0, the outs cleared.
  foot = derivative = Pt3D{7, 7, 7};
  t = 0.5;
  EXPECT_EQ(CurveEntityClosestPoint(arc.get(), {kNaN, 0, 0}, &foot, &derivative, &t), 0);
  EXPECT_EQ(foot.x, 0);
  EXPECT_EQ(derivative.x, 0);
  EXPECT_EQ(t, 0);
  double length = 5;
  EXPECT_EQ(CurveEntityLength(arc.get(), 0.01, &length, kNaN, 1), 0);
  EXPECT_EQ(length, 0);
  Pt3D point{7, 7, 7};
  t = 0.5;
  EXPECT_EQ(CurvePointAtDistance(arc.get(), 0.01, kNaN, &t, &point, &derivative), 0);
  EXPECT_EQ(point.x, 0);
  EXPECT_EQ(t, 0);
  // A curve without an edge answers nothing.
  ACurveClass empty;
  EXPECT_EQ(CurvePointAtDistance(&empty, 0.01, 1, &t, &point, &derivative), 0);
}

// Lines and circles bind no body of their own: the entity distance makes
// their edges for the measurement.
TEST_F(CurveKernelQueriesTest, EntityDistanceBetweenCurvesWithoutABoundBody) {
  Owned line = Line({0, 0, 0}, {4, 0, 0});
  Owned above = Line({0, 3, 0}, {4, 3, 0});
  Owned circle = Circle({2, 10, 0}, 2);
  Owned beside = Circle({8, 10, 0}, 2);
  Owned arc = Arc({0, 0, 5}, 1, 0, 90);
  struct Case {
    const char* name;
    EntData *a, *b;
    double distance;
    bool onePair;  // parallel lines have no single pair of closest points
    Pt3D onA, onB;
  };
  const Case cases[] = {
      {"line to line", line.get(), above.get(), 3, false, {}, {}},
      {"line to circle", line.get(), circle.get(), 8, true, {2, 0, 0}, {2, 8, 0}},
      {"circle to circle", circle.get(), beside.get(), 2, true, {4, 10, 0}, {6, 10, 0}},
      {"line to arc", line.get(), arc.get(), 5, true, {1, 0, 0}, {1, 0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pt3D onA{7, 7, 7}, onB{7, 7, 7};
    double d = -1;
    ASSERT_EQ(AcisEntityDistance(c.a, c.b, &onA, &onB, &d), 1);
    EXPECT_NEAR(d, c.distance, 1e-6);
    EXPECT_NEAR(Pt3DDistance(onA, onB), c.distance, 1e-6);
    if (!c.onePair) continue;
    EXPECT_LT(Pt3DDistance(onA, c.onA), 1e-6);
    EXPECT_LT(Pt3DDistance(onB, c.onB), 1e-6);
  }
}

TEST_F(CurveKernelQueriesTest, RefreshingIsQuietAndKeepsTheOldEdgeOnFailure) {
  RefusingCurve curve;
  Owned arc = Arc({0, 0, 0}, 2, 0, 90);
  kern::BodyPtr edge;
  ASSERT_EQ(MakeAcisCurveBody(arc.get(), edge), 1);
  curve.kernelEntity = edge.release();
  kern::Body* old = curve.kernelEntity;
  globals->EscapePollEnabled = 1;
  KernelWork().AllowProgress = 1;
  EXPECT_EQ(RefreshCurveBody(&curve), 0);
  EXPECT_EQ(curve.escapeWhileMaking, 0) << "Esc does not interrupt";
  EXPECT_EQ(curve.progressWhileMaking, 0) << "no busy cursor";
  EXPECT_EQ(globals->EscapePollEnabled, 1);
  EXPECT_EQ(KernelWork().AllowProgress, 1);
  EXPECT_EQ(curve.kernelEntity, old);
}

TEST_F(CurveKernelQueriesTest, AtMostTenTangentPoints) {
  // Sixteen waves seen from far to their side touch more than ten lines
  // through the point, near each crest and trough.
  std::vector<Pt3D> wave;
  for (int i = 0; i <= 32; ++i) wave.push_back({i * 0.5, i % 2 ? 1.0 : -1.0, 0});
  Owned curve = Through(wave);
  const Pt3D from{-100, 0, 0};
  std::vector<Pt3D> points(11, Pt3D{kNaN, 0, 0});
  short count = -1;
  ASSERT_EQ(TangentLineFromPoint(curve.get(), from, {0, 0, 1}, points.data(), &count), 1);
  EXPECT_EQ(count, 10);
  EXPECT_TRUE(std::isnan(points[10].x));
  for (int i = 0; i < count; ++i) {
    Pt3D foot, derivative;
    double t = 0;
    ASSERT_EQ(CurveEntityClosestPoint(curve.get(), points[i], &foot, &derivative, &t), 1);
    EXPECT_LT(Pt3DDistance(foot, points[i]), 1e-6) << "on the curve";
    EXPECT_NEAR(Pt3DCross((points[i] - from).Normalized(), derivative.Normalized()).Length(), 0, 1e-4)
        << "the line from the point touches it";
  }
}

TEST_F(CurveKernelQueriesTest, CrossingsKeepToTheCallersRoom) {
  // A zigzag crossing the x axis twelve times, once in each segment.
  std::vector<Pt3D> zigzag;
  for (int i = 0; i <= 12; ++i) zigzag.push_back({static_cast<double>(i), i % 2 ? 1.0 : -1.0, 0});
  Owned saw = Polyline(zigzag);
  Owned axis = Line({-1, 0, 0}, {13, 0, 0});
  struct Case {
    int count;  // on entry
    int written;
  };
  // A plane takes room - 1: 0 stands for ten, a negative count for its size.
  for (const Case& c : {Case{0, 9}, Case{-50, 12}, Case{-3, 2}, Case{5, 4}, Case{1, 0}}) {
    SCOPED_TRACE(c.count);
    std::vector<Pt3D> points(static_cast<std::size_t>(std::max(std::abs(c.count), 10)), Pt3D{kNaN, 0, 0});
    short count = static_cast<short>(c.count);
    ASSERT_EQ(PlaneCurveCrossings(saw.get(), {0, 0, 0}, {0, 1, 0}, points.data(), &count), 1);
    ASSERT_EQ(count, c.written);
    for (int i = 0; i < count; ++i) EXPECT_NEAR(points[i].x, i + 0.5, 1e-9) << "in order along the curve";
    for (std::size_t i = static_cast<std::size_t>(count); i < points.size(); ++i) EXPECT_TRUE(std::isnan(points[i].x));
  }
  // Curves take the whole room: 0 stands for fifty.
  for (const Case& c : {Case{0, 12}, Case{-3, 3}, Case{7, 7}}) {
    SCOPED_TRACE(c.count);
    std::vector<Pt3D> points(50, Pt3D{kNaN, 0, 0});
    int count = c.count;
    IntersectCurveEntities(saw.get(), axis.get(), 0, points.data(), &count);
    EXPECT_EQ(count, c.written);
    EXPECT_TRUE(std::isnan(points[static_cast<std::size_t>(count)].x));
  }
  // The curve utilities' own crossing search keeps to its room as well.
  std::vector<Pt3D> room(6, Pt3D{kNaN, 0, 0});
  Owned wave = Through({{0, -1, 0}, {1.5, 1, 0}, {3, -1, 0}, {4.5, 1, 0}, {6, -1, 0}, {7.5, 1, 0}, {9, -1, 0}});
  EXPECT_EQ(IntersectCurves(saw.get(), wave.get(), 0, room.data(), 5), 5);
  EXPECT_TRUE(std::isnan(room[5].x));
  // A plane that misses: done, nothing found.
  Pt3D points[10];
  short count = 0;
  EXPECT_EQ(PlaneCurveCrossings(saw.get(), {0, 5, 0}, {0, 1, 0}, points, &count), 1);
  EXPECT_EQ(count, 0);
}

TEST_F(CurveKernelQueriesTest, SplitsMakeCurvesOfTheirKind) {
  Owned circle = Circle({0, 0, 0}, 2);
  Owned spline = Through({{0, 0, 0}, {1, 1, 0}, {3, -1, 0}, {4, 0, 0}});
  circle->Header.DisplayLevel = 4;
  spline->Header.DisplayLevel = 3;
  struct Case {
    const char* name;
    EntData* curve;
    Pt3D at;
    int pieces;
    bool arcs;
  };
  const Case cases[] = {
      {"circle across from its start", circle.get(), {-2, 0.5, 0}, 2, true},
      {"B-spline in its middle", spline.get(), CurveKernelQueriesAt(spline.get(), 0.4), 2, false},
      {"B-spline at its end", spline.get(), {4, 0, 0}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zolList pieces;
    ASSERT_EQ(SplitCurveAtPoint(c.curve, &c.at, &pieces), 1);
    ASSERT_EQ(pieces.Count(), c.pieces);
    double length = 0;
    for (int i = 0; i < pieces.Count(); ++i) {
      Owned piece(static_cast<EntData*>(pieces.Get(i)));
      EXPECT_EQ(piece->Header.DisplayLevel, c.curve->Header.DisplayLevel);
      EXPECT_EQ(piece->Header.Kind, c.arcs ? EntKind::kCircle : c.curve->Header.Kind);
      if (c.arcs) {
        EXPECT_LT(CircleSweepAngle(piece.get()), 360);
      }
      length += Length(piece.get());
    }
    EXPECT_NEAR(length, Length(c.curve), 1e-6);
  }
  // The split a kernel curve's pieces come from: an arc's edge gives arcs.
  Owned arc = Arc({0, 0, 0}, 2, 0, 90);
  Owned kept = KernelCurveOf(arc.get(), false);
  zolList halves;
  const Pt3D middle = CurveKernelQueriesAt(arc.get(), 0.5);
  dynamic_cast<CurveClass*>(kept.get())->SplitAtPoints(&middle, 1, &halves);
  ASSERT_EQ(halves.Count(), 2);
  for (int i = 0; i < halves.Count(); ++i) {
    Owned half(static_cast<EntData*>(halves.Get(i)));
    EXPECT_EQ(half->Header.Kind, EntKind::kCircle);
    EXPECT_NEAR(CircleSweepAngle(half.get()), 45, 1e-6);
  }
  ACurveClass empty;
  zolList none;
  EXPECT_EQ(SplitCurveAtPoint(&empty, &middle, &none), 0);
  EXPECT_EQ(none.Count(), 0);
}

TEST_F(CurveKernelQueriesTest, FilletsAreArcsInThePickedCorner) {
  Owned across = Line({-5, 0, 0}, {5, 0, 0});
  Owned up = Line({0, -5, 0}, {0, 5, 0});
  Owned ring = Circle({0, 1, 0}, 2);
  across->Header.DisplayLevel = 3;
  struct Case {
    const char* name;
    EntData *first, *second;
    Pt3D pick1, pick2;
    Pt3D centre;
  };
  const Case cases[] = {
      {"crossing lines, upper right", across.get(), up.get(), {3, 0, 0}, {0, 3, 0}, {1, 1, 0}},
      {"crossing lines, lower left", across.get(), up.get(), {-3, 0, 0}, {0, -3, 0}, {-1, -1, 0}},
      {"a line through a circle, outside it", across.get(), ring.get(), {3, 0, 0}, {2, 1, 0}, {3, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EntData* out = nullptr;
    ASSERT_EQ(CurveFillet(c.first, c.second, 1, &c.pick1, &c.pick2, &out), 1);
    Owned fillet(out);
    ASSERT_EQ(fillet->Header.Kind, EntKind::kCircle);
    EXPECT_LT(CircleSweepAngle(fillet.get()), 360);
    EXPECT_EQ(fillet->Header.DisplayLevel, 3);
    auto* arc = dynamic_cast<CircleClass*>(fillet.get());
    EXPECT_NEAR(arc->GetRadius(), 1, 1e-6);
    EXPECT_LT(Pt3DDistance(arc->GetCircleData().Center, c.centre), 1e-6);
  }
  // The lines are left whole.
  EXPECT_NEAR(Length(across.get()), 10, 1e-9);
  // Parallel lines have no corner.
  Owned beside = Line({-5, 3, 0}, {5, 3, 0});
  const Pt3D a{0, 0, 0}, b{0, 3, 0};
  EntData* out = across.get();
  EXPECT_EQ(CurveFillet(across.get(), beside.get(), 1, &a, &b, &out), 0);
  EXPECT_EQ(out, nullptr);
}

TEST_F(CurveKernelQueriesTest, CircleParametersOfEdgesInModelSpace) {
  Owned circle = Circle({1, 2, 0}, 3);
  Owned arc = Arc({0, 0, 0}, 2, 0, 90);
  Owned oval = Through({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
  Xform3D shift;
  shift.SetIdentity();
  shift.Translate(10, 0, 5);
  struct Case {
    const char* name;
    EntData* curve;
    const Xform3D* transform;
    short answer;
    Pt3D centre;
    double radius, swept;
  };
  const Case cases[] = {
      {"circle", circle.get(), nullptr, 1, {1, 2, 0}, 3, 360},
      {"circle carried", circle.get(), &shift, 1, {11, 2, 5}, 3, 360},
      {"arc", arc.get(), nullptr, 1, {0, 0, 0}, 2, kCurveKernelQueriesPi / 2},
      {"no circle", oval.get(), nullptr, 0, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr body;
    ASSERT_EQ(MakeAcisCurveBody(c.curve, body), 1);
    Pt3D centre{7, 7, 7}, normal;
    double radius = 7, swept = 7;
    ASSERT_EQ(GetEllipseEdgeParameters(kern::FirstEdge(*body), c.transform, &centre, &radius, &swept, &normal),
              c.answer);
    if (!c.answer) {
      EXPECT_EQ(centre.x, 7);
      continue;
    }
    EXPECT_LT(Pt3DDistance(centre, c.centre), 1e-9);
    EXPECT_NEAR(radius, c.radius, 1e-9);
    EXPECT_NEAR(swept, c.swept, 1e-9);
    EXPECT_NEAR(std::fabs(normal.z), 1, 1e-12);
  }
}

TEST_F(CurveKernelQueriesTest, OnlyFourCorneredSheetsAreCentred) {
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {2, 4, 6}, block).ok());
  kern::BodyPtr side;
  ASSERT_TRUE(kern::PieceBody(kern::Faces(*block).front(), side).ok());
  ASSERT_EQ(CentreEntityAt(side.get(), 10, 20, 30), 1);
  kern::Box box;
  ASSERT_TRUE(kern::BodyBox(*side, false, box).ok());
  EXPECT_NEAR((box.low.x + box.high.x) / 2, 10, 1e-9);
  EXPECT_NEAR((box.low.y + box.high.y) / 2, 20, 1e-9);
  EXPECT_NEAR((box.low.z + box.high.z) / 2, 30, 1e-9);
  // A block has eight corners: it stays.
  EXPECT_EQ(CentreEntityAt(block.get(), 10, 20, 30), 0);
  ASSERT_TRUE(kern::BodyBox(*block, false, box).ok());
  EXPECT_NEAR(box.low.x, 0, 1e-9);
  EXPECT_EQ(CentreEntityAt(nullptr, 0, 0, 0), 0);
}

}  // namespace
