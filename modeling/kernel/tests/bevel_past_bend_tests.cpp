// Bevels by points whose distance passes a bend of their edge tighter than
// itself: the body less (or, at a concave edge, with) the union of the
// bevel's triangles, creased where they meet, against volumes worked out
// apart from the kernel; and the ones that would pinch the body or are not
// made, refused with the body left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "kernel/Blends.h"
#include "kernel/Booleans.h"
#include "kernel/Check.h"
#include "kernel/EllipticalBlend.h"
#include "kernel/FaceQueries.h"
#include "kernel/Isolines.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "cone_rim_bands.h"
#include "ellipse_bands.h"
#include "sound_solid.h"

namespace {

constexpr double kBevelPastBendPi = std::numbers::pi;

double BevelPastBendVolumeOf(const kern::Body& body) {
  double v = -1;
  EXPECT_TRUE(kern::Volume(body, 1e-10, v).ok());
  return v;
}

// The closed edge of the body lying at the height z all round.
kern::Ref LoopAt(kern::Body& body, double z) {
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt a, b;
    if (kern::EdgePointAt(edge, 0, a).ok() && kern::EdgePointAt(edge, 0.5, b).ok() && std::fabs(a.z - z) < 1e-9 &&
        std::fabs(b.z - z) < 1e-9)
      return edge;
  }
  ADD_FAILURE() << "no loop at " << z;
  return {};
}

// The turned volume of the polygon (r, z) about the axis: 2 pi times its
// first moment about r = 0.
double Turned(const std::vector<std::pair<double, double>>& polygon) {
  double moment = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const auto [r0, z0] = polygon[i];
    const auto [r1, z1] = polygon[(i + 1) % polygon.size()];
    moment += (r0 + r1) * (r0 * z1 - r1 * z0) / 6;
  }
  return 2 * kBevelPastBendPi * std::fabs(moment);
}

// Round an ellipse of semi-axes a > b, the triangles of legs d across a
// wall standing straight on it take at the depth w what lies nearer than
// d - w to the ellipse: the ellipse less the part of it farther than that
// from its outline.
double PastTheBends(double a, double b, double d) {
  const double bend = b * b / a;  // the tightest, at the ends of the major axis
  const auto taken = [&](double t) { return kBevelPastBendPi * a * b - kerntest::FartherThan(a, b, t); };
  return d <= bend ? kerntest::Simpson(taken, 0, d, 400)
                   : kerntest::Simpson(taken, 0, bend, 400) + kerntest::Simpson(taken, bend, d, 400);
}

kern::BodyPtr Shaft(double baseRadius, double ratio, double topRadius) {
  kern::BodyPtr body;
  EXPECT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 10}, baseRadius, ratio, topRadius, nullptr, body).ok());
  return body;
}

kern::BodyPtr LongShaft() { return Shaft(5, 2, 5); }

// The elliptic cylinder of semi-axes a (along x) and a / 2 standing h high
// on an exact ellipse, as a part read from a file comes in, not a spline:
// the one of 50 by 25 by 40 mm in inches. Its edges start at the ellipse's
// angle start, and run on a full turn from there.
kern::BodyPtr ExactShaft(double a, double h, double start = 0) {
  kern::BodyPtr edge, face, body;
  EXPECT_TRUE(kern::EllipseEdge({0, 0, 0}, {0, 0, 1}, {a, 0, 0}, 0.5, start, start + 2 * kBevelPastBendPi, edge).ok());
  EXPECT_TRUE(kern::CoverWireFacing(*edge, {0, 0, 0}, face).ok());
  EXPECT_TRUE(kern::ExtrudeFace(kern::Faces(*face).front(), {0, 0, h}, 0, body).ok());
  return body;
}
kern::BodyPtr InchShaft() { return ExactShaft(50 / 25.4, 40 / 25.4); }

// A 20 x 20 x 10 block with a pocket from the floor (z = 5, or thinner
// than the bevels at 0.5) up, round (radius 2) or elliptic (semi-axes 5 and
// 2.5).
kern::BodyPtr Pocketed(bool elliptic, double floor = 5) {
  kern::BodyPtr block, pocket;
  EXPECT_TRUE(kern::Block({-10, -10, 0}, {10, 10, 10}, block).ok());
  EXPECT_TRUE((elliptic ? kern::CylinderCone({0, 0, floor}, {0, 0, 11}, 5, 0.5, 5, nullptr, pocket)
                        : kern::CylinderCone({0, 0, floor}, {0, 0, 11}, 2, 1, 2, nullptr, pocket))
                  .ok());
  EXPECT_TRUE(kern::Subtract(*pocket, *block).ok());
  return block;
}

// The block with a pocket from z = 5 up cut by an elliptic cone whose
// floor is 5 by 2.5 and whose major radius at z = 11 is top.
kern::BodyPtr ConicalPocket(double top) {
  kern::BodyPtr block, pocket;
  EXPECT_TRUE(kern::Block({-10, -10, 0}, {10, 10, 10}, block).ok());
  EXPECT_TRUE(kern::CylinderCone({0, 0, 5}, {0, 0, 11}, 5, 0.5, top, nullptr, pocket).ok());
  EXPECT_TRUE(kern::Subtract(*pocket, *block).ok());
  return block;
}

// The elliptic shaft cut at its minor axis: a D of a straight edge and half
// the ellipse, through the bends of 1.25 at the end of its major axis. The
// ellipse's seam lies on the half cut away, so that the half is one edge.
kern::BodyPtr HalfShaft() {
  kern::BodyPtr shaft, half;
  const kern::Pt towards{-1, 0, 0};
  EXPECT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 10}, 5, 0.5, 5, &towards, shaft).ok());
  EXPECT_TRUE(kern::Block({-20, -20, -1}, {0, 20, 11}, half).ok());
  EXPECT_TRUE(kern::Subtract(*half, *shaft).ok());
  return shaft;
}

// The half ellipse of the D's top.
kern::Ref HalfRim(kern::Body& body) {
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::fabs(p.z - 10) < 1e-9 && p.x > 1) return edge;
  }
  return kern::Ref{};
}

// What a bevel by distances that change along it takes at an edge on the
// ellipse of semi-axes a (along x) and b about the axis, through its bends: the
// triangles cut where the outline stops being the nearest (m along the
// normal) share out what they take, and a point of a section x along the
// normal sweeps 1 - bend x of the outline's length. The law's fractions run
// along the edge's parameter: its points give the angle at each.
double RimTaken(const kern::Ref& edge, const std::vector<kern::BevelAt>& law, double a = 5, double b = 2.5) {
  constexpr int kTable = 20000;
  std::vector<double> angles(kTable + 1);
  for (int i = 0; i <= kTable; ++i) {
    kern::Pt p;
    EXPECT_TRUE(kern::EdgePointAt(edge, static_cast<double>(i) / kTable, p).ok());
    double angle = std::atan2(p.y / b, p.x / a);
    if (i > 0) angle += std::round((angles[static_cast<std::size_t>(i - 1)] - angle) / (2 * kBevelPastBendPi)) * 2 * kBevelPastBendPi;
    angles[static_cast<std::size_t>(i)] = angle;
  }
  if (angles.back() < angles.front())
    for (double& angle : angles) angle = -angle;  // the angle's sense plays no part
  const auto fractionAt = [&](double angle) {
    const auto it = std::lower_bound(angles.begin(), angles.end(), angle);
    const std::size_t i = std::clamp<std::size_t>(static_cast<std::size_t>(it - angles.begin()), 1, kTable);
    return (static_cast<double>(i - 1) + (angle - angles[i - 1]) / (angles[i] - angles[i - 1])) / kTable;
  };
  const auto distanceAt = [&](double u) {
    for (std::size_t i = 1; i < law.size(); ++i)
      if (u <= law[i].fraction)
        return law[i - 1].distance +
               (law[i].distance - law[i - 1].distance) * (u - law[i - 1].fraction) / (law[i].fraction - law[i - 1].fraction);
    return law.back().distance;
  };
  const auto taken = [&](double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double speed = std::sqrt(a * a * s * s + b * b * c * c), bend = a * b / (speed * speed * speed);
    // Along the normal to the axis the outline is nearest to on both sides.
    const double m = a > b ? std::sqrt(b * b * b * b / (a * a) * c * c + b * b * s * s)
                           : std::sqrt(a * a * c * c + a * a * a * a / (b * b) * s * s);
    const double d = distanceAt(fractionAt(angle)), x = std::min(d, m);
    return speed * (d * x - x * x / 2 - bend * (d * x * x / 2 - x * x * x / 3));
  };
  // Split where the law bends.
  std::vector<double> at{angles.front(), angles.back()};
  for (const kern::BevelAt& point : law) {
    const double k = point.fraction * kTable;
    const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(k), kTable - 1);
    at.push_back(angles[i] + (angles[i + 1] - angles[i]) * (k - static_cast<double>(i)));
  }
  std::sort(at.begin(), at.end());
  double sum = 0;
  for (std::size_t i = 0; i + 1 < at.size(); ++i)
    if (at[i + 1] - at[i] > 1e-12) sum += kerntest::Simpson(taken, at[i], at[i + 1], 4000);
  return sum;
}

// The same on the edge the body's maker and the edge's finder give.
double RimTaken(const std::function<kern::BodyPtr()>& make, const std::function<kern::Ref(kern::Body&)>& find,
                const std::vector<kern::BevelAt>& law, double a = 5, double b = 2.5) {
  kern::BodyPtr body = make();
  return RimTaken(find(*body), law, a, b);
}

struct Built {
  const char* name;
  std::function<kern::BodyPtr()> body;
  double z;  // the edge's height
  double distance;
  double change;  // of the volume, worked out apart
  std::function<kern::Ref(kern::Body&)> edge = {};  // when not the loop at z
  std::vector<kern::BevelAt> law = {};              // when not the one distance
};

TEST(BevelPastBend, TakesTheCreasedUnionOfItsTriangles) {
  ASSERT_TRUE(kern::Start().ok());
  // The frustum's side leaves its top rim (radius 3) along (2, -10).
  const double l = std::hypot(2.0, 10.0), sx = 3 + 4 * 2 / l, sz = 10 - 4 * 10 / l;
  const double axisZ = 10 + (sz - 10) / (sx + 1);
  // One distance through the ellipse's bends at the ends of its major axis,
  // less between them.
  const std::vector<kern::BevelAt> dips{{0, 1.3},    {0.15, 1.3}, {0.25, 1}, {0.35, 1.3},
                                        {0.65, 1.3}, {0.75, 1},   {0.85, 1.3}, {1, 1.3}};
  const auto rim = [](kern::Body& body) { return LoopAt(body, 10); };
  const std::vector<kern::BevelAt> atSeam{{0, 1}, {0.07, 3}, {0.93, 3}, {1, 1}};
  const Built rows[] = {
      // Past the radius the triangles meet across the axis: the top becomes
      // a cone, what reaches across it lies inside the rest.
      {"cylinder's rim, 6 past a radius of 5", [] { return Shaft(5, 1, 5); }, 10, 6,
       -Turned({{0, 10}, {5, 10}, {5, 4}, {0, 9}})},
      {"frustum's rim, 4 past a radius of 3", [] { return Shaft(5, 1, 3); }, 10, 4,
       -Turned({{0, 10}, {3, 10}, {sx, sz}, {0, axisZ}})},
      {"round pocket's floor, 3 past a radius of 2", [] { return Pocketed(false); }, 5, 3,
       Turned({{0, 5}, {2, 5}, {2, 8}, {0, 6}})},
      // The ellipse bends round 1.25 at the ends of its major axis.
      {"elliptic rim, 1.5 past a bend of 1.25", [] { return Shaft(5, 0.5, 5); }, 10, 1.5, -PastTheBends(5, 2.5, 1.5)},
      {"elliptic rim, 2.4 nearly to the middle", [] { return Shaft(5, 0.5, 5); }, 10, 2.4, -PastTheBends(5, 2.5, 2.4)},
      // Small, the triangles' legs ending on the side met it only where they
      // stood on it, which the cut did not find.
      {"exact ellipse's rim in inches, 0.6 past a bend of 0.49", InchShaft, 40 / 25.4, 0.6,
       -PastTheBends(50 / 25.4, 25 / 25.4, 0.6)},
      {"exact ellipse's rim, 1 past a bend of 0.625", [] { return ExactShaft(2.5, 5); }, 5, 1,
       -PastTheBends(2.5, 1.25, 1)},
      // Made with its seam where it creases, 6.7e-6 of it too much.
      {"exact ellipse's rim, 1.5 past a bend of 1.25", [] { return ExactShaft(5, 4); }, 4, 1.5,
       -PastTheBends(5, 2.5, 1.5)},
      // Its side's parameters then run from a quarter turn on, past the
      // period the projections onto it give.
      {"exact ellipse's rim starting at its minor axis, 1", [] { return ExactShaft(2.5, 5, kBevelPastBendPi / 2); }, 5, 1,
       -PastTheBends(2.5, 1.25, 1)},
      // An elliptic cone's side does not run straight away from its rim: the
      // triangles meet it at their distance across the rim at each place.
      {"narrowing elliptic cone's rim, 1 past a bend of 0.75", [] { return Shaft(5, 0.5, 3); }, 10, 1,
       -kerntest::ConeRimBlend({5, 3}, 1, 1, true)},
      {"widening elliptic cone's rim, 1.5 past a bend of 1.25", [] { return Shaft(3, 0.5, 5); }, 10, 1.5,
       -kerntest::ConeRimBlend({3, 5}, 1.5, 1.5, true)},
      // The fill of a drafted pocket's floor is the rim of the cone reaching
      // down from the floor as the wall runs up (to 7 at 10 below).
      {"drafted elliptic pocket's floor, 1.5", [] { return ConicalPocket(6.2); }, 5, 1.5,
       kerntest::ConeRimBlend({7, 5}, 1.5, 1.5, true)},
      // The fill of an elliptic pocket's floor is the rim's cut upside down.
      {"elliptic pocket's floor, 1.5 past a bend of 1.25", [] { return Pocketed(true); }, 5, 1.5,
       PastTheBends(5, 2.5, 1.5)},
      {"elliptic pocket's floor, 2.4", [] { return Pocketed(true); }, 5, 2.4, PastTheBends(5, 2.5, 2.4)},
      // What the fill reaches back to past a thin floor is not added below it.
      {"round pocket's thin floor, 3 past a radius of 2", [] { return Pocketed(false, 0.5); }, 0.5, 3,
       Turned({{0, 0.5}, {2, 0.5}, {2, 3.5}, {0, 1.5}})},
      {"elliptic pocket's thin floor, 1.5", [] { return Pocketed(true, 0.5); }, 0.5, 1.5, PastTheBends(5, 2.5, 1.5)},
      // Half the ellipse's rim takes half of what the whole does: no point
      // of the half's top lies nearer the other half. Its bevel ends flush
      // with the flat side, where the triangles stand.
      {"half an elliptic rim, 1.5 past a bend of 1.25", HalfShaft, 10, 1.5, -PastTheBends(5, 2.5, 1.5) / 2, HalfRim},
      {"half an elliptic rim, 2.4", HalfShaft, 10, 2.4, -PastTheBends(5, 2.5, 2.4) / 2, HalfRim},
      // One distance through the crease, less towards the ends.
      {"half an elliptic rim, 1.5 through its bend and 1 at its ends", HalfShaft, 10, 1.5,
       -RimTaken(HalfShaft, HalfRim, {{0, 1}, {0.15, 1.5}, {0.85, 1.5}, {1, 1}}), HalfRim,
       {{0, 1}, {0.15, 1.5}, {0.85, 1.5}, {1, 1}}},
      {"elliptic rim, 1.3 through its bends and 1 between", [] { return Shaft(5, 0.5, 5); }, 10, 1.3,
       -RimTaken([] { return Shaft(5, 0.5, 5); }, rim, dips), rim, dips},
      {"elliptic pocket's floor, 1.3 through its bends and 1 between", [] { return Pocketed(true); }, 5, 1.3,
       RimTaken([] { return Pocketed(true); }, [](kern::Body& body) { return LoopAt(body, 5); }, dips), {}, dips},
      // Made long along y by its ratio (semi-axes 5 and 10), the ellipse has
      // its seam at an end of its short axis, away from the bends of 2.5,
      // and a spline of many spans whose feet the projection alone misses.
      {"long ellipse's rim, 3", LongShaft, 10, 3, -RimTaken(LongShaft, rim, {{0, 3}, {1, 3}}, 5, 10), rim},
      {"long ellipse's rim, 3 through its bends and 1 at its seam", LongShaft, 10, 3,
       -RimTaken(LongShaft, rim, atSeam, 5, 10), rim, atSeam},
  };
  for (const Built& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr body = row.body();
    const double before = BevelPastBendVolumeOf(*body);
    kern::BodyPtr out;
    const kern::Ref edge = row.edge ? row.edge(*body) : LoopAt(*body, row.z);
    const std::vector<kern::BevelAt> law = row.law.empty() ? std::vector<kern::BevelAt>{{0.5, row.distance}} : row.law;
    const kern::Outcome outcome = kern::VariableBevel(*body, edge, law, out);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    EXPECT_NEAR(BevelPastBendVolumeOf(*out) - before, row.change, 1e-6 * std::fabs(row.change));
    EXPECT_EQ(BevelPastBendVolumeOf(*body), before);
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*out, problems).ok());
    EXPECT_TRUE(problems.empty()) << problems.front().text;
    EXPECT_TRUE(kern::IsClosed(*out));
  }
}

// A distance stepping at a closed edge's seam where the triangles there are
// whole: the step's face between the two triangles closes the union.
TEST(BevelPastBend, StepsAtTheSeamOfAClosedEdgeWhereItsTrianglesAreWhole) {
  ASSERT_TRUE(kern::Start().ok());
  const std::vector<kern::BevelAt> law{{0, 1}, {0.07, 3}, {0.93, 3}, {1, 1.5}};
  kern::BodyPtr body = LongShaft();
  const kern::Ref rim = LoopAt(*body, 10);
  const double before = BevelPastBendVolumeOf(*body);
  kern::BodyPtr out;
  const kern::Outcome outcome = kern::VariableBevel(*body, rim, law, out);
  ASSERT_TRUE(outcome.ok()) << outcome.text;
  kerntest::ExpectSoundSolid(*out);
  const double taken = RimTaken(rim, law, 5, 10);
  EXPECT_NEAR(BevelPastBendVolumeOf(*out) - before, -taken, 1e-6 * taken);
}

// Past the radius of less than half a turn, or with a distance that
// changes round a whole circle, what the triangles leave meets along the
// axis only: no body. A distance that changes at the tightest of a bend
// (where the triangles fold over their neighbours), or steps at a closed
// edge's seam where the triangles meet across a bend, and a bevel of an open edge that ends in a bend it passes,
// are not made.
TEST(BevelPastBend, RefusesPinchedOrChangingDistances) {
  ASSERT_TRUE(kern::Start().ok());
  struct Refused {
    const char* name;
    std::function<kern::BodyPtr()> body;
    std::function<kern::Ref(kern::Body&)> edge;
    std::vector<kern::BevelAt> distances;
    const char* text;
  };
  const char* const pinched =
      "The bevel would pinch the body along the axis of its edge: its distance passes the edge's radius.";
  const char* const folding =
      "A bevel cannot change its distance like this where it passes the tightest of a bend tighter than the distance "
      "(its triangles would fold over their neighbours): give it one distance there.";
  const char* const stepping =
      "A bevel that passes a bend of its closed edge tighter than its distance can step at the edge's seam only where "
      "its triangles do not meet across the bend: end it with the distance it starts with.";
  const auto rim = [](kern::Body& body) { return LoopAt(body, 10); };
  const Refused rows[] = {
      {"cylinder's rim from 4 to 6", [] { return Shaft(5, 1, 5); }, rim, {{0, 4}, {1, 6}}, pinched},
      {"rounded corner's rim, 1 past 0.5",
       [] {
         kern::BodyPtr block, rounded;
         EXPECT_TRUE(kern::Block({0, 0, 0}, {10, 6, 4}, block).ok());
         std::vector<kern::FilletEdge> upright;
         for (const kern::Ref& edge : kern::Edges(*block)) {
           kern::Pt a, b;
           if (kern::EdgePointAt(edge, 0, a).ok() && kern::EdgePointAt(edge, 1, b).ok() && std::fabs(a.z - b.z) > 1)
             upright.push_back({edge, 0.5, 0.5});
         }
         EXPECT_TRUE(kern::Fillet(*block, upright, rounded).ok());
         return rounded;
       },
       [](kern::Body& body) {
         for (const kern::Ref& edge : kern::Edges(body)) {
           kern::Pt p;
           if (kern::EdgePointAt(edge, 0.5, p).ok() && std::fabs(p.z - 4) < 1e-9 && p.x > 9.5 && p.y > 5.5) return edge;
         }
         return kern::Ref{};
       },
       {{0.5, 1}}, pinched},
      {"elliptic rim from 1 to 1.5", [] { return Shaft(5, 0.5, 5); }, rim, {{0, 1}, {1, 1.5}}, stepping},
      {"half an elliptic rim from 1 to 2", HalfShaft, HalfRim, {{0, 1}, {1, 2}}, folding},
      {"exact ellipse's rim, stepping at its seam in a bend", [] { return ExactShaft(2.5, 5); },
       [](kern::Body& body) { return LoopAt(body, 5); }, {{0, 1}, {0.1, 1}, {0.9, 1}, {1, 0.9}}, stepping},
      {"rim of the ellipse's other half, ending in its bends",
       [] {
         kern::BodyPtr shaft = Shaft(5, 0.5, 5), half;
         EXPECT_TRUE(kern::Block({-20, -20, -1}, {20, 0, 11}, half).ok());
         EXPECT_TRUE(kern::Subtract(*half, *shaft).ok());
         return shaft;
       },
       [](kern::Body& body) {
         for (const kern::Ref& edge : kern::Edges(body)) {
           kern::Pt p;
           if (kern::EdgePointAt(edge, 0.5, p).ok() && std::fabs(p.z - 10) < 1e-9 && p.y > 1) return edge;
         }
         return kern::Ref{};
       },
       {{0.5, 1.5}},
       "A bevel that passes a bend of its edge tighter than its distance cannot end where its triangles meet across "
       "the bend: end the edge clear of the bend."},
  };
  for (const Refused& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr body = row.body();
    const kern::Ref edge = row.edge(*body);
    ASSERT_FALSE(edge.IsNull());
    const double before = BevelPastBendVolumeOf(*body);
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::VariableBevel(*body, edge, row.distances, out);
    EXPECT_EQ(outcome.error, kern::err::NotDone);
    EXPECT_EQ(outcome.text, row.text);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(BevelPastBendVolumeOf(*body), before);
  }
}

}  // namespace
