// Bends, twists and stretches of a bar against the places the analytic maps
// give its corners, its volume, its ids and the check.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <gp_Ax2.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Circ.hxx>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "kernel/Check.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/Warps.h"
#include "kernel/src/BodyData.h"
#include "kernel_fixture.h"

namespace {

constexpr double kBendTwistPi = std::numbers::pi;
// The sine and cosine of 45 degrees: the centred bend turns each half of the bar by that much, so
// its corners are resolved with this one factor.
constexpr double kHalf = std::numbers::sqrt2 / 2;

using WarpFn = std::function<kern::Outcome(kern::Body&)>;

// A bar 2 by 1 across and 10 long, its axis on the z axis.
kern::BodyPtr Bar() {
  // Checked with EXPECT because gtest's ASSERT macros return without a value and so cannot stand
  // in a function that returns one. The volume, 2 x 1 x 10 = 20, is what the expected volumes
  // below start from.
  kern::BodyPtr body;
  EXPECT_TRUE(kern::Block({-1, -0.5, 0}, {1, 0.5, 10}, body).ok());
  return body;
}

double BendTwistVolumeOf(const kern::Body& body) {
  double v = 0;
  EXPECT_TRUE(kern::Volume(body, 1e-4, v).ok());
  return v;
}

// The distance from p to the closest vertex whose position can be read. With no such vertex the
// answer stays 1e30, so a comparison against a tolerance fails rather than passing on an empty
// body.
double NearestVertex(kern::Body& body, const kern::Pt& p) {
  double best = 1e30;
  for (const kern::Ref& vertex : kern::Vertices(body)) {
    kern::Pt q;
    if (!kern::VertexPosition(vertex, q).ok()) continue;
    best = std::min(best, std::hypot(q.x - p.x, q.y - p.y, q.z - p.z));
  }
  return best;
}

struct BendTwistWarpCase {
  const char* name;
  WarpFn warp;
  // The whole volume expected after the warp, not the change in it; the test allows half a percent
  // of it either way.
  double volume;
  std::vector<kern::Pt> corners;  // where corners of the bar must land
};

TEST(KernelBendTwist, BarsLandWhereTheMapsSay) {
  const kern::Pt z0{0, 0, 0}, z10{0, 0, 10}, x{1, 0, 0}, z{0, 0, 1};
  // The bend: neutral plane x = 0 through the bar's middle, radius 5, its
  // centre on the +x side at height 2; the corner (1, 0.5, 10) lies 1 inside
  // the neutral plane and 8 along it.
  const double pastArc = 8 - 2.5 * kBendTwistPi;
  // Centred on z = 5, the bend takes half its arc, 1.25 pi or about 3.927, from each half of the
  // bar, leaving about 1.073 straight at either end. The corner at x = 1 runs at radius 5 - 1 = 4
  // about the centre (5, 5) in x and z, then on along the 45 degree direction.
  const double centredPast = 5 - 1.25 * kBendTwistPi;
  // Twists turn each cross-section in its own plane, and these bends have their neutral plane
  // through the bar's middle, so both keep the volume at 20. A stretch adds its length times the
  // section's area of 2: 3 more gives 26, 2 less gives 16. In the linear twist the corner (1, 0.5)
  // turns a quarter at the top to (-0.5, 1), while the corners at z = 0 stay put.
  const BendTwistWarpCase cases[] = {
      {"twist linear", [&](kern::Body& b) { return kern::Twist(b, z0, z10, 0, kBendTwistPi / 2, 0); }, 20,
       {{-0.5, 1, 10}, {1, 0.5, 0}, {-1, -0.5, 0}}},
      {"twist smooth", [&](kern::Body& b) { return kern::Twist(b, z0, z10, kBendTwistPi / 2, -kBendTwistPi / 2, 1); }, 20,
       {{0.5, -1, 10}, {-0.5, 1, 0}}},
      {"stretch middle", [&](kern::Body& b) { return kern::Stretch(b, {0, 0, 2}, {0, 0, 8}, 0, 3, 0); }, 26,
       {{1, 0.5, 13}, {-1, -0.5, 0}}},
      // The region starts half way along the faces, where a sample lies.
      {"stretch from the middle", [&](kern::Body& b) { return kern::Stretch(b, {0, 0, 5}, z10, 0, 2, 0); }, 24,
       {{1, 0.5, 12}, {-1, -0.5, 0}}},
      {"stretch smooth", [&](kern::Body& b) { return kern::Stretch(b, {0, 0, 2}, {0, 0, 8}, 0, -2, 2); }, 16,
       {{1, 0.5, 8}, {1, 0.5, 0}}},
      {"bend", [&](kern::Body& b) { return kern::Bend(b, {0, 0, 2}, z, x, 5, kBendTwistPi / 2, false); }, 20,
       {{5 + pastArc, 0.5, 6}, {5 + pastArc, -0.5, 8}, {1, 0.5, 0}}},
      {"bend back", [&](kern::Body& b) { return kern::Bend(b, {0, 0, 2}, z, x, 5, -kBendTwistPi / 2, false); }, 20,
       {{-5 - pastArc, 0.5, 6}, {-1, 0.5, 0}}},
      {"bend centred", [&](kern::Body& b) { return kern::Bend(b, {0, 0, 5}, z, x, 5, kBendTwistPi / 2, true); }, 20,
       {{5 - 4 * kHalf + centredPast * kHalf, 0.5, 5 + 4 * kHalf + centredPast * kHalf},
        {5 - 4 * kHalf + centredPast * kHalf, 0.5, 5 - 4 * kHalf - centredPast * kHalf}}},
  };
  const double tolerance = kern::ResFit();
  for (const BendTwistWarpCase& c : cases) {
    kern::BodyPtr body = Bar();
    // Ids are set before the warp so that the lists read before and after it can be compared.
    kerntest::NumberItems(*body, 1, 101);
    std::vector<int> faces = kerntest::FaceIds(*body), edges = kerntest::EdgeIds(*body);
    const kern::Outcome outcome = c.warp(*body);
    // Stops the whole test at the first warp that fails, since the checks below mean nothing on a
    // body that was not warped.
    ASSERT_TRUE(outcome.ok()) << c.name << ": " << outcome.text;
    std::vector<int> facesAfter = kerntest::FaceIds(*body), edgesAfter = kerntest::EdgeIds(*body);
    // Sorted on both sides, so a warp may reorder faces and edges, but an id lost, added or
    // carried twice, as by a face split in two, still shows.
    std::sort(faces.begin(), faces.end());
    std::sort(facesAfter.begin(), facesAfter.end());
    std::sort(edges.begin(), edges.end());
    std::sort(edgesAfter.begin(), edgesAfter.end());
    EXPECT_EQ(facesAfter, faces) << c.name;
    EXPECT_EQ(edgesAfter, edges) << c.name;
    EXPECT_NEAR(BendTwistVolumeOf(*body), c.volume, 0.005 * c.volume) << c.name;
    for (const kern::Pt& p : c.corners)
      EXPECT_LT(NearestVertex(*body, p), tolerance) << c.name << " corner " << p.x << ' ' << p.y << ' ' << p.z;
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*body, problems).ok()) << c.name;
    EXPECT_TRUE(problems.empty()) << c.name;
    EXPECT_TRUE(kern::IsClosed(*body)) << c.name;
  }
}

TEST(KernelBendTwist, RefusedInputsLeaveTheBodyAlone) {
  const kern::Pt z{0, 0, 1}, x{1, 0, 0};
  // Each row breaks one condition. The radius 0.5 puts the bend's centre inside the bar, which
  // reaches x = 1. Shortening the 6 long region by 6 leaves it no length; shortening it by 4 would
  // leave 2, but a smooth law that starts and ends gently must be steeper than its average in
  // between, and there the bar would fold.
  const struct {
    const char* name;
    WarpFn warp;
  } cases[] = {
      {"zero bend direction", [&](kern::Body& b) { return kern::Bend(b, {0, 0, 2}, z, {0, 0, 0}, 5, 1, false); }},
      {"zero neutral axis", [&](kern::Body& b) { return kern::Bend(b, {0, 0, 2}, {0, 0, 0}, x, 5, 1, false); }},
      {"direction along the axis", [&](kern::Body& b) { return kern::Bend(b, {0, 0, 2}, z, {0, 0, -2}, 5, 1, false); }},
      {"zero radius", [&](kern::Body& b) { return kern::Bend(b, {0, 0, 2}, z, x, 0, 1, false); }},
      {"radius inside the bar", [&](kern::Body& b) { return kern::Bend(b, {0, 0, 2}, z, x, 0.5, 1, false); }},
      {"bend angle not a number", [&](kern::Body& b) { return kern::Bend(b, {0, 0, 2}, z, x, 5, NAN, false); }},
      {"twist axis points coincide", [&](kern::Body& b) { return kern::Twist(b, {0, 0, 1}, {0, 0, 1}, 0, 1, 0); }},
      {"stretch axis points coincide", [&](kern::Body& b) { return kern::Stretch(b, x, x, 0, 1, 0); }},
      {"stretch folds over", [&](kern::Body& b) { return kern::Stretch(b, {0, 0, 2}, {0, 0, 8}, 0, -6, 0); }},
      {"smooth stretch folds over", [&](kern::Body& b) { return kern::Stretch(b, {0, 0, 2}, {0, 0, 8}, 0, -4, 1); }},
  };
  for (const auto& c : cases) {
    kern::BodyPtr body = Bar();
    kerntest::NumberItems(*body, 1, 101);
    const std::vector<int> faces = kerntest::FaceIds(*body);
    const kern::Outcome outcome = c.warp(*body);
    EXPECT_FALSE(outcome.ok()) << c.name;
    EXPECT_FALSE(outcome.text.empty()) << c.name;
    // Compared unsorted, unlike after a successful warp: a refusal must leave even the order of
    // the faces as it was. The volume is held to 1e-6 here for the same reason, not to half a
    // percent.
    EXPECT_EQ(kerntest::FaceIds(*body), faces) << c.name;
    EXPECT_NEAR(BendTwistVolumeOf(*body), 20, 1e-6) << c.name;
  }
}

TEST(KernelBendTwist, CurvedFacesFollowTheTwist) {
  // The cylinder stands off the twist's axis, its centre at x = 0.5, so the twist sweeps its round
  // side into a helical one; centred on the axis, it would come out looking the same and prove
  // nothing.
  kern::BodyPtr body;
  ASSERT_TRUE(kern::CylinderCone({0.5, 0, 0}, {0.5, 0, 6}, 1, 1, 1, nullptr, body).ok());
  // Measured rather than worked out, so the comparison is between two measurements of the same
  // kind.
  const double before = BendTwistVolumeOf(*body);
  ASSERT_TRUE(kern::Twist(*body, {0, 0, 0}, {0, 0, 6}, 0, kBendTwistPi, 1).ok());
  EXPECT_NEAR(BendTwistVolumeOf(*body), before, 0.005 * before);
  // The box tells a real twist from one that did nothing: untwisted, the cylinder reaches down
  // only to x = 0.5 - 1 = -0.5, while its turned top reaches -0.5 - 1 = -1.5. Heights must not
  // move, so the top stays at 6.
  kern::Box box;
  ASSERT_TRUE(kern::BodyBox(*body, true, box).ok());
  EXPECT_NEAR(box.high.z, 6, 1e-3);
  // The top circle has turned half round the axis: its centre is at -0.5.
  EXPECT_NEAR(box.low.x, -1.5, 2e-3);
  std::vector<kern::Problem> problems;
  ASSERT_TRUE(kern::Check(*body, problems).ok());
  EXPECT_TRUE(problems.empty());
}

TEST(KernelBendTwist, ABarLaidAlongAQuarterCircleKeepsItsVolume) {
  // A quarter circle 10 long from the origin, leaving along +x, turning to +y.
  const double radius = 20 / kBendTwistPi;
  // The circle's own x direction is -y, so parameter 0 falls on the origin. With the normal along
  // +z the curve leaves there along +x and reaches (radius, radius, 0) at a quarter turn, heading
  // +y.
  const gp_Circ circle(gp_Ax2(gp_Pnt(0, radius, 0), gp_Dir(0, 0, 1), gp_Dir(0, -1, 0)), radius);
  const TopoDS_Shape arc = BRepBuilderAPI_MakeEdge(circle, 0, kBendTwistPi / 2).Edge();
  // The arc becomes a body of its own because BendToCurve takes the curve as a reference to a
  // body's edge.
  kern::BodyPtr curve = kern::detail::MakeBody(arc, kern::BodyKind::Edge);
  const kern::Ref edge = kern::Edges(*curve)[0];
  kern::BodyPtr bar;
  // As long as the arc, so the bar's far end lands on the arc's end, and centred on the x axis, so
  // what its outer side gains in the turn its inner side loses and the volume stays 10.
  ASSERT_TRUE(kern::Block({0, -0.5, -0.5}, {10, 0.5, 0.5}, bar).ok());
  const kern::Outcome outcome = kern::BendToCurve(*bar, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, edge);
  ASSERT_TRUE(outcome.ok()) << outcome.text;
  EXPECT_NEAR(BendTwistVolumeOf(*bar), 10, 0.005 * 10);
  // The far end faces +y; the bar's +y side lies inside the turn.
  for (const kern::Pt& p : {kern::Pt{radius - 0.5, radius, 0.5}, kern::Pt{radius + 0.5, radius, -0.5},
                            kern::Pt{0, 0.5, 0.5}})
    EXPECT_LT(NearestVertex(*bar, p), kern::ResFit()) << p.x << ' ' << p.y << ' ' << p.z;
  std::vector<kern::Problem> problems;
  ASSERT_TRUE(kern::Check(*bar, problems).ok());
  EXPECT_TRUE(problems.empty());

  // A fresh straight bar for the refusals: a side direction parallel to the line, a line of no
  // direction, and an empty reference for the curve.
  kern::BodyPtr other = Bar();
  EXPECT_FALSE(kern::BendToCurve(*other, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, edge).ok()) << "along the line";
  EXPECT_FALSE(kern::BendToCurve(*other, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, edge).ok()) << "no line";
  EXPECT_FALSE(kern::BendToCurve(*other, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, kern::Ref{}).ok()) << "no curve";
}

}  // namespace
