// Elliptical blends past the bends of their edges: rims, pockets' floors and
// bosses on ellipses and elliptic cones, their seams, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "kernel/Booleans.h"
#include "kernel/Check.h"
#include "kernel/EllipticalBlend.h"
#include "kernel/FaceQueries.h"
#include "kernel/Kernel.h"
#include "kernel/Isolines.h"
#include "kernel/MassProps.h"
#include "kernel/Measure.h"
#include "kernel/Primitives.h"
#include "kernel/Splits.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/SelfInterference.h"
#include "cone_rim_bands.h"
#include "ellipse_bands.h"
#include "elliptical_blend_helpers.h"
#include "kernel_fixture.h"
#include "sound_solid.h"

namespace {

using kerntest::EdgeAt;
using kerntest::EllipseLength;
using kerntest::Hemisphere;
using kerntest::kQuarter;
using kerntest::RimAt;
using kerntest::VolumeOf;

// The bodies blended round the ellipse of semi-axes a and b: the top rim
// of an upright elliptic cylinder of height 10, the floor of such a pocket
// 5 deep in the block [-10, 10] x [-10, 10] x [0, floor + 5], and the base
// of such a boss of height 5 on the block [-10, 10] x [-10, 10] x [0,
// floor]. Each with its edge (flat on the face across the axis, side on
// the upright one) and its volume in closed form. (The library's measure
// of the bodies strays with the size of their elliptic faces: they are
// kept short.)
enum class Oval { Rim, Pocket, Boss };

struct OvalBody {
  kern::BodyPtr body;
  std::vector<kern::EllipticalEdge> edge;
  double volume = 0;
};

OvalBody MakeOval(Oval kind, double a, double b, double floor, double flat, double side) {
  OvalBody made;
  const double area = std::numbers::pi * a * b;
  kern::BodyPtr oval;
  const double low = kind == Oval::Rim ? 0 : floor, high = kind == Oval::Rim ? 10 : floor + 5 + (kind == Oval::Pocket);
  EXPECT_TRUE(kern::CylinderCone(kern::Pt{0, 0, low}, kern::Pt{0, 0, high}, a, b / a, a, nullptr, oval).ok());
  if (kind == Oval::Rim) {
    made.body = std::move(oval);
    made.edge = RimAt(*made.body, 10, {0, 0, 0}, flat, side);
    made.volume = area * 10;
    return made;
  }
  EXPECT_TRUE(kern::Block(kern::Pt{-10, -10, 0}, kern::Pt{10, 10, kind == Oval::Pocket ? floor + 5 : floor}, made.body).ok());
  if (kind == Oval::Pocket) {
    EXPECT_TRUE(kern::Subtract(*oval, *made.body).ok());
    made.volume = 400 * (floor + 5) - area * 5;
    made.edge = RimAt(*made.body, floor, {0, 0, 0}, flat, side);
    return made;
  }
  EXPECT_TRUE(kern::Unite(*oval, *made.body).ok());
  made.volume = 400 * floor + area * 5;
  // The plate's loop round the boss runs the other way round the axis: the
  // distances come to it swapped. The block's own edges are left out.
  for (const kern::EllipticalEdge& e : RimAt(*made.body, floor, {0, 0, 0}, side, flat)) {
    kern::Pt p;
    if (kern::EdgePointAt(e.edge, 0, p).ok() && std::hypot(p.x, p.y) <= a + 1e-6) made.edge.push_back(e);
  }
  return made;
}

// What the blend adds (above zero) or takes: round a rim or a pocket's
// floor the points within reach of the outline, round the boss the band
// outside it (its area L w + pi w^2 at the width w by the theorem of
// Steiner; integrated over the quarter ellipse's complement in its corner).
double OvalChange(Oval kind, double a, double b, double flat, double side) {
  if (kind == Oval::Boss)
    return EllipseLength(a, b) * flat * side * kQuarter + std::numbers::pi * flat * flat * side * (5.0 / 3 - std::numbers::pi / 2);
  const double band = kerntest::EllipticRimBlend(a, b, flat, side);
  return kind == Oval::Rim ? -band : band;
}

// The blended oval within accuracy of its reference, checked and closed;
// the input as it was. With made, a refusal that says why may stand for it;
// made counts the others.
void ExpectOvalBlend(Oval kind, double a, double b, double floor, double flat, double side, int* made = nullptr,
                     double accuracy = 1e-6) {
  OvalBody oval = MakeOval(kind, a, b, floor, flat, side);
  ASSERT_EQ(oval.edge.size(), 1u);
  const double before = VolumeOf(*oval.body);
  kern::BodyPtr out;
  const kern::Outcome outcome = kern::EllipticalBlend(*oval.body, oval.edge, out);
  EXPECT_EQ(VolumeOf(*oval.body), before);
  if (made && !outcome.ok()) {
    EXPECT_FALSE(outcome.text.empty());
    EXPECT_EQ(out, nullptr);
    return;
  }
  ASSERT_TRUE(outcome.ok()) << outcome.text;
  if (made) ++*made;
  EXPECT_EQ(kern::Lumps(*out).size(), 1u) << "one solid";
  // The library's integration over the faces of the elliptic cylinder
  // reaches 1e-6 only when asked for far more: the closed form is taken.
  double after = 0;
  ASSERT_TRUE(kern::Volume(*out, 1e-12, after).ok());
  const double change = OvalChange(kind, a, b, flat, side);
  EXPECT_NEAR(after - oval.volume, change, accuracy * std::fabs(change));
  std::vector<kern::Problem> problems;
  ASSERT_TRUE(kern::Check(*out, problems).ok());
  EXPECT_TRUE(problems.empty()) << problems.front().text;
  EXPECT_TRUE(kern::IsClosed(*out));
}

TEST(EllipticalBlend, RefusesDistancesTheFacesCannotTakeAndBadDistances) {
  kern::Ref rim;
  kern::BodyPtr hemisphere = Hemisphere(rim);
  kern::BodyPtr out;
  const kern::Outcome outcome = kern::EllipticalBlend(*hemisphere, {{rim, 11, 11}}, out);
  EXPECT_EQ(outcome.error, kern::err::NotDone);
  EXPECT_FALSE(outcome.text.empty());
  EXPECT_EQ(out, nullptr);
  // An elliptic cone cut across at a slant: its rim, the cut's curve,
  // kinks slightly where it closes, and a blend past its bends is not made.
  kern::BodyPtr tall;
  ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, 12}, 5, 0.5, 2.6, nullptr, tall).ok());
  kern::SplitPieces pieces;
  ASSERT_TRUE(kern::SplitByPlane(*tall, {0, 0, 10}, {0.15, 0, 1}, pieces).ok());
  ASSERT_EQ(pieces.behind.size(), 1u);
  kern::Ref slanted;
  for (const kern::Ref& edge : kern::Edges(*pieces.behind[0])) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && p.z > 8) slanted = edge;
  }
  ASSERT_FALSE(slanted.IsNull());
  const char* const kinked =
      "A blend can pass a bend of its edge only where the edge runs on smoothly through the point where it closes.";
  EXPECT_EQ(kern::EllipticalBlend(*pieces.behind[0], {{slanted, 1, 1}}, out).text, kinked);
  EXPECT_EQ(kern::VariableBevel(*pieces.behind[0], slanted, {{0.5, 1}}, out).text, kinked);
  EXPECT_EQ(out, nullptr);
  // The floor of an elliptic pocket (semi-axes 5 and 2.5) filled farther
  // than its half width: the fill would cover the whole floor.
  OvalBody pocketed = MakeOval(Oval::Pocket, 5, 2.5, 5, 3, 0.5);
  ASSERT_EQ(pocketed.edge.size(), 1u);
  const double pocketedVolume = VolumeOf(*pocketed.body);
  const kern::Outcome filled = kern::EllipticalBlend(*pocketed.body, pocketed.edge, out);
  EXPECT_EQ(filled.error, kern::err::NotDone);
  EXPECT_EQ(filled.text, "The blend would fill the whole face inside its edge.");
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(VolumeOf(*pocketed.body), pocketedVolume);
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, block).ok());
  const kern::Ref edge = EdgeAt(*block, {10, 10, 5});
  EXPECT_EQ(kern::EllipticalBlend(*block, {{edge, 0, 1}}, out).error, kern::err::BadArgument);
  EXPECT_EQ(kern::EllipticalBlend(*block, {}, out).error, kern::err::BadArgument);
  EXPECT_EQ(out, nullptr);
}

// As the elliptic cylinder's top (the next test), the tops of elliptic
// cones of the same ratio past their bends take the creased union of their
// sections, narrowing (semi-axes 3 and 1.5, bending round 0.75) or widening
// (the side leaning in towards the bend), whose sides do not run straight away from the rim:
// their sections are measured on the side at each place. The floor of a
// pocket cut by such a cone (its floor 5 by 2.5, its wall overhanging it)
// is filled alike: the region is the rim's upside down (the cone reaching
// down from the floor as the pocket's wall runs up, to the major radius
// base 10 below). Short of the floor's bends (1 across, 1.5 up the wall)
// the fill is lofted round the floor's edge: the booleans could not join
// its part outside the body (its union was left open), and the region is
// joined whole, glued where it meets the faces (3.9e-7 over the fill
// worked out apart).
TEST(EllipticalBlend, DistancesPastABendBesideAConeTakeTheCreasedUnion) {
  struct Past {
    const char* name;
    double base, top;  // major radii
    double flat, side;
    bool pocket = false;
  };
  const Past rows[] = {
      {"narrowing cone, 1 across, 1 down", 5, 3, 1, 1},
      {"narrowing cone, 1.2 across, 2 down", 5, 3, 1.2, 2},
      {"widening cone, 1.5 across, 1 down", 3, 5, 1.5, 1},
      {"overhung pocket's floor, 1.5 across, 1 up", 3, 5, 1.5, 1, true},
      {"overhung pocket's floor short of its bends, 1 across, 1.5 up", 3, 5, 1, 1.5, true},
  };
  for (const Past& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr oval;
    if (row.pocket) {
      kern::BodyPtr pocket;
      ASSERT_TRUE(kern::Block(kern::Pt{-10, -10, 0}, kern::Pt{10, 10, 10}, oval).ok());
      ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 5}, kern::Pt{0, 0, 11}, row.top, 0.5,
                                     row.top + (row.base - row.top) * 0.6, nullptr, pocket)
                      .ok());
      ASSERT_TRUE(kern::Subtract(*pocket, *oval).ok());
    } else {
      ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, 10}, row.base, 0.5, row.top, nullptr, oval).ok());
    }
    const std::vector<kern::EllipticalEdge> rim = RimAt(*oval, row.pocket ? 5 : 10, {0, 0, 0}, row.flat, row.side);
    ASSERT_EQ(rim.size(), 1u);
    const double before = VolumeOf(*oval);
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::EllipticalBlend(*oval, rim, out);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    // The library's integration over the faces of the elliptic cylinder
    // reaches 1e-6 only when asked for far more: the frustum's closed form
    // is taken (the pocketed block's volume measured finely).
    double after = 0;
    ASSERT_TRUE(kern::Volume(*out, 1e-12, after).ok());
    const double taken = row.base == row.top ? kerntest::EllipticRimBlend(5, 2.5, row.flat, row.side)
                                             : kerntest::ConeRimBlend({row.base, row.top}, row.flat, row.side, false);
    double block = 0;
    ASSERT_TRUE(kern::Volume(*oval, 1e-12, block).ok());
    EXPECT_NEAR(row.pocket ? after - block : kerntest::FrustumVolume({row.base, row.top}) - after, taken, 1e-6 * taken);
    EXPECT_EQ(VolumeOf(*oval), before);
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*out, problems).ok());
    EXPECT_TRUE(problems.empty()) << problems.front().text;
    EXPECT_TRUE(kern::IsClosed(*out));
  }
}

// The ellipse of semi-axes 5 and 2.5 bends round a radius of 1.25 at the
// ends of its major axis: distances across the top of the cylinder or the
// pocket's floor past it take the union of the quarter-ellipse sections,
// creased where they meet (on a floor thinner than the sections reach
// under it too). Short of the bends across the floor, and round the
// boss's base (blended away from them), the section is carried along the
// edge: the library's sweep follows the faces to within about 1e-4, the
// fill's volume to within 2e-5 where the section runs far up the wall.
TEST(EllipticalBlend, DistancesPastABendOfTheRimTakeTheCreasedUnion) {
  struct Past {
    const char* name;
    Oval kind;
    double floor, flat, side;
    double accuracy = 1e-6;
  };
  const Past rows[] = {
      {"2 across, 0.5 down", Oval::Rim, 0, 2, 0.5},
      {"1.5 across, 1 down", Oval::Rim, 0, 1.5, 1},
      {"2.4 across, 3 down", Oval::Rim, 0, 2.4, 3},
      {"pocket's floor 2 across, 0.5 up", Oval::Pocket, 5, 2, 0.5},
      {"pocket's floor 2.4 across, 3 up", Oval::Pocket, 5, 2.4, 3},
      {"thin floor 1.5 across, 1 up", Oval::Pocket, 0.5, 1.5, 1},
      {"thin floor 2 across, 4 up", Oval::Pocket, 0.5, 2, 4},
      {"pocket's floor 0.5 across, 2 up", Oval::Pocket, 5, 0.5, 2, 2e-5},
      {"thin floor 0.5 across, 2 up", Oval::Pocket, 0.5, 0.5, 2, 2e-5},
      {"boss 1 on the plate, 2 up", Oval::Boss, 5, 1, 2},
      {"boss 2 on the plate, 1 up", Oval::Boss, 5, 2, 1},
  };
  // Fills whose union with the body kept them a solid of their own beside
  // it (the pockets' floors 2 and 2.4 across and 0.5 across 5 deep, both
  // bosses) say so instead.
  int made = 0;
  for (const Past& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectOvalBlend(row.kind, 5, 2.5, row.floor, row.flat, row.side, &made, row.accuracy);
  }
  EXPECT_GE(made, 6);
}

// An upright cylinder on the exact ellipse of semi-axes a (along x) and a
// / 2 from z = low to high, its seam at the ellipse's angle seam: as parts
// read from files come in, with the seam at the end of the major axis,
// where the ellipse bends tightest.
kern::BodyPtr SeamedOval(double a, double low, double high, double seam) {
  kern::BodyPtr rim, disc, body;
  EXPECT_TRUE(kern::EllipseEdge({0, 0, low}, {0, 0, 1}, {a, 0, 0}, 0.5, seam, seam + 2 * std::numbers::pi, rim).ok());
  EXPECT_TRUE(kern::CoverWireFacing(*rim, {0, 0, 0}, disc).ok());
  EXPECT_TRUE(kern::ExtrudeFace(kern::Faces(*disc).front(), {0, 0, high - low}, 0, body).ok());
  return body;
}

// Rims and pockets' floors on such ellipses blended past their bends
// (the inch part of 50 by 25 by 40 mm, a pocket of 5 by 2.5 at times
// thinner than the fill reaches under it), which the booleans left as they
// were or could not join: the seam first moves off the bend, where it met
// the corner of the fill's section. Each is made within 1e-6 of the closed
// form, checked, closed and free of crossing faces, with the faces' ids
// kept and the area of the same blend on the ellipse seamed at the end of
// its minor axis. A seam just short of the bend moves to the place the
// edge bends least itself, not to the nearest of the places sampled: moved
// there, 7e-4 of the turn short of it, the blend's face at the other bend
// crossed itself.
TEST(EllipticalBlend, SeamsAtTheTightestBendMoveOffItFirst) {
  struct Seamed {
    const char* name;
    bool pocket;
    double a, floor, flat, side;
    bool areaReference = true;
    double seam = 0;  // the ellipse's angle
  };
  const Seamed rows[] = {
      {"inch rim 0.6 across, 0.3 down", false, 50 / 25.4, 0, 0.6, 0.3},
      {"pocket's floor 1.5 across, 0.5 up", true, 5, 5, 1.5, 0.5},
      {"thin floor 2 across, 1 up", true, 5, 0.5, 2, 1, false},
      {"rim 1.4 across, 0.5 down, seamed 0.013 short of the bend", false, 5, 0, 1.4, 0.5, false, -0.013},
  };
  for (const Seamed& row : rows) {
    SCOPED_TRACE(row.name);
    double area[2] = {0, 0};
    for (const double seam : {row.seam, std::numbers::pi / 2}) {
      if (seam > 0 && !row.areaReference) break;
      kern::BodyPtr body;
      double z = 40 / 25.4;
      if (row.pocket) {
        kern::BodyPtr pocket = SeamedOval(row.a, row.floor, row.floor + 6, seam);
        ASSERT_TRUE(kern::Block(kern::Pt{-10, -10, 0}, kern::Pt{10, 10, row.floor + 5}, body).ok());
        ASSERT_TRUE(kern::Subtract(*pocket, *body).ok());
        z = row.floor;
      } else {
        body = SeamedOval(row.a, 0, z, seam);
      }
      kerntest::NumberItems(*body, 1, 101);
      double before = 0;
      ASSERT_TRUE(kern::Volume(*body, 1e-12, before).ok());
      const std::vector<kern::EllipticalEdge> loop = RimAt(*body, z, {0, 0, 0}, row.flat, row.side);
      ASSERT_EQ(loop.size(), 1u);
      kern::BodyPtr out;
      const kern::Outcome outcome = kern::EllipticalBlend(*body, loop, out);
      ASSERT_TRUE(outcome.ok()) << outcome.text;
      double after = 0;
      ASSERT_TRUE(kern::Volume(*out, 1e-12, after).ok());
      const double band = kerntest::EllipticRimBlend(row.a, row.a / 2, row.flat, row.side);
      EXPECT_NEAR(after - before, row.pocket ? band : -band, 1e-6 * band);
      std::vector<kern::Problem> problems;
      ASSERT_TRUE(kern::Check(*out, problems).ok());
      EXPECT_TRUE(problems.empty()) << problems.front().text;
      EXPECT_TRUE(kern::IsClosed(*out));
      if (seam == row.seam) {
        EXPECT_FALSE(kern::detail::SelfInterferes(kern::detail::Data(*out).shape));
      }
      int withId = 0;
      for (const kern::Ref& face : kern::Faces(*out)) withId += kern::GetId(face) > 0;
      EXPECT_EQ(withId, static_cast<int>(kern::Faces(*body).size()));
      ASSERT_TRUE(kern::Area(*out, 1e-10, area[seam > 0]).ok());
    }
    if (row.areaReference) {
      EXPECT_NEAR(area[0], area[1], 1e-7 * area[1]);
    }
  }
}

// The ellipse of semi-axes 4 (along x) and 2 about the z axis, bending
// round 1 at the ends of its major axis, drawn from the angle start round a
// full turn and swept 5 up leaning 1 along x: its side does not run
// straight away from the top rim. The side's range starts at start, while
// a projection onto it gives a point's parameters in the ellipse's own
// turn, from 0.
kern::BodyPtr LeaningOval(double start) {
  kern::BodyPtr rim, disc, body;
  EXPECT_TRUE(kern::EllipseEdge({0, 0, 0}, {0, 0, 1}, {4, 0, 0}, 0.5, start, start + 2 * std::numbers::pi, rim).ok());
  EXPECT_TRUE(kern::CoverWireFacing(*rim, {0, 0, -1}, disc).ok());
  EXPECT_TRUE(kern::ExtrudeFace(kern::Faces(*disc).front(), {1, 0, 5}, 0, body).ok());
  return body;
}

// The leaning oval's top rim blended 1.2 across the top, past its bends,
// and 0.5 down the side: each section is measured on the side at its own
// place. Drawn from a third of a turn on, the blend takes what it takes on the oval drawn from the ellipse's own start
// (whose side's range is the turn the projections give) to 1e-9, one sound
// solid; the sections a turn before the side's range were not found.
TEST(EllipticalBlend, ALeaningSideStartingAnywhereRoundItsTurnTakesItsSectionsWhole) {
  const auto taken = [](double start, bool sound) {
    kern::BodyPtr body = LeaningOval(start);
    const std::vector<kern::EllipticalEdge> rim = RimAt(*body, 5, {1, 0, 5}, 1.2, 0.5);
    EXPECT_EQ(rim.size(), 1u);
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::EllipticalBlend(*body, rim, out);
    EXPECT_TRUE(outcome.ok()) << outcome.text;
    double before = 0, after = 0;
    if (!outcome.ok() || !kern::Volume(*body, 1e-12, before).ok() || !kern::Volume(*out, 1e-12, after).ok()) return -1.0;
    if (sound) kerntest::ExpectSoundSolid(*out);
    return before - after;
  };
  const double reference = taken(0, false);
  ASSERT_GT(reference, 0);
  EXPECT_NEAR(taken(2, true), reference, 1e-9 * reference);
}

// Pockets' floors on ellipses of semi-axes a and a / 2 seamed at the end of
// the major axis, the tightest bend, rounded past that bend (the radius
// between b^2 / a and b): the 4 by 2 pocket 3 deep at 1.5 and 1.4, then 20
// drawn at random. Each made is one sound solid, closed, free of crossing
// faces, within 1e-6 of the closed form; a random one may instead say why
// its fill could not be joined (a few, alike with the seam elsewhere).
TEST(EllipticalBlend, PocketFloorsSeamedAtTheTightestBendAreOneSolidOfTheClosedForm) {
  struct Pocket {
    double a, depth, radius;
  };
  std::vector<Pocket> pockets{{4, 3, 1.5}, {4, 3, 1.4}};
  std::mt19937 draws(2480002u);
  const auto uniform = [&](double low, double high) { return low + (high - low) * (draws() / 4294967296.0); };
  while (pockets.size() < 22) {
    const double a = uniform(3, 6), b = a / 2;
    pockets.push_back({a, uniform(2, 5), uniform(b * b / a + 0.05 * b, 0.9 * b)});
  }
  int made = 0;
  for (std::size_t n = 0; n < pockets.size(); ++n) {
    const Pocket& p = pockets[n];
    SCOPED_TRACE("a " + std::to_string(p.a) + " depth " + std::to_string(p.depth) + " radius " + std::to_string(p.radius));
    const double floor = 2;
    kern::BodyPtr body, pocket = SeamedOval(p.a, floor, floor + p.depth + 1, 0);
    ASSERT_TRUE(kern::Block(kern::Pt{-10, -10, 0}, kern::Pt{10, 10, floor + p.depth}, body).ok());
    ASSERT_TRUE(kern::Subtract(*pocket, *body).ok());
    double before = 0;
    ASSERT_TRUE(kern::Volume(*body, 1e-12, before).ok());
    const std::vector<kern::EllipticalEdge> loop = RimAt(*body, floor, {0, 0, 0}, p.radius, p.radius);
    ASSERT_EQ(loop.size(), 1u);
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::EllipticalBlend(*body, loop, out);
    if (n >= 2 && !outcome.ok()) {
      EXPECT_EQ(outcome.text, "The blend's fill could not be joined to the body.");
      EXPECT_EQ(out, nullptr);
      continue;
    }
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    ++made;
    EXPECT_EQ(kern::Lumps(*out).size(), 1u);
    double after = 0;
    ASSERT_TRUE(kern::Volume(*out, 1e-12, after).ok());
    const double band = kerntest::EllipticRimBlend(p.a, p.a / 2, p.radius, p.radius);
    EXPECT_NEAR(after - before, band, 1e-6 * band);
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*out, problems).ok());
    EXPECT_TRUE(problems.empty()) << problems.front().text;
    EXPECT_TRUE(kern::IsClosed(*out));
    EXPECT_FALSE(kern::detail::SelfInterferes(kern::detail::Data(*out).shape));
  }
  EXPECT_GE(made, 20) << "pockets rounded";
}

// Random elliptic cones narrowing or widening up to a rim past whose bends
// they are blended or bevelled (drawn after four rounds of cylinders, whose
// rims the next test covers): each is made within 1e-6 of the volume worked out
// apart, checked and closed, or says why and leaves the body as it was.
TEST(EllipticalBlend, RandomConesPastTheirBendsMatchTheReferenceOrSayWhy) {
  std::mt19937 draws(20270101u);
  const auto uniform = [&](double low, double high) { return low + (high - low) * (draws() / 4294967296.0); };
  int madeOnCones = 0;
  for (int round = 0; round < 6; ++round) {
    const bool onCone = round >= 4, bevel = round == 4;
    const double a = uniform(2, 5), b = a * uniform(0.4, 0.8), bend = b * b / a;
    const double flat = uniform(1.1 * bend, 0.95 * b), side = bevel ? flat : uniform(0.2, 2);
    const double base = onCone ? a * uniform(0.7, 1.4) : a;
    if (!onCone) continue;
    SCOPED_TRACE(testing::Message() << "round " << round << ": " << a << " by " << b << " on a base of " << base << ", "
                                    << flat << " across, " << side << " down" << (bevel ? ", bevelled" : ""));
    kern::BodyPtr oval;
    ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, 10}, base, b / a, a, nullptr, oval).ok());
    const std::vector<kern::EllipticalEdge> rim = RimAt(*oval, 10, {0, 0, 0}, flat, side);
    ASSERT_EQ(rim.size(), 1u);
    const double before = VolumeOf(*oval);
    kern::BodyPtr out;
    const kern::Outcome outcome =
        bevel ? kern::VariableBevel(*oval, rim[0].edge, {{0.5, flat}}, out) : kern::EllipticalBlend(*oval, rim, out);
    EXPECT_EQ(VolumeOf(*oval), before);
    if (!outcome.ok()) {
      EXPECT_FALSE(outcome.text.empty());
      EXPECT_EQ(out, nullptr);
      continue;
    }
    madeOnCones += onCone;
    double after = 0;
    ASSERT_TRUE(kern::Volume(*out, 1e-12, after).ok());
    const kerntest::ConeRim cone{base, a, 10, b / a};
    const double taken =
        onCone ? kerntest::ConeRimBlend(cone, flat, side, bevel) : kerntest::EllipticRimBlend(a, b, flat, side);
    EXPECT_NEAR(kerntest::FrustumVolume(cone) - after, taken, 1e-6 * taken);
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*out, problems).ok());
    EXPECT_TRUE(problems.empty()) << problems.front().text;
    EXPECT_TRUE(kern::IsClosed(*out));
  }
  EXPECT_GT(madeOnCones, 0);
}

// Random elliptic cylinders blended along their top rims past the bends at
// the ends of their major axes, and pockets' floors filled past them (some
// thinner than the fill's section reaches under them), with random
// distances up or down the side: each is made within 1e-6 of the volume
// worked out apart, checked and closed, or says why and leaves the body as
// it was.
TEST(EllipticalBlend, RandomRimsPastTheirBendsMatchTheReferenceOrSayWhy) {
  std::mt19937 draws(20270101u);
  const auto uniform = [&](double low, double high) { return low + (high - low) * (draws() / 4294967296.0); };
  int made[2] = {0, 0};
  for (int round = 0; round < 9; ++round) {
    const Oval kind = round < 4 ? Oval::Rim : Oval::Pocket;
    const double a = uniform(2, 5), b = a * uniform(0.4, 0.8), bend = b * b / a;
    const double flat = uniform(1.1 * bend, 0.95 * b), side = uniform(0.2, 2), floor = uniform(0.3, 1.5);
    SCOPED_TRACE(testing::Message() << (kind == Oval::Rim ? "rim" : "pocket") << " round " << round << ": " << a
                                    << " by " << b << ", " << flat << " across, " << side << " along the side, floor at "
                                    << floor);
    ExpectOvalBlend(kind, a, b, floor, flat, side, &made[kind == Oval::Rim ? 0 : 1]);
  }
  EXPECT_GT(made[0], 0);
  EXPECT_GT(made[1], 0);
}

}  // namespace
