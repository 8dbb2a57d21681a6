// Faces in NURBS form: read out of every surface kind and made again,
// inconsistent forms refused, fits, trimming loops in the parameter plane,
// lofts and faces covered again over their four edges.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "kernel/Booleans.h"
#include "kernel/EdgeMakers.h"
#include "kernel/FacetBodies.h"
#include "kernel/FaceQueries.h"
#include "kernel/FourSidedCover.h"
#include "kernel/Lofts.h"
#include "kernel/Measure.h"
#include "kernel/NurbsSurface.h"
#include "kernel/Picks.h"
#include "kernel/Pipes.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

using kern::Pt;
constexpr double kNurbsSurfacePi = std::numbers::pi;

double FaceArea(const kern::Ref& face) {
  double area = 0;
  // EXPECT and not ASSERT, because a fatal assertion needs a function returning void; on failure
  // the area is still returned and the caller's comparison goes on.
  EXPECT_TRUE(kern::Area(face, 1e-7, area).ok());
  return area;
}

double BodyArea(const kern::Body& body) {
  double area = 0;
  EXPECT_TRUE(kern::Area(body, 1e-7, area).ok());
  return area;
}

// A bicubic patch over [0, 1] x [0, 2], 4 x 5 poles, the middle raised.
kern::NurbsSurface Patch() {
  kern::NurbsSurface s;
  s.uDegree = 3;
  s.vDegree = 3;
  s.uCount = 4;
  s.vCount = 5;
  // The v index runs fastest, so pole (i, j) sits at i * 5 + j and the raised one, (1, 2), at
  // index 7.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 5; ++j) s.poles.push_back({double(i), double(j), (i == 1 && j == 2) ? 1.0 : 0.0});
  s.weights.assign(20, 1.0);
  // Counts follow poles + degree + 1 in each direction: 4 + 3 + 1 = 8 in u and 5 + 3 + 1 = 9 in v,
  // where the fifth pole brings the inner knot 1.
  s.uKnots = {0, 0, 0, 0, 1, 1, 1, 1};
  s.vKnots = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  return s;
}

struct KindCase {
  const char* what;
  // A std::function and not a plain pointer, since the spline case captures the patch made in the
  // test.
  std::function<kern::Outcome(kern::BodyPtr&)> make;
  int kind;  // FaceSurfaceKind of the face read
};

TEST(NurbsSurface, EverySurfaceKindMakesTheSameFaceAgain) {
  // Made before the table because the spline case holds it by reference and copies it when the
  // loop calls make.
  kern::BodyPtr patch;
  ASSERT_TRUE(kern::FaceFromNurbs(Patch(), patch).ok());
  const KindCase cases[] = {
      {"plane", [](kern::BodyPtr& b) { return kern::Block({0, 0, 0}, {2, 3, 4}, b); }, 1},
      {"cylinder", [](kern::BodyPtr& b) { return kern::CylinderCone({0, 0, 0}, {0, 0, 5}, 2, 1, 2, nullptr, b); }, 2},
      {"sphere", [](kern::BodyPtr& b) { return kern::Sphere({1, 2, 3}, 2, b); }, 3},
      {"torus", [](kern::BodyPtr& b) { return kern::Torus({0, 0, 0}, 5, 1, b); }, 4},
      {"spline", [&](kern::BodyPtr& b) { return kern::Copy(*patch, b); }, 6},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.what);
    kern::BodyPtr body;
    ASSERT_TRUE(c.make(body).ok());
    kern::Ref face;
    // Bodies such as the cylinder also have flat end faces, so the face is picked by kind; if
    // several match, the last one is taken.
    for (const kern::Ref& f : kern::Faces(*body))
      if (kern::FaceSurfaceKind(f) == c.kind) face = f;
    ASSERT_FALSE(face.IsNull());
    kern::NurbsSurface form;
    ASSERT_TRUE(kern::NurbsOf(face, form).ok());
    EXPECT_EQ(kern::NurbsSurfaceProblem(form), "");
    // Asked again after the form was read, so a conversion done on the body itself would show as a
    // changed kind.
    EXPECT_EQ(kern::FaceSurfaceKind(face), c.kind) << "the face itself is not converted";
    kern::BodyPtr again;
    ASSERT_TRUE(kern::FaceFromNurbs(form, again).ok());
    // The form carries no trimming, so equal areas show that it covers just the face's own range
    // and not a larger stretch of the surface. The tolerance is relative, one part in ten
    // thousand.
    EXPECT_NEAR(BodyArea(*again), FaceArea(face), 1e-4 * FaceArea(face));
  }
}

TEST(NurbsSurface, SplineFormsComeBackAsTheyWent) {
  kern::BodyPtr sheet;
  ASSERT_TRUE(kern::FaceFromNurbs(Patch(), sheet).ok());
  kern::NurbsSurface back;
  ASSERT_TRUE(kern::NurbsOf(kern::Faces(*sheet).front(), back).ok());
  EXPECT_EQ(back.uCount, 4);
  EXPECT_EQ(back.vCount, 5);
  // Knots and poles are compared exactly, without tolerance: a spline has to be handed back as
  // stored, not refitted. Comparing the pole lists also fixes their order, v fastest.
  EXPECT_EQ(back.uKnots, Patch().uKnots);
  EXPECT_EQ(back.vKnots, Patch().vKnots);
  EXPECT_EQ(back.poles, Patch().poles);
}

TEST(NurbsSurface, InconsistentFormsAreRefusedWithTheirReason) {
  struct Bad {
    const char* what;
    std::function<void(kern::NurbsSurface&)> spoil;
  };
  // Most cases break a count or an order: vCount = 6 asks for 4 * 6 = 24 poles where there are 20,
  // a fifth v knot of 3 is followed by 2, and degree 4 in u needs at least five rows where there
  // are four. The weight cases set rational first, so that the weights count.
  const Bad cases[] = {
      {"a pole missing", [](kern::NurbsSurface& s) { s.poles.pop_back(); }},
      {"counts above the poles", [](kern::NurbsSurface& s) { s.vCount = 6; }},
      {"a knot missing", [](kern::NurbsSurface& s) { s.uKnots.pop_back(); }},
      {"decreasing knots", [](kern::NurbsSurface& s) { s.vKnots[4] = 3; }},
      {"degree zero", [](kern::NurbsSurface& s) { s.vDegree = 0; }},
      {"too few rows", [](kern::NurbsSurface& s) { s.uDegree = 4; }},
      {"a weight of zero", [](kern::NurbsSurface& s) { s.rational = true, s.weights[3] = 0; }},
      {"weights missing", [](kern::NurbsSurface& s) { s.rational = true, s.weights.clear(); }},
      {"no finite pole", [](kern::NurbsSurface& s) { s.poles[0].x = NAN; }},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.what);
    kern::NurbsSurface s = Patch();
    c.spoil(s);
    // The reason text is empty for a sound form, so any text here counts as a refusal; the maker
    // must then refuse too and leave its output null.
    EXPECT_NE(kern::NurbsSurfaceProblem(s), "");
    kern::BodyPtr out;
    EXPECT_EQ(kern::FaceFromNurbs(s, out).error, kern::err::BadArgument);
    EXPECT_EQ(out, nullptr);
  }
}

TEST(NurbsSurface, FitsFollowTheirGridAndRefuseBadOnes) {
  // Five rows of four points, the second index fastest. The height 0.1 * i * j is 0 at the first
  // point and 0.1 * 4 * 3 = 1.2 at the last, the two values expected of the corner poles below.
  std::vector<Pt> grid;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 4; ++j) grid.push_back({double(i), double(j), 0.1 * i * j});
  kern::BodyPtr sheet;
  ASSERT_TRUE(kern::FitFace(grid, 5, 4, 1e-4, sheet).ok());
  kern::NurbsSurface form;
  ASSERT_TRUE(kern::NurbsOf(kern::Faces(*sheet).front(), form).ok());
  EXPECT_NEAR(form.poles.front().z, 0, 1e-4);
  EXPECT_NEAR(form.poles.back().z, 1.2, 1e-4);
  kern::BodyPtr none;
  // Refused in turn: 5 x 5 wants 25 points where 20 are given, 20 x 1 has the right number but is
  // a single line of points, and a tolerance of 0 leaves the fit no room.
  EXPECT_EQ(kern::FitFace(grid, 5, 5, 1e-4, none).error, kern::err::BadArgument);
  EXPECT_EQ(kern::FitFace(grid, 20, 1, 1e-4, none).error, kern::err::BadArgument);
  EXPECT_EQ(kern::FitFace(grid, 5, 4, 0, none).error, kern::err::BadArgument);
}

// Twice the signed area the polygon of the loop's poles encloses (positive
// counter-clockwise).
double LoopTurn(const std::vector<kern::NurbsCurve>& loop) {
  // Sums the cross products of neighbouring poles. Curves of a loop join end to start, so no term
  // is needed between one curve and the next; a unit square run counter-clockwise gives 2.
  double twice = 0;
  for (const kern::NurbsCurve& c : loop)
    for (std::size_t i = 1; i < c.poles.size(); ++i)
      twice += c.poles[i - 1].x * c.poles[i].y - c.poles[i].x * c.poles[i - 1].y;
  return twice;
}

TEST(NurbsSurface, TrimLoopsOfAFaceWithAHoleRunRoundItInOrder) {
  kern::BodyPtr plate, pin;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 6, 1}, plate).ok());
  ASSERT_TRUE(kern::CylinderCone({5, 3, -1}, {5, 3, 2}, 1, 1, 1, nullptr, pin).ok());
  // The second body is the one cut: the plate is changed in place. The pin runs from z = -1 to 2,
  // past both sides of the plate, so the hole goes right through.
  ASSERT_TRUE(kern::Subtract(*pin, *plate).ok());
  kern::Ref top;
  for (const kern::Ref& f : kern::Faces(*plate)) {
    kern::Box box;
    ASSERT_TRUE(kern::ItemBox(f, true, box).ok());
    // The sides and the hole's wall reach down to z = 0 and the underside lies there, so a lowest
    // z above 0.5 leaves the top face.
    if (box.low.z > 0.5 && kern::FaceSurfaceKind(f) == 1) top = f;
  }
  ASSERT_FALSE(top.IsNull());
  std::vector<std::vector<kern::NurbsCurve>> loops;
  ASSERT_TRUE(kern::FaceTrimLoops(top, loops).ok());
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_EQ(loops[0].size(), 4u) << "the outer loop comes first";
  // Outer loop counter-clockwise, hole clockwise: walking either one keeps the face's material on
  // the left.
  EXPECT_GT(LoopTurn(loops[0]), 0);
  EXPECT_LT(LoopTurn(loops[1]), 0);
  for (const auto& loop : loops)
    for (std::size_t i = 0; i < loop.size(); ++i) {
      // The modulo joins the last curve to the first, so closure is checked as well as order; a
      // loop of a single closed curve is compared with itself.
      const Pt end = loop[i].poles.back(), next = loop[(i + 1) % loop.size()].poles.front();
      EXPECT_NEAR(end.x, next.x, 1e-7);
      EXPECT_NEAR(end.y, next.y, 1e-7);
      // Poles of trim curves are parameter pairs stored as x = u and y = v, so z has to stay
      // exactly 0.
      EXPECT_EQ(end.z, 0);
    }
}

TEST(NurbsSurface, CurvesTrimToTheirRangeEitherWay) {
  kern::NurbsCurve line;
  line.degree = 1;
  line.poles = {{0, 0, 0}, {4, 0, 0}};
  line.weights = {1, 1};
  // With knots from 0 to 4 over a line from x = 0 to x = 4, the parameter equals x, so trimming to
  // 1 and 3 must put the ends at x = 1 and x = 3.
  line.knots = {0, 0, 4, 4};
  kern::NurbsCurve piece;
  ASSERT_TRUE(kern::TrimNurbsCurve(line, 1, 3, piece).ok());
  EXPECT_NEAR(piece.poles.front().x, 1, 1e-12);
  EXPECT_NEAR(piece.poles.back().x, 3, 1e-12);
  // Limits in falling order turn the piece round instead of being refused; a limit of 5, beyond
  // the last knot 4, is refused.
  ASSERT_TRUE(kern::TrimNurbsCurve(line, 3, 1, piece).ok());
  EXPECT_NEAR(piece.poles.front().x, 3, 1e-12);
  EXPECT_EQ(kern::TrimNurbsCurve(line, 1, 5, piece).error, kern::err::BadArgument);
}

kern::LoftSection Section(kern::Body& body, double weight = 1) {
  kern::LoftSection section;
  section.edges = kern::Edges(body);
  section.weight = weight;
  return section;
}

TEST(Lofts, FreeSectionsLoftPointsFillAndClosedSectionsTakeTangency) {
  kern::BodyPtr low, high, block;
  ASSERT_TRUE(kern::MakeCircleWire({0, 0, 0}, {0, 0, 1}, 2, low).ok());
  ASSERT_TRUE(kern::MakeCircleWire({0, 0, 4}, {0, 0, 1}, 2, high).ok());
  kern::BodyPtr loft;
  // Free wires have no faces to be tangent to, so the unequal weights must not bend the wall: the
  // area stays that of a straight cylinder, 2 * pi * 2 * 4 = 50.27.
  ASSERT_TRUE(kern::LoftSections({Section(*low, 2.5), Section(*high, 0.5)}, loft).ok());
  EXPECT_NEAR(BodyArea(*loft), 2 * kNurbsSurfacePi * 2 * 4, 1e-3);

  kern::LoftSection apex;
  apex.isPoint = true;
  apex.point = {0, 0, 3};
  ASSERT_TRUE(kern::LoftSections({Section(*low), apex}, loft).ok());
  // Kept as the measure for the dome: without a law the loft runs straight to the apex, and a
  // domed one over the same ring must have more area.
  const double cone = BodyArea(*loft);
  // The law gives the directions in which the surface reaches the apex, over t from 0 to a full
  // turn. Its z is 0 throughout, so the directions lie in one level plane and the top is smooth.
  apex.law = "vec(cos(t),sin(t),0)";
  apex.lawHigh = 2 * kNurbsSurfacePi;
  ASSERT_TRUE(kern::LoftSections({Section(*low), apex}, loft).ok()) << "a dome level at its top";
  kern::Box box;
  ASSERT_TRUE(kern::BodyBox(*loft, true, box).ok());
  EXPECT_NEAR(box.high.z, 3, 1e-2);
  kern::Pt below;
  double distance = 0;
  // The nearest point seen from far below shows whether the surface sags under the ring's plane z
  // = 0, which the top of the box can't tell.
  ASSERT_TRUE(kern::PointDistance(*loft, {0, 0, -10}, below, distance).ok());
  EXPECT_GT(below.z, -1e-6) << "nothing of it below the ring";
  EXPECT_GT(BodyArea(*loft), cone);
  // Here the directions climb with t and share no plane. The text can be read, so the failure is
  // NotDone; the cut-off text after it can't be read and counts as BadArgument.
  apex.law = "vec(cos(t),sin(t),t)";
  EXPECT_EQ(kern::LoftSections({Section(*low), apex}, loft).error, kern::err::NotDone);
  apex.law = "vec(cos(t";
  EXPECT_EQ(kern::LoftSections({Section(*low), apex}, loft).error, kern::err::BadArgument);

  ASSERT_TRUE(kern::CylinderCone({0, 0, 6}, {0, 0, 8}, 2, 1, 2, nullptr, block).ok());
  std::vector<kern::LoftSection> circles;
  // Takes the two end circles of the solid and leaves out edges of other kinds. These edges belong
  // to faces, unlike the free wires above, so tangency applies.
  for (const kern::Ref& edge : kern::Edges(*block))
    if (kern::EdgeCurveKind(edge) == 2) circles.push_back(kern::LoftSection{{edge}});
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_TRUE(kern::LoftSections(circles, loft).ok()) << "tangent to the faces of closed sections";
  // Weight 0 switches tangency off, and the loft is the straight wall between the circles again: 2
  // * pi * 2 * 2 = 25.13.
  circles[0].weight = circles[1].weight = 0;
  ASSERT_TRUE(kern::LoftSections(circles, loft).ok()) << "no tangency asked";
  EXPECT_NEAR(BodyArea(*loft), 2 * kNurbsSurfacePi * 2 * 2, 1e-3);

  // Refused in turn: a weight that is not a number, a single section, and a section that is
  // neither a point nor has edges.
  EXPECT_EQ(kern::LoftSections({Section(*low), Section(*high, NAN)}, loft).error, kern::err::BadArgument);
  EXPECT_EQ(kern::LoftSections({Section(*low)}, loft).error, kern::err::BadArgument);
  EXPECT_EQ(kern::LoftSections({Section(*low), kern::LoftSection{}}, loft).error, kern::err::BadArgument);
}

kern::BodyPtr NurbsSurfaceSquare(const std::vector<Pt>& corners) {
  // The wire closes by repeating its first corner, so callers pass four corners and must not
  // repeat one.
  std::vector<Pt> closed = corners;
  closed.push_back(corners.front());
  kern::BodyPtr wire, sheet;
  EXPECT_TRUE(kern::PolylineWire(closed, wire).ok());
  EXPECT_TRUE(kern::CoverPlanarWire(*wire, sheet).ok());
  return sheet;
}

kern::Ref EdgeAtX(kern::Body& body, double x) {
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Box box;
    // Both ends of the box have to lie at x, which picks an edge running within that plane; edges
    // that merely touch it with one end don't match. With no match the null reference tells the
    // caller.
    if (kern::ItemBox(edge, true, box).ok() && std::fabs(box.low.x - x) < 1e-6 && std::fabs(box.high.x - x) < 1e-6)
      return edge;
  }
  return {};
}

// Between edges of two level sheets a step apart, the tangent loft leaves
// and reaches each sheet level.
TEST(Lofts, TwoOpenSectionsBlendTangentToTheirFaces) {
  kern::BodyPtr lowSheet = NurbsSurfaceSquare({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  kern::BodyPtr highSheet = NurbsSurfaceSquare({{2, 0, 1}, {3, 0, 1}, {3, 1, 1}, {2, 1, 1}});
  kern::LoftSection a, b;
  // The facing edges run along y at (x, z) = (1, 0) and (2, 1). The straight strip between them is
  // sqrt(2) long and 1 wide, the area the later comparisons rest on.
  a.edges = {EdgeAtX(*lowSheet, 1)};
  b.edges = {EdgeAtX(*highSheet, 2)};
  ASSERT_FALSE(a.edges[0].IsNull());
  ASSERT_FALSE(b.edges[0].IsNull());
  kern::BodyPtr blend;
  const kern::Outcome made = kern::LoftSections({a, b}, blend);
  ASSERT_TRUE(made.ok()) << made.text;
  const double blended = BodyArea(*blend);
  EXPECT_GT(blended, std::sqrt(2.0));
  const kern::Ref face = kern::Faces(*blend).front();
  // Each point lies 0.02 inside one end of the blend. A straight strip would have a normal z of
  // 0.707 there; above 0.99 means a tilt of less than about 8 degrees. The absolute value leaves
  // open which way the face is turned.
  for (const Pt near : {Pt{1.02, 0.5, 0}, Pt{1.98, 0.5, 1}}) {
    Pt foot, normal;
    double u = 0, v = 0;
    ASSERT_TRUE(kern::ClosestPointOnFace(face, near, foot, u, v).ok());
    ASSERT_TRUE(kern::FaceNormalAt(face, u, v, normal).ok());
    EXPECT_GT(std::fabs(normal.z), 0.99) << "level next to the sheets";
  }
  a.weight = b.weight = 2;
  ASSERT_TRUE(kern::LoftSections({a, b}, blend).ok());
  EXPECT_GT(BodyArea(*blend), blended + 1e-3) << "heavier weights bulge further";
  a.weight = b.weight = 0;
  ASSERT_TRUE(kern::LoftSections({a, b}, blend).ok());
  EXPECT_NEAR(BodyArea(*blend), std::sqrt(2.0), 1e-6) << "without tangency the plain ruled loft";
}

TEST(FourSidedCover, FourEdgedFacesAreCoveredAndOthersPassed) {
  kern::BodyPtr block, cylinder, prism;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {2, 3, 4}, block).ok());
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 5}, 2, 1, 2, nullptr, cylinder).ok());
  ASSERT_TRUE(kern::Prism(3, 1, 1, 1, prism).ok());
  kern::Ref side, triangle;
  for (const kern::Ref& f : kern::Faces(*cylinder))
    if (kern::FaceSurfaceKind(f) == 2) side = f;
  // A prism's sides are flat too, so the kind alone doesn't single out the triangle; the area
  // bound does.
  for (const kern::Ref& f : kern::Faces(*prism))
    if (kern::FaceSurfaceKind(f) == 1 && FaceArea(f) < 1.5) triangle = f;
  struct Case {
    const char* what;
    kern::Ref face;
    bool fourSided;
    double area;
  };
  // The cylinder's side is expected to unroll to 2 * pi * 2 * 5 = 62.83. The triangle's area of 0
  // is not compared, as its case leaves the loop earlier.
  const Case cases[] = {
      {"block face", kern::Faces(*block).front(), true, FaceArea(kern::Faces(*block).front())},
      {"cylinder side", side, true, 2 * kNurbsSurfacePi * 2 * 5},
      {"triangle", triangle, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.face.IsNull());
    bool fourSided = false;
    kern::BodyPtr cover;
    const kern::Outcome covered = kern::CoverFourSidedFace(c.face, fourSided, cover);
    // A face with another number of sides is no error: the call succeeds, reports false and makes
    // no cover, so callers have to look at the flag and not at the outcome.
    ASSERT_TRUE(covered.ok()) << covered.error << " " << covered.text;
    EXPECT_EQ(fourSided, c.fourSided);
    if (!c.fourSided) {
      EXPECT_EQ(cover, nullptr);
      continue;
    }
    ASSERT_NE(cover, nullptr);
    // The cover is allowed to differ by 0.2 percent, for the cylinder's side about 0.13.
    EXPECT_NEAR(BodyArea(*cover), c.area, 2e-3 * c.area);
  }
}

}  // namespace
