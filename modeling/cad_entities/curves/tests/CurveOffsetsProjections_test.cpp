// Curves built by the kernel from other curves: offsets of single curves
// and of chains, projections onto planes and curves and surfaces from law
// texts, each judged by the kind of curve it makes and where it lies.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/CurveKernelServices.h"
#include "cad_entities/curves/CurvePlaneProjection.h"
#include "cad_entities/curves/KernelChainOffset.h"
#include "cad_entities/curves/LawEntities.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

using curvetest::Arc;
using curvetest::Circle;
using curvetest::Line;
using curvetest::Owned;
using curvetest::Polyline;
using curvetest::Through;

// Sine and cosine of 45 degrees, so (0, kHalfRoot, kHalfRoot) is a unit normal leaning halfway
// between y and z.
constexpr double kHalfRoot = 0.70710678118654752;

class CurveConstructionsTest : public curvetest::KernelContextTest {
 protected:
  void SetUp() override {
    KernelContextTest::SetUp();
    InstallCurveKernelServices();
  }
};

// A failed evaluation is reported with its parameter, and the test goes on with whatever the point
// then holds.
Pt3D CurveOffsetsProjectionsAt(EntData* curve, double t) {
  Pt3D p, tangent;
  EXPECT_TRUE(CurveClass::Evaluate(curve, t, 2, &p, &tangent)) << t;
  return p;
}

// Takes the handles by value and moves them into the vector in argument order, which is the order
// of the chain.
template <class... More>
std::vector<Owned> Curves(More... curves) {
  std::vector<Owned> all;
  (all.push_back(std::move(curves)), ...);
  return all;
}

double CurveOffsetsProjectionsLength(EntData* curve) { return CurveClass::GetLength(curve); }

// Whether every point of the curve at t = i/20 passes the check.
void ExpectAlong(EntData* curve, const std::function<void(const Pt3D&)>& check) {
  // Gives 21 samples, both ends of the curve included.
  for (int i = 0; i <= 20; ++i) {
    SCOPED_TRACE(i);
    check(CurveOffsetsProjectionsAt(curve, i / 20.0));
  }
}

TEST_F(CurveConstructionsTest, AnOffsetCurveIsOfTheKindItsOffsetIs) {
  const double r2 = std::sqrt(2.0);
  // A positive distance moves a curve towards direction x normal. A line along x with normal z
  // goes to y = -1, and a counterclockwise arc of radius 2 grows to 2.5 at distance 0.5. The
  // tilted line moves by (0, 1, -1), so y - z becomes 2. A length of 0 means that the length is
  // not compared.
  struct Case {
    const char* name;
    // A function and not a finished curve, so that each source is made afresh when its case runs.
    std::function<Owned()> make;
    Pt3D normal;
    double distance;
    int kind;
    double length;
    std::function<void(const Pt3D&)> check;
  } const cases[] = {
      {"a line moves to its right", [] { return Line({0, 0, 0}, {4, 0, 0}); }, {0, 0, 1}, 1, EntKind::kLine, 4,
       [](const Pt3D& p) { EXPECT_NEAR(p.y, -1, 1e-9); }},
      {"a negative distance to its left", [] { return Line({0, 0, 0}, {4, 0, 0}); }, {0, 0, 1}, -1, EntKind::kLine,
       4, [](const Pt3D& p) { EXPECT_NEAR(p.y, 1, 1e-9); }},
      {"the normal's length does not count", [] { return Line({0, 0, 0}, {4, 0, 0}); }, {0, 0, 25}, 1,
       EntKind::kLine, 4, [](const Pt3D& p) { EXPECT_NEAR(p.y, -1, 1e-9); }},
      {"an arc is an arc", [] { return Arc({0, 0, 0}, 2, 0, 90); }, {0, 0, 1}, 0.5, EntKind::kCircle,
       2.5 * std::numbers::pi / 2, [](const Pt3D& p) { EXPECT_NEAR(p.Length(), 2.5, 1e-9); }},
      {"a circle is a circle", [] { return Circle({1, 1, 0}, 2); }, {0, 0, 1}, -0.5, EntKind::kCircle,
       3 * std::numbers::pi, [](const Pt3D& p) { EXPECT_NEAR(Pt3DDistance(p, {1, 1, 0}), 1.5, 1e-9); }},
      {"a B-spline is a B-spline", [] { return Through({{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {6, 1, 0}}); }, {0, 0, 1},
       0.2, EntKind::kBSpline, 0, [](const Pt3D& p) { EXPECT_NEAR(p.z, 0, 1e-9); }},
      // Every leg of a polyline offset, joined into one: 5 + 4 with
      // the legs extended to meet round the outside of the corner.
      {"a polyline is one curve of all its legs", [] { return Polyline({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}); },
       {0, 0, 1}, 1, EntKind::kBSpline, 9,
       [](const Pt3D& p) { EXPECT_NEAR(std::min(std::fabs(p.y + 1), std::fabs(p.x - 5)), 0, 1e-6); }},
      {"a tilted line in its own plane", [] { return Line({0, 0, 0}, {0, 3, 3}); }, {1, 0, 0}, r2, EntKind::kLine,
       3 * r2, [](const Pt3D& p) { EXPECT_NEAR(p.y - p.z, 2, 1e-9); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owned source = c.make();
    // Set on the source to show that the offset takes over the level of the curve it came from.
    source->Header.DisplayLevel = 3;
    EntData* made = nullptr;
    ASSERT_EQ(OffsetCurveEntity(source.get(), c.normal, c.distance, 0.1, &made), 1);
    Owned offset(made);
    EXPECT_EQ(offset->Header.Kind, c.kind);
    EXPECT_EQ(offset->Header.DisplayLevel, 3);
    if (c.length > 0) {
      EXPECT_NEAR(CurveOffsetsProjectionsLength(offset.get()), c.length, 1e-6);
    }
    ExpectAlong(offset.get(), c.check);
    // The curve's own offset answers a curve of the same kind (a polyline
    // offsets its legs itself, as a polyline).
    Owned own(dynamic_cast<CurveClass*>(source.get())->MakeOffset(0, 0, 0, c.distance, &c.normal, nullptr));
    ASSERT_NE(own, nullptr);
    // A polyline has the kind of a line and is told apart by having more than two points. It is
    // left out here because its own offset stays a polyline, where OffsetCurveEntity answers one
    // B-spline.
    if (source->Header.Kind != EntKind::kLine || source->NumDefPts <= 2) {
      EXPECT_EQ(own->Header.Kind, c.kind);
    }
  }
  // A deliberately non-null value that is never dereferenced: it shows that a refused call sets
  // the result to null and does not merely leave it alone.
  EntData* made = reinterpret_cast<EntData*>(1);
  Owned line = Line({0, 0, 0}, {4, 0, 0});
  EXPECT_EQ(OffsetCurveEntity(line.get(), {0, 0, 0}, 1, 0.1, &made), 0) << "no normal";
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(OffsetCurveEntity(nullptr, {0, 0, 1}, 1, 0.1, &made), 0);
}

TEST_F(CurveConstructionsTest, ChainsAreOffsetAsTheirWires) {
  // In these chains a positive distance goes to the left of the direction of travel, the other way
  // from OffsetCurveEntity above. The arc of radius 2 shrinks to 1.5, giving 1.5 * pi. At -0.5 the
  // corner moves outwards and both legs are extended to meet, 4.5 + 3.5 = 8. The two lines that do
  // not meet keep their lengths, 2 + 2 = 4.
  struct Case {
    const char* name;
    std::function<std::vector<Owned>()> make;
    short mode;
    double distance;
    std::vector<int> kinds;
    double length;
  } const cases[] = {
      {"an arc alone is an arc", [] { return Curves(Arc({0, 0, 0}, 2, 0, 180)); }, 1, 0.5,
       {EntKind::kCircle}, 1.5 * std::numbers::pi},
      {"mode 3 is the plain offset, as mode 0",
       [] { return Curves(Line({0, 0, 0}, {4, 0, 0}), Line({4, 0, 0}, {4, 3, 0})); }, 3, -0.5,
       {EntKind::kLine, EntKind::kLine}, 8},
      {"two curves that do not meet are offset each on its own",
       [] { return Curves(Line({0, 0, 0}, {2, 0, 0}), Line({3, 1, 0}, {3, 3, 0})); }, 1, 0.5,
       {EntKind::kLine, EntKind::kLine}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Owned> curves = c.make();
    zolList chain, out;
    // The chain only borrows the curves; the vector keeps owning them.
    for (Owned& curve : curves) chain.Add(curve.get());
    ASSERT_EQ(OffsetPlanarCurves(&chain, c.distance, c.mode, &out), 1);
    // Has to hold before the loop, which uses the position in the output as an index into the
    // expected kinds.
    ASSERT_EQ(out.Count(), static_cast<int>(c.kinds.size()));
    double length = 0;
    for (int i = 0; i < out.Count(); ++i) {
      // The output list carries new entities as raw pointers, so each piece is taken over here.
      Owned piece(static_cast<EntData*>(out.Get(i)));
      EXPECT_EQ(piece->Header.Kind, c.kinds[static_cast<std::size_t>(i)]) << i;
      EXPECT_EQ(piece->Header.DisplayLevel, 2);
      length += CurveOffsetsProjectionsLength(piece.get());
    }
    EXPECT_NEAR(length, c.length, 1e-6);
  }
}

TEST_F(CurveConstructionsTest, ProjectionsOntoAPlaneAreExact) {
  // Lengths are those seen along the normal: the line from z = 1 to z = 3 loses its rise and
  // measures 4, and the circle of radius 2 keeps 4 * pi. Seen at 45 degrees, the arc is flattened
  // to half axes 2 and about 1.414, hence an ellipse. Rows with length 0 are judged by kind and
  // position alone.
  struct Case {
    const char* name;
    std::function<Owned()> make;
    Pt3D point, normal;
    int kind;
    double length;
  } const cases[] = {
      {"a line is a line", [] { return Line({0, 0, 1}, {4, 0, 3}); }, {0, 0, 0}, {0, 0, 1}, EntKind::kLine, 4},
      {"a line 5000 long is found", [] { return Line({0, 0, 1}, {5000, 0, 2}); }, {0, 0, 0}, {0, 0, 1},
       EntKind::kLine, 5000},
      {"the normal's length does not count", [] { return Line({0, 0, 1}, {4, 0, 3}); }, {0, 0, -3}, {0, 0, 7},
       EntKind::kLine, 4},
      {"a curve behind the plane comes forward", [] { return Line({0, 0, -9}, {4, 0, -5}); }, {0, 0, 2}, {0, 0, 1},
       EntKind::kLine, 4},
      {"a circle seen square is a circle", [] { return Circle({1, 2, 5}, 2); }, {0, 0, 0}, {0, 0, 1},
       EntKind::kCircle, 4 * std::numbers::pi},
      {"an arc seen aslant is an elliptical arc", [] { return Arc({0, 0, 0}, 2, 0, 180, {0, kHalfRoot, kHalfRoot}); },
       {0, 0, 0}, {0, 0, 1}, EntKind::kEllipse, 0},
      {"a spline in space is a B-spline", [] { return Through({{0, 0, 0}, {1, 2, 3}, {3, 1, -2}, {5, 2, 1}}); },
       {0, 0, 1}, {0, 0, 1}, EntKind::kBSpline, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owned source = c.make();
    source->Header.DisplayLevel = 4;
    EntData* made = nullptr;
    ASSERT_EQ(ProjectCurveToPlane(source.get(), c.point, c.normal, 1, &made), 1);
    Owned projection(made);
    EXPECT_EQ(projection->Header.Kind, c.kind);
    EXPECT_EQ(projection->Header.DisplayLevel, 4);
    if (c.length > 0) {
      EXPECT_NEAR(CurveOffsetsProjectionsLength(projection.get()), c.length, 1e-6);
    }
    // Some rows give normals longer than 1, such as (0, 0, 7); the distances below need a unit
    // vector.
    const Pt3D unit = c.normal.Normalized();
    for (int i = 0; i <= 20; ++i) {
      // Both curves are read at the same parameter, so the projection must also run in step with
      // its source and not merely cover the same points.
      const Pt3D p = CurveOffsetsProjectionsAt(projection.get(), i / 20.0), q = CurveOffsetsProjectionsAt(source.get(), i / 20.0);
      EXPECT_NEAR(Pt3DDot(p - c.point, unit), 0, 1e-7) << "on the plane at " << i;
      // What is left of the step from projection to source once its part along the normal is
      // removed. For (2, 0, 0) under (2, 0, 2) it is zero.
      const Pt3D across = (q - p) - Pt3DDot(q - p, unit) * unit;
      EXPECT_NEAR(across.Length(), 0, 1e-6) << "straight under the source at " << i;
    }
    Owned own(dynamic_cast<CurveClass*>(source.get())->ProjectToPlane(&c.point, &c.normal, 0));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Header.Kind, c.kind);
  }
  // A line or a circle standing square on the plane has no projection.
  EntData* made = reinterpret_cast<EntData*>(1);
  // Along the normal, this line would shrink to the single point (1, 1, 0).
  Owned upright = Line({1, 1, 0}, {1, 1, 5});
  EXPECT_EQ(ProjectCurveToPlane(upright.get(), {0, 0, 0}, {0, 0, 1}, 0, &made), 0);
  EXPECT_EQ(made, nullptr);
  // The circle's normal lies in the plane, so it would flatten to the stretch from x = -1 to x =
  // 1, run over twice.
  Owned wheel = Arc({0, 0, 1}, 1, 0, 360, {0, 1, 0});
  EXPECT_EQ(ProjectCurveToPlane(wheel.get(), {0, 0, 0}, {0, 0, 1}, 0, &made), 0);
  EXPECT_EQ(ProjectCurveToPlane(upright.get(), {0, 0, 0}, {0, 0, 0}, 0, &made), 0) << "no normal";
}

TEST_F(CurveConstructionsTest, LawCurvesAndSurfaces) {
  EntData* made = nullptr;
  ASSERT_EQ(LawCurveEntity("vec(x, 2, x^3)", -1, 1, &made), 1);
  Owned curve(made);
  EXPECT_EQ(curve->Header.DisplayLevel, 2);
  // Either kind is accepted; what counts is the shape, checked next.
  EXPECT_TRUE(curve->Header.Kind == EntKind::kBSpline || curve->Header.Kind == EntKind::kKernelCurve);
  // Compares z with the cube of x at each sample, so the check holds however the curve is
  // parametrised. The tolerance of 1e-4 leaves room for an approximating spline.
  ExpectAlong(curve.get(), [](const Pt3D& p) { EXPECT_NEAR(p.z, p.x * p.x * p.x, 1e-4); });
  made = reinterpret_cast<EntData*>(1);
  EXPECT_EQ(LawCurveEntity("vec(x, ", 0, 1, &made), 0) << "refused by the parser";
  EXPECT_EQ(made, nullptr);

  // The ranges are u from 0 to pi and then v from 0 to 3, which gives half a cylinder of radius 2
  // and height 3.
  ASSERT_EQ(LawSurfaceEntity("vec(2cos(u), 2sin(u), v)", 0, std::numbers::pi, 0, 3, &made), 1);
  Owned surface(made);
  EXPECT_EQ(surface->Header.SubType, 225);
  // The slot itself may be missing as well as empty; both end up as null here and fail the check.
  EXPECT_NE(surface->KernelBodySlot() ? *surface->KernelBodySlot() : nullptr, nullptr);
  made = reinterpret_cast<EntData*>(1);
  // The range of u starts at -1, where sqrt(u) has no real value, so the text parses but the
  // surface must be refused and the result cleared.
  EXPECT_EQ(LawSurfaceEntity("vec(u, v, sqrt(u))", -1, 1, 0, 1, &made), 0);
  EXPECT_EQ(made, nullptr);
}

}  // namespace
