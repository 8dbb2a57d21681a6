// The layer's own rolling-ball round on an edge between two faces.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "kernel/Booleans.h"
#include "kernel/Check.h"
#include "kernel/FaceQueries.h"
#include "kernel/MassProps.h"
#include "kernel/Picks.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/RollingBall.h"
#include "kernel/Topology.h"
#include "kernel_fixture.h"

namespace {

// Rounds one edge of a body with a ball of given radius and checks the result against exact
// geometry. Each case builds a body, finds the edge by a point near its middle, and calls
// RollingBallFillet. The volume change shows that the right amount of material came or went, and
// sampled points show that the new surface lies where it should. The second test expects refusals
// that name their reason and leave the body's volume and face count as they were.
constexpr double kPiBall = 3.14159265358979323846;

// The edge whose middle lies nearest the point.
kern::Ref EdgeNear(kern::Body& body, const kern::Pt& p) {
  kern::Ref best;
  double nearest = 1e300;
  for (const kern::Ref& e : kern::Edges(body)) {
    kern::Pt m;
    // An edge without a middle point is passed over; if none is left, the returned reference stays
    // null.
    if (!kern::EdgePointAt(e, 0.5, m).ok()) continue;
    const double d = std::hypot(m.x - p.x, m.y - p.y, m.z - p.z);
    if (d < nearest) nearest = d, best = e;
  }
  return best;
}

// The distance from the point to the nearest face of the body, as sheets:
// no inside that would hide a face that is missing or misplaced.
double FaceDistance(kern::Body& body, const kern::Pt& p) {
  // The huge start value survives when no face can be measured, so a caller's upper bound fails
  // rather than passing by default.
  double nearest = 1e300;
  for (const kern::Ref& f : kern::Faces(body)) {
    kern::BodyPtr piece;
    kern::Pt on;
    double d = 0;
    if (kern::PieceBody(f, piece).ok() && kern::PointDistance(*piece, p, on, d).ok()) nearest = std::min(nearest, d);
  }
  return nearest;
}

double BodyVolume(const kern::Body& body) {
  double v = 0;
  EXPECT_TRUE(kern::Volume(body, 1e-8, v).ok());
  return v;
}

bool Clean(kern::Body& body) {
  std::vector<kern::Problem> problems;
  return kern::Check(body, problems).ok() && problems.empty();
}

// A quarter circle of the round's exact surface: centre c, from c + r a to c + r b.
std::vector<kern::Pt> Quarter(kern::Pt c, kern::Pt a, kern::Pt b, double r) {
  std::vector<kern::Pt> points;
  // Seven points 15 degrees apart, both ends included, so the lines where the round meets its two
  // faces are tested too. The directions a and b must be perpendicular unit vectors for the points
  // to lie on a circle of radius r.
  for (int k = 0; k <= 6; ++k) {
    const double t = kPiBall / 2 * k / 6;
    points.push_back({c.x + r * (std::cos(t) * a.x + std::sin(t) * b.x), c.y + r * (std::cos(t) * a.y + std::sin(t) * b.y),
                      c.z + r * (std::cos(t) * a.z + std::sin(t) * b.z)});
  }
  return points;
}

kern::BodyPtr BlockOnPlate() {
  kern::BodyPtr plate, block;
  EXPECT_TRUE(kern::Block({0, 0, 0}, {10, 10, 1}, plate).ok());
  EXPECT_TRUE(kern::Block({3, 3, 1}, {7, 7, 5}, block).ok());
  // The second argument receives the union, which is why the plate is returned.
  EXPECT_TRUE(kern::Unite(*block, *plate).ok());
  return plate;
}

// A block and a lower step beside it, united: their end faces lie in
// pairs in one plane.
kern::BodyPtr BlockBesideStep() {
  kern::BodyPtr block, step;
  EXPECT_TRUE(kern::Block({0, 0, 0}, {10, 10, 10}, block).ok());
  EXPECT_TRUE(kern::Block({10, 0, 0}, {20, 10, 5}, step).ok());
  // The step's top at z = 5 meets the block's side x = 10 in a concave edge 10 long, the one the
  // test rounds.
  EXPECT_TRUE(kern::Unite(*step, *block).ok());
  return block;
}

TEST(KernelRollingBall, RoundsConvexAndConcaveEdgesOntoTheirExactSurfaces) {
  const double r = 1.5;
  struct Case {
    const char* name;
    std::function<kern::BodyPtr()> make;
    kern::Pt edgeAt;
    double volumeChange;            // the round's section times its length
    std::vector<kern::Pt> onRound;  // points of the exact round, by its section
  };
  // The area between a square corner of side r and the quarter circle in it, about 0.483 for r =
  // 1.5. A convex edge loses it and a concave one gains it: 8 long gives -3.863. For the circular
  // rims the section is turned about the axis, so its area is multiplied by the path of its
  // centroid, which lies r * (10 - 3 pi) / (12 - 3 pi), about 0.335, from each of the two faces.
  const double section = r * r * (1 - kPiBall / 4);
  const Case cases[] = {
      {"convex edge of a block",
       [] {
         kern::BodyPtr b;
         EXPECT_TRUE(kern::Block({0, 0, 0}, {10, 8, 6}, b).ok());
         return b;
       },
       {10, 4, 6}, -section * 8, Quarter({10 - r, 4, 6 - r}, {1, 0, 0}, {0, 0, 1}, r)},
      {"concave edge inside an L",
       [] {
         kern::BodyPtr b;
         EXPECT_TRUE(kern::Slab({{0, 0, 0}, {10, 0, 0}, {10, 3, 0}, {3, 3, 0}, {3, 10, 0}, {0, 10, 0}}, {0, 0, 1}, 5, 0, b).ok());
         return b;
       },
       {3, 3, 2.5}, section * 5, Quarter({3 + r, 3 + r, 2.5}, {-1, 0, 0}, {0, -1, 0}, r)},
      {"concave edge where a block stands on a plate", BlockOnPlate, {7, 5, 1}, section * 4,
       Quarter({7 + r, 5, 1 + r}, {-1, 0, 0}, {0, 0, -1}, r)},
      {"concave edge between two united blocks", BlockBesideStep, {10, 5, 5}, section * 10,
       Quarter({10 + r, 5, 5 + r}, {-1, 0, 0}, {0, 0, -1}, r)},
      {"rim of a round hole through a plate",
       [] {
         // The pin runs past both faces of the plate, so the hole goes clean through. The material
         // removed lies outside the hole, putting its centroid at radius 2.5 + 0.335 and the
         // change at about -8.60.
         kern::BodyPtr plate, pin;
         EXPECT_TRUE(kern::Block({0, 0, 0}, {10, 10, 4}, plate).ok());
         EXPECT_TRUE(kern::CylinderCone({5, 5, -1}, {5, 5, 5}, 2.5, 1, 2.5, nullptr, pin).ok());
         EXPECT_TRUE(kern::Subtract(*pin, *plate).ok());
         return plate;
       },
       {2.5, 5, 4}, -section * 2 * kPiBall * (2.5 + r * (10 - 3 * kPiBall) / (12 - 3 * kPiBall)),
       Quarter({5 + (2.5 + r) * std::cos(2.0), 5 + (2.5 + r) * std::sin(2.0), 4 - r}, {-std::cos(2.0), -std::sin(2.0), 0},
               {0, 0, 1}, r)},
      {"convex rim of a cylinder, right round",
       [] {
         // Here the material removed lies inside the rim, so the centroid offset is subtracted:
         // radius 4 - 0.335 and a change of about -11.12.
         kern::BodyPtr b;
         EXPECT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 5}, 4, 1, 4, nullptr, b).ok());
         return b;
       },
       {-4, 0, 5}, -section * 2 * kPiBall * (4 - r * (10 - 3 * kPiBall) / (12 - 3 * kPiBall)),
       Quarter({(4 - r) * std::cos(1.0), (4 - r) * std::sin(1.0), 5 - r}, {std::cos(1.0), std::sin(1.0), 0}, {0, 0, 1}, r)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr body = c.make();
    // Measured before the fillet, so the difference below holds whatever the call does to its
    // input body.
    const double before = BodyVolume(*body);
    const kern::Ref edge = EdgeNear(*body, c.edgeAt);
    kern::BodyPtr round;
    const kern::Outcome outcome = kern::RollingBallFillet(*body, edge, r, round);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    EXPECT_TRUE(Clean(*round));
    EXPECT_EQ(kern::Lumps(*round).size(), 1u) << "one closed solid";
    EXPECT_NEAR(BodyVolume(*round) - before, c.volumeChange, 5e-5);
    // Volume alone could match with a misplaced surface, so points of the exact round must also
    // lie on some face.
    for (const kern::Pt& p : c.onRound) EXPECT_LT(FaceDistance(*round, p), 1e-5) << p.x << " " << p.y << " " << p.z;

    const kern::BodyPtr reloaded = kerntest::Reloaded(*round);
    ASSERT_TRUE(reloaded);
    EXPECT_TRUE(Clean(*reloaded));
    // Compared with the round's own volume, not the exact one, which allows a much tighter bound
    // than the 5e-5 above.
    EXPECT_NEAR(BodyVolume(*reloaded), BodyVolume(*round), 1e-9);
  }
}

TEST(KernelRollingBall, RefusesWhatItCannotRoundAndLeavesTheBody) {
  kern::BodyPtr block, cylinder;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 8, 6}, block).ok());
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 4}, 2, 1, 2, nullptr, cylinder).ok());
  kern::Ref seam;
  // If no edge matches, seam stays null and the assertion in the loop stops the test before the
  // fillet is called.
  for (const kern::Ref& e : kern::Edges(*cylinder))
    if (kern::EdgeCurveKind(e) == 1) seam = e;
  struct Case {
    const char* name;
    kern::Body* body;
    kern::Ref edge;
    double radius;
    const char* says;
  };
  const kern::Ref top = EdgeNear(*block, {10, 4, 6});
  // A ball of radius 7 touching the top at z = 6 would touch the side at z = -1, below the block's
  // bottom, so it has no place to roll.
  for (const Case& c : {Case{"no room for the ball", block.get(), top, 7, "ball"},
                        Case{"no radius", block.get(), top, 0, "radius"},
                        Case{"a seam between a face and itself", cylinder.get(), seam, 0.5, "two faces"}}) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.edge.IsNull());
    const double before = BodyVolume(*c.body);
    const std::size_t faces = kern::Faces(*c.body).size();
    kern::BodyPtr round;
    const kern::Outcome outcome = kern::RollingBallFillet(*c.body, c.edge, c.radius, round);
    EXPECT_FALSE(outcome.ok());
    // The message must contain the expected word, so a refusal for some other reason does not
    // pass.
    EXPECT_NE(outcome.text.find(c.says), std::string::npos) << outcome.text;
    EXPECT_FALSE(round);
    EXPECT_EQ(kern::Faces(*c.body).size(), faces);
    EXPECT_NEAR(BodyVolume(*c.body), before, 1e-9);
  }
}

}  // namespace
