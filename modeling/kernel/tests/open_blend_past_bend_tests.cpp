// Elliptical blends along open edges whose distance across the flat face
// passes a bend of the edge tighter than itself: half an elliptic rim, and
// the floor of a pocket of half an ellipse, blended through the bend at the
// end of the major axis. The union of the quarter-ellipse sections, creased
// where they meet and ending flush with the flat side at the edge's ends,
// takes (or fills) half of what the whole ellipse's blend does: no point of
// the half lies nearer the other half of the outline.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "kernel/Booleans.h"
#include "kernel/EllipticalBlend.h"
#include "kernel/FaceQueries.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "ellipse_bands.h"
#include "sound_solid.h"

namespace {

// Half an upright elliptic cylinder of semi-axes a (along x) and b, the
// side x >= 0, from z = low to high; its seam lies on the half cut away,
// so that the half ellipse is one edge at each end.
kern::BodyPtr HalfOval(double a, double b, double low, double high) {
  kern::BodyPtr oval, cut;
  const kern::Pt towards{-1, 0, 0};
  EXPECT_TRUE(kern::CylinderCone({0, 0, low}, {0, 0, high}, a, b / a, a, &towards, oval).ok());
  EXPECT_TRUE(kern::Block({-20, -20, low - 1}, {0, 20, high + 1}, cut).ok());
  EXPECT_TRUE(kern::Subtract(*cut, *oval).ok());
  return oval;
}

struct HalfBody {
  kern::BodyPtr body;
  double volume = 0;  // in closed form
  double z = 0;       // of the half ellipse blended
};

// The half cylinder 10 high (its top rim blended), or the block
// [-10, 10] x [-10, 10] x [0, floor + 5] with a pocket of the half
// cylinder from the floor up (its floor's edge blended).
HalfBody MakeHalf(bool pocket, double a, double b, double floor) {
  HalfBody made;
  const double half = std::numbers::pi * a * b / 2;
  if (!pocket) {
    made.body = HalfOval(a, b, 0, 10);
    made.volume = half * 10;
    made.z = 10;
    return made;
  }
  kern::BodyPtr hole = HalfOval(a, b, floor, floor + 6);
  EXPECT_TRUE(kern::Block({-10, -10, 0}, {10, 10, floor + 5}, made.body).ok());
  EXPECT_TRUE(kern::Subtract(*hole, *made.body).ok());
  made.volume = 400 * (floor + 5) - half * 5;
  made.z = floor;
  return made;
}

// The half ellipse at the height z, flat on the face across the axis and
// side on the curved one: a flat face looking up runs its outer loop
// anticlockwise seen from above, so it is the left face of an edge running
// that way (the pocket's floor looks up too, its hole's loop clockwise).
std::vector<kern::EllipticalEdge> HalfRimAt(kern::Body& body, double z, double flat, double side) {
  std::vector<kern::EllipticalEdge> rim;
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt a, m;
    if (!kern::EdgePointAt(edge, 0, a).ok() || !kern::EdgePointAt(edge, 0.5, m).ok() || std::fabs(a.z - z) > 1e-9 ||
        std::fabs(m.z - z) > 1e-9 || m.x < 0.5)
      continue;
    kern::Pt b;
    EXPECT_TRUE(kern::EdgePointAt(edge, 0.25, b).ok());
    const bool anticlockwise = a.x * (b.y - a.y) - a.y * (b.x - a.x) > 0;
    rim.push_back(anticlockwise ? kern::EllipticalEdge{edge, flat, side} : kern::EllipticalEdge{edge, side, flat});
  }
  return rim;
}

// The blended half: made, one sound solid, closed, free of crossing faces,
// and within 1e-6 of half the whole ellipse's band; the input as it was.
// With mayRefuse a refusal that says why stands for it; returns whether
// it was made.
bool ExpectHalfBlend(bool pocket, double a, double b, double floor, double flat, double side, bool mayRefuse) {
  HalfBody half = MakeHalf(pocket, a, b, floor);
  const std::vector<kern::EllipticalEdge> rim = HalfRimAt(*half.body, half.z, flat, side);
  EXPECT_EQ(rim.size(), 1u);
  if (rim.size() != 1) return false;
  double before = 0;
  EXPECT_TRUE(kern::Volume(*half.body, 1e-10, before).ok());
  kern::BodyPtr out;
  const kern::Outcome outcome = kern::EllipticalBlend(*half.body, rim, out);
  double still = 0;
  EXPECT_TRUE(kern::Volume(*half.body, 1e-10, still).ok());
  EXPECT_EQ(still, before);
  if (!outcome.ok() && mayRefuse) {
    EXPECT_FALSE(outcome.text.empty());
    EXPECT_EQ(out, nullptr);
    return false;
  }
  EXPECT_TRUE(outcome.ok()) << outcome.text;
  if (!outcome.ok()) return false;
  kerntest::ExpectSoundSolid(*out);
  double after = 0;
  EXPECT_TRUE(kern::Volume(*out, 1e-12, after).ok());
  const double band = kerntest::EllipticRimBlend(a, b, flat, side) / 2;
  EXPECT_NEAR(after - half.volume, pocket ? band : -band, 1e-6 * band);
  return true;
}

// Half the ellipse of semi-axes 5 and 2.5, which bends round 1.25 at the
// end of its major axis, blended past that bend across the top of the half
// cylinder and across the floor of the half pocket. Across nearly all of
// half a rim 5 by 2 the region's arc runs tangent along its side face, both
// spline faces: the booleans' intersection walked along that contact and
// never finished.
TEST(OpenBlendPastBend, HalfAnEllipseTakesHalfTheWholeBand) {
  ASSERT_TRUE(kern::Start().ok());
  struct Row {
    const char* name;
    bool pocket;
    double floor, flat, side;
    double a = 5, b = 2.5;
  };
  const Row rows[] = {
      {"half rim 1.5 across, 1 down", false, 0, 1.5, 1},
      {"half rim 2.4 across, 0.5 down", false, 0, 2.4, 0.5},
      {"half pocket's floor 2 across, 2 up", true, 5, 2, 2},
      {"half rim 5 by 2, 1.98 across, 0.5 down", false, 0, 1.98, 0.5, 5, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectHalfBlend(row.pocket, row.a, row.b, row.floor, row.flat, row.side, false);
  }
}

// Halves of random ellipses blended past their bends: each result made is
// sound and of half the whole band; a refusal says why and leaves the body
// as it was. Most are made.
TEST(OpenBlendPastBend, RandomHalvesMatchTheReferenceOrSayWhy) {
  ASSERT_TRUE(kern::Start().ok());
  std::mt19937 draws(2480005u);
  const auto uniform = [&](double low, double high) { return low + (high - low) * (draws() / 4294967296.0); };
  int made = 0;
  constexpr int kCases = 20;
  for (int n = 0; n < kCases; ++n) {
    const bool pocket = n % 2 == 1;
    const double a = uniform(2, 5), b = a * uniform(0.4, 0.8), bend = b * b / a;
    const double flat = uniform(1.1 * bend, 0.95 * b), side = uniform(0.2, 2), floor = uniform(1, 3);
    SCOPED_TRACE(testing::Message() << (pocket ? "half pocket " : "half rim ") << n << ": " << a << " by " << b << ", "
                                    << flat << " across, " << side << " along the side, floor at " << floor);
    made += ExpectHalfBlend(pocket, a, b, floor, flat, side, true);
  }
  EXPECT_GE(made, kCases * 3 / 4);
}

}  // namespace
