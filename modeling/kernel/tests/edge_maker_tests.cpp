// Free edges from plain descriptions (lines, three-point arcs, conics by
// their shape value, helices, springs and spirals), and new edges from
// existing ones: by arc length, and pieces between fractions of a range.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "kernel/CurveEval.h"
#include "kernel/EdgeMakers.h"
#include "kernel/Isolines.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"
#include "kernel/Windings.h"

namespace {

// Builds single-edge bodies through the kernel's makers and compares them with shapes known in
// closed form. Most tests hold a table whose rows pair a maker with its expected result, and one
// loop builds and measures each row. Measuring goes through the small helpers below, which read
// the first edge of a body at a parameter from 0 to 1. Makers report an outcome and fill a body
// pointer, so each success is asserted before the pointer is dereferenced.
constexpr double kEdgeMakerPi = std::numbers::pi;

// The body must hold at least one edge, since the front of an empty list is undefined.
kern::Ref EdgeOf(kern::Body& body) { return kern::Edges(body).front(); }

double Norm(const kern::Pt& p) { return std::hypot(p.x, p.y, p.z); }

// EXPECT is used because gtest's ASSERT macros return void and cannot stand in a function that
// returns a value. After a failure the test therefore runs on with whatever the point holds.
kern::Pt At(kern::Body& body, double t) {
  kern::Pt p, d, k;
  EXPECT_TRUE(kern::EdgeDerivatives(EdgeOf(body), t, p, d, k).ok());
  return p;
}

// Compares each coordinate by itself, so two points may pass while up to sqrt 3 times tol apart.
void ExpectNear(const kern::Pt& p, const kern::Pt& q, double tol, const std::string& what) {
  EXPECT_NEAR(p.x, q.x, tol) << what;
  EXPECT_NEAR(p.y, q.y, tol) << what;
  EXPECT_NEAR(p.z, q.z, tol) << what;
}

using Maker = std::function<kern::Outcome(kern::BodyPtr&)>;

TEST(EdgeMakers, ShapesByDescription) {
  // The radius grows by the tangent of the taper for each unit of height: 2 + 6 * 0.1763 is about
  // 3.058.
  const double springTop = 2 + 6 * std::tan(10 * kEdgeMakerPi / 180);
  struct Row {
    const char* name;
    Maker make;
    // The rows expect 1 for the line, 2 for the arc, and 11 for the conic, helix, spring and
    // spiral alike, so for the last four only the other checks tell the shapes apart.
    int kind;
    kern::Pt start, end;
    double length;  // below 0: not checked
    // How far a point of the edge is off the shape it must lie on.
    std::function<double(const kern::Pt&)> off;
  };
  const std::vector<Row> rows = {
      {"line", [](kern::BodyPtr& out) { return kern::LineEdge({0, 0, 0}, {1, 2, 2}, out); }, 1, {0, 0, 0},
       {1, 2, 2}, 3, [](const kern::Pt& p) { return std::hypot(2 * p.x - p.y, p.y - p.z); }},
      {"arc through three points",
       [](kern::BodyPtr& out) { return kern::ArcThroughPoints({1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, out); }, 2,
       {1, 0, 0}, {-1, 0, 0}, kEdgeMakerPi, [](const kern::Pt& p) { return std::fabs(Norm(p) - 1) + std::fmax(0, -p.y); }},
      // A quarter of the unit circle: the apex at (1, 1), rho sqrt 2 - 1.
      {"conic quarter",
       [](kern::BodyPtr& out) { return kern::ConicEdge({1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {1, 0, 0}, std::sqrt(2) - 1, out); },
       11, {1, 0, 0}, {0, 1, 0}, kEdgeMakerPi / 2, [](const kern::Pt& p) { return std::fabs(Norm(p) - 1); }},
      // Two turns of radius 2 up to height 6.
      {"helix",
       [](kern::BodyPtr& out) { return kern::HelixEdge({0, 0, 0}, {0, 0, 6}, {1, 0, 0}, 2, 3, true, out); }, 11,
       {2, 0, 0}, {2, 0, 6}, 2 * std::hypot(4 * kEdgeMakerPi, 3),
       [](const kern::Pt& p) {
         // atan2 forgets whole turns, and the remainder drops them from the height too. At height
         // 3.75 the helix has made 1.25 turns: atan2 gives 0.25, the difference is 1, and its
         // remainder is 0.
         const double turn = std::atan2(p.y, p.x) / (2 * kEdgeMakerPi);
         const double z = std::remainder(p.z / 3 - turn, 1.0);  // height against the angle turned
         return std::fabs(std::hypot(p.x, p.y) - 2) + std::fabs(z);
       }},
      // Widening by 10 degrees while it rises 6 in two turns.
      {"spring",
       [](kern::BodyPtr& out) { return kern::SpringEdge({0, 0, 0}, {0, 0, 6}, {2, 0, 0}, 10 * kEdgeMakerPi / 180, true, 4 * kEdgeMakerPi, out); },
       11, {2, 0, 0}, {springTop, 0, 6}, -1,
       [](const kern::Pt& p) { return std::fabs(std::hypot(p.x, p.y) - (2 + p.z * std::tan(10 * kEdgeMakerPi / 180))); }},
      // Out from radius 1 by 1 a turn through two turns.
      {"spiral",
       [](kern::BodyPtr& out) { return kern::SpiralEdge({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1, 4 * kEdgeMakerPi, true, out); },
       11, {1, 0, 0}, {3, 0, 0}, -1, [](const kern::Pt& p) { return std::fabs(p.z); }},
  };
  for (const Row& row : rows) {
    kern::BodyPtr edge;
    ASSERT_TRUE(row.make(edge).ok()) << row.name;
    ASSERT_TRUE(edge) << row.name;
    EXPECT_EQ(edge->Kind(), kern::BodyKind::Edge) << row.name;
    kern::EdgeDescriptor d;
    ASSERT_TRUE(kern::DescribeEdge(EdgeOf(*edge), d).ok()) << row.name;
    EXPECT_EQ(d.curveKind, row.kind) << row.name;
    ExpectNear(d.start, row.start, 1e-6, std::string(row.name) + " start");
    ExpectNear(d.end, row.end, 1e-6, std::string(row.name) + " end");
    if (row.length >= 0) {
      // The tolerance is relative: the helix, about 25.84 long, may be off by about 2.6e-4.
      EXPECT_NEAR(d.length, row.length, 1e-5 * row.length) << row.name;
    }
    // Takes 21 places including both ends, because right ends and a right length do not prove the
    // path between them.
    for (int i = 0; i <= 20; ++i) EXPECT_LT(row.off(At(*edge, i / 20.0)), 1e-5) << row.name << " at " << i;
  }
}

TEST(EdgeMakers, WindingsTurnTheirWay) {
  struct Case {
    const char* name;
    Maker make;
    double firstY;  // sign of y just after the start on +x
  };
  const std::vector<Case> cases = {
      {"right helix", [](kern::BodyPtr& o) { return kern::HelixEdge({0, 0, 0}, {0, 0, 6}, {1, 0, 0}, 2, 3, true, o); }, 1},
      {"left helix", [](kern::BodyPtr& o) { return kern::HelixEdge({0, 0, 0}, {0, 0, 6}, {1, 0, 0}, 2, 3, false, o); }, -1},
      {"left spring", [](kern::BodyPtr& o) { return kern::SpringEdge({0, 0, 0}, {0, 0, 6}, {2, 0, 0}, 0.1, false, 4 * kEdgeMakerPi, o); }, -1},
      {"left spiral", [](kern::BodyPtr& o) { return kern::SpiralEdge({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1, 4 * kEdgeMakerPi, false, o); }, -1},
  };
  for (const Case& c : cases) {
    kern::BodyPtr edge;
    ASSERT_TRUE(c.make(edge).ok()) << c.name;
    // The product is positive just when y has the expected sign, and y = 0 fails. The place is
    // taken close to the start because after half a turn the sign would flip for either hand.
    EXPECT_GT(At(*edge, 0.01).y * c.firstY, 0) << c.name;
  }
  // A spiral only moves outwards.
  kern::BodyPtr spiral;
  ASSERT_TRUE(kern::SpiralEdge({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1, 4 * kEdgeMakerPi, true, spiral).ok());
  double last = 0;
  for (int i = 0; i <= 40; ++i) {
    // The distance from the origin serves as the radius because the spiral is centred there and
    // lies in the plane z = 0.
    const double r = Norm(At(*spiral, i / 40.0));
    EXPECT_GE(r, last - 1e-9) << i;
    last = r;
  }
}

TEST(EdgeMakers, DegenerateDescriptionsAreRefused) {
  const kern::Pt o{0, 0, 0}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  // Rows vary valid-looking input by one fault. For "tangents behind", the tangent lines meet at
  // (0.5, -0.5), which is -0.5 times each tangent from its end, so neither leads forward to the
  // apex. The narrowing spring would end at radius 1 + 10 * tan(-0.5), about -4.46.
  const std::vector<std::pair<const char*, Maker>> cases = {
      {"line ends coincide", [&](kern::BodyPtr& out) { return kern::LineEdge(o, {1e-9, 0, 0}, out); }},
      {"arc points on a line", [&](kern::BodyPtr& out) { return kern::ArcThroughPoints(o, x, {2, 0, 0}, out); }},
      {"conic tangents parallel", [&](kern::BodyPtr& out) { return kern::ConicEdge(o, y, x, y, 0.5, out); }},
      {"conic tangents away", [&](kern::BodyPtr& out) { return kern::ConicEdge(o, {0, -1, 0}, x, {0, -1, 0}, 0.5, out); }},
      {"conic tangents behind", [&](kern::BodyPtr& out) { return kern::ConicEdge(o, {-1, 1, 0}, x, {1, 1, 0}, 0.5, out); }},
      {"conic rho 1", [&](kern::BodyPtr& out) { return kern::ConicEdge(o, {1, 1, 0}, x, {-1, 1, 0}, 1, out); }},
      {"conic not in a plane", [&](kern::BodyPtr& out) { return kern::ConicEdge(o, {1, 1, 0}, x, {-1, 0, 1}, 0.5, out); }},
      {"helix radius 0", [&](kern::BodyPtr& out) { return kern::HelixEdge(o, z, x, 0, 1, true, out); }},
      {"helix pitch 0", [&](kern::BodyPtr& out) { return kern::HelixEdge(o, z, x, 1, 0, true, out); }},
      {"helix start along its axis", [&](kern::BodyPtr& out) { return kern::HelixEdge(o, z, z, 1, 1, true, out); }},
      {"helix axis of no length", [&](kern::BodyPtr& out) { return kern::HelixEdge(o, o, x, 1, 1, true, out); }},
      {"spring taper 90 degrees", [&](kern::BodyPtr& out) { return kern::SpringEdge(o, z, x, kEdgeMakerPi / 2, true, 1, out); }},
      {"spring narrowing through its axis", [&](kern::BodyPtr& out) { return kern::SpringEdge(o, {0, 0, 10}, x, -0.5, true, 1, out); }},
      {"spiral width 0", [&](kern::BodyPtr& out) { return kern::SpiralEdge(o, z, x, 0, 1, true, out); }},
      {"spiral angle 0", [&](kern::BodyPtr& out) { return kern::SpiralEdge(o, z, x, 1, 0, true, out); }},
      {"point not finite", [&](kern::BodyPtr&) { return kern::PointVertexCheck({std::nan(""), 0, 0}); }},
  };
  for (const auto& [name, make] : cases) {
    // A new null pointer for each row, so that a body left by one case cannot be mistaken for the
    // output of another.
    kern::BodyPtr edge;
    // Asks for the exact error code, so a maker that fails later for some other reason does not
    // pass.
    EXPECT_EQ(make(edge).error, kern::err::BadArgument) << name;
    EXPECT_FALSE(edge) << name;
  }
}

TEST(EdgeMakers, ArcLengthFormKeepsTheCurveAtConstantSpeed) {
  // A parabola runs faster near its ends than in its middle.
  kern::BodyPtr parabola, along;
  // The tangents meet at (2, 2), and the value 0.5 puts the curve's top halfway from the chord's
  // middle (2, 0) to there, at (2, 1). Its length is 2 * (sqrt 2 + asinh 1), about 4.591.
  ASSERT_TRUE(kern::ConicEdge({0, 0, 0}, {1, 1, 0}, {4, 0, 0}, {-1, 1, 0}, 0.5, parabola).ok());
  ASSERT_TRUE(kern::ArcLengthEdge(EdgeOf(*parabola), 1e-4, along).ok());
  double length = 0, alongLength = 0;
  ASSERT_TRUE(kern::EdgeLength(EdgeOf(*parabola), length).ok());
  ASSERT_TRUE(kern::EdgeLength(EdgeOf(*along), alongLength).ok());
  EXPECT_NEAR(alongLength, length, 1e-4);
  for (int i = 0; i <= 10; ++i) {
    kern::Pt p, d, k, foot, tangent;
    ASSERT_TRUE(kern::EdgeDerivatives(EdgeOf(*along), i / 10.0, p, d, k).ok());
    // Over a parameter range of 1, a curve run at constant speed has a derivative as long as the
    // curve itself, here about 4.591 at each place.
    EXPECT_NEAR(Norm(d), length, 1e-3 * length) << i;
    double t = 0;
    // Finds the nearest place on the parabola because equal parameters on the two edges need not
    // give the same point. Only foot is used afterwards.
    ASSERT_TRUE(kern::EdgeClosestPoint(EdgeOf(*parabola), p, foot, tangent, t).ok());
    EXPECT_LT(Norm({p.x - foot.x, p.y - foot.y, p.z - foot.z}), 1e-4) << i;
  }
}

TEST(EdgeMakers, PiecesBetweenFractions) {
  kern::BodyPtr circle;
  // Ratio 1 makes the ellipse a circle of radius 2, and equal start and end angles give the full
  // turn, 4 pi long.
  ASSERT_TRUE(kern::EllipseEdge({0, 0, 0}, {0, 0, 1}, {2, 0, 0}, 1, 0, 0, circle).ok());
  struct Case {
    const char* name;
    // On a closed edge f0 may exceed f1, and the piece then runs on through the start. From 0.75
    // to 0.25 it covers half the turn, 2 pi long, with its middle at fraction 1, the point (2, 0,
    // 0).
    double f0, f1;
    kern::Pt start, end, through;  // through: its middle
    double length;
  };
  const std::vector<Case> cases = {
      {"forward", 0.25, 0.5, {0, 2, 0}, {-2, 0, 0}, {-std::sqrt(2), std::sqrt(2), 0}, kEdgeMakerPi},
      // Past the start of a closed edge.
      {"across the start", 0.75, 0.25, {0, -2, 0}, {0, 2, 0}, {2, 0, 0}, 2 * kEdgeMakerPi},
      {"from the end", 1, 0.25, {2, 0, 0}, {0, 2, 0}, {std::sqrt(2), std::sqrt(2), 0}, kEdgeMakerPi},
  };
  for (const Case& c : cases) {
    kern::BodyPtr piece;
    ASSERT_TRUE(kern::EdgePieceByFractions(EdgeOf(*circle), c.f0, c.f1, piece).ok()) << c.name;
    kern::EdgeDescriptor d;
    ASSERT_TRUE(kern::DescribeEdge(EdgeOf(*piece), d).ok());
    ExpectNear(d.start, c.start, 1e-6, std::string(c.name) + " start");
    ExpectNear(d.end, c.end, 1e-6, std::string(c.name) + " end");
    EXPECT_NEAR(d.length, c.length, 1e-6) << c.name;
    // Needed besides the ends and the length: both halves of the circle between (0, -2) and (0, 2)
    // are 2 pi long, and only the middle, at x = 2 or x = -2, tells them apart.
    ExpectNear(At(*piece, 0.5), c.through, 1e-6, std::string(c.name) + " middle");
  }
  kern::BodyPtr line, piece;
  ASSERT_TRUE(kern::LineEdge({0, 0, 0}, {1, 0, 0}, line).ok());
  // An open edge has no start to run across, so the falling order the circle accepts is refused
  // here.
  EXPECT_FALSE(kern::EdgePieceByFractions(EdgeOf(*line), 0.5, 0.2, piece).ok());
  // Equal fractions would leave a piece of no length.
  EXPECT_FALSE(kern::EdgePieceByFractions(EdgeOf(*line), 0.5, 0.5, piece).ok());
  EXPECT_FALSE(kern::EdgePieceByFractions(EdgeOf(*line), -0.1, 0.5, piece).ok());
}

}  // namespace
