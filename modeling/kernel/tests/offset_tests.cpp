// Hollowed blocks, thickened squares and offset blocks: the volume and face
// count each mode makes, the ids the kept faces carry, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "kernel/Attributes.h"
#include "kernel/Check.h"
#include "kernel/Measure.h"
#include "kernel/Blends.h"
#include "kernel/Booleans.h"
#include "kernel/Chamfers.h"
#include "kernel/FacetBodies.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Offsets.h"
#include "kernel/Primitives.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "kernel_fixture.h"

namespace {

constexpr double kOffsetPi = std::numbers::pi;
constexpr int kFirstFace = 1;
// Edge ids start far above the six face ids, so an id from 1 to 6 on a result can only stem from a
// face of the source.
constexpr int kFirstEdge = 101;

// A cube of side 10 centred at the origin, faces numbered from 1.
kern::BodyPtr Cube() {
  kern::BodyPtr block;
  EXPECT_TRUE(kern::Block(10, 10, 10, block).ok());
  kerntest::NumberItems(*block, kFirstFace, kFirstEdge);
  return block;
}

// The face of the block whose outward normal is the axis direction.
kern::Ref OffsetFaceFacing(kern::Body& body, const kern::Pt& direction) {
  for (const kern::Ref& face : kern::Faces(body)) {
    kern::Pt n;
    if (!kern::PlanarFaceNormal(face, n).ok()) continue;
    // The differences of the components are summed, so the direction has to be of unit length to
    // match. Curved faces are passed over above, and no match gives a null reference.
    if (std::abs(n.x - direction.x) + std::abs(n.y - direction.y) + std::abs(n.z - direction.z) < 1e-9) return face;
  }
  return {};
}

double OffsetVolumeOf(const kern::Body& body) {
  double v = 0;
  EXPECT_TRUE(kern::Volume(body, 1e-7, v).ok());
  return v;
}

int KeptIds(kern::Body& body) {
  int kept = 0;
  for (const kern::Ref& face : kern::Faces(body)) {
    const int id = kern::GetId(face);
    // Counts faces and not distinct ids: two faces sharing one id add two, so a duplicated id
    // shows as too high a number.
    if (id >= kFirstFace && id < kFirstFace + 6) ++kept;
  }
  return kept;
}

kern::BodyPtr OffsetSquare() {
  kern::BodyPtr wire, sheet;
  EXPECT_TRUE(kern::PolylineWire({{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}, {-5, -5, 0}}, wire).ok());
  // The normal is set to +z here, and the thickening cases rely on it: a positive thickness grows
  // towards +z.
  EXPECT_TRUE(kern::CoverWireFacing(*wire, {0, 0, 1}, sheet).ok());
  kerntest::NumberItems(*sheet, kFirstFace, kFirstEdge);
  return sheet;
}

// The volume of a cube of side a grown by r with rounded edges and corners.
double RoundedGrowth(double a, double r) {
  // Six slabs of a * a * r on the faces, twelve quarter cylinders along the edges making 3 * pi *
  // a * r * r, and eight eighths of a ball at the corners. For a = 10 and r = 1: 1000 + 600 +
  // 94.25 + 4.19 = 1698.44.
  return a * a * a + 6 * a * a * r + 3 * kOffsetPi * a * r * r + 4.0 / 3 * kOffsetPi * r * r * r;
}

struct HollowCase {
  std::string name;
  // Negative puts the wall inside the block, positive outside it.
  double offset;
  bool openTop;
  double bottomOffset;  // 0: the bottom takes the common offset
  double volume;
  int faces;
  int keptIds;  // the open face's rim keeps its id
};

class HollowTest : public ::testing::TestWithParam<HollowCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(kern::Start().ok()); }
};

TEST_P(HollowTest, VolumeFacesAndIds) {
  const HollowCase& c = GetParam();
  kern::BodyPtr cube = Cube();
  std::vector<kern::Ref> open;
  if (c.openTop) open.push_back(OffsetFaceFacing(*cube, {0, 0, 1}));
  // Stays empty when bottomOffset is 0, so no face overrides the common offset; otherwise the
  // bottom alone gets its own.
  std::vector<kern::ShellFaceOffset> own;
  if (c.bottomOffset != 0) own.push_back({OffsetFaceFacing(*cube, {0, 0, -1}), c.bottomOffset});
  kern::BodyPtr result;
  const kern::Outcome outcome = kern::Hollow(*cube, open, c.offset, own, result);
  ASSERT_TRUE(outcome.ok()) << outcome.text;
  EXPECT_NEAR(OffsetVolumeOf(*result), c.volume, 1e-3 * c.volume);
  EXPECT_EQ(kern::Faces(*result).size(), static_cast<std::size_t>(c.faces));
  EXPECT_EQ(KeptIds(*result), c.keptIds);
  // Hollowing writes to a new body; the source cube has to keep its full 1000.
  EXPECT_NEAR(OffsetVolumeOf(*cube), 1000, 1e-6);
}

// Volumes are the block less its cavity. With the top open, walls of 1 leave 8 x 8 x 9; a bottom
// of 2 cuts the depth to 8; closed with a bottom of 3 it is 10 - 1 - 3 = 6. Open, the faces are 5
// outside, 5 inside and the rim; closed, 6 and 6. Outwards the cube becomes the cavity, and the
// outer skin has 6 flats, 12 edge rounds and 8 corners.
INSTANTIATE_TEST_SUITE_P(
    Modes, HollowTest,
    ::testing::Values(HollowCase{"InwardOpenTop", -1, true, 0, 1000 - 8 * 8 * 9, 11, 6},
                      HollowCase{"InwardClosed", -1, false, 0, 1000 - 512, 12, 6},
                      HollowCase{"OutwardClosed", 1, false, 0, RoundedGrowth(10, 1) - 1000, 26 + 6, 6},
                      HollowCase{"OwnBottomThickness", -1, true, -2, 1000 - 8 * 8 * 8, 11, 6},
                      HollowCase{"OwnBottomClosed", -1, false, -3, 1000 - 8 * 8 * 6, 12, 6}),
    [](const auto& info) { return info.param.name; });

TEST(HollowRefusals, BadInputLeavesNothing) {
  ASSERT_TRUE(kern::Start().ok());
  kern::BodyPtr cube = Cube();
  // The same shape with the same ids, so a face of it can be told apart by the body it belongs to
  // and by nothing else.
  kern::BodyPtr other = Cube();
  kern::BodyPtr sheet = OffsetSquare();
  const kern::Ref top = OffsetFaceFacing(*cube, {0, 0, 1});
  const kern::Ref bottom = OffsetFaceFacing(*cube, {0, 0, -1});
  struct Case {
    const char* name;
    kern::Outcome outcome;
  };
  // The calls run while the table is filled and share this output, so it has to be declared before
  // the table; one null check after the loop then covers all of them.
  kern::BodyPtr out;
  const Case cases[] = {
      {"zero thickness", kern::Hollow(*cube, {top}, 0, {}, out)},
      {"NaN thickness", kern::Hollow(*cube, {top}, std::nan(""), {}, out)},
      {"face of another body", kern::Hollow(*cube, {OffsetFaceFacing(*other, {0, 0, 1})}, -1, {}, out)},
      {"own offset on the other side", kern::Hollow(*cube, {top}, -1, {{bottom, 2}}, out)},
      {"sheet", kern::Hollow(*sheet, {}, -1, {}, out)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.outcome.error, kern::err::BadArgument) << c.name;
  EXPECT_EQ(out, nullptr);
}

// A 4 x 3 x 2 block centred at the origin with a hole of diameter 1.5
// through it along z, then bevelled by 0.5 and rounded by 0.5 on edges
// named by their midpoints, bevels first.
struct HolePart {
  std::vector<kern::Pt> bevelled, rounded;
};

using kerntest::EdgesAt;
using kerntest::FaceNear;
using kerntest::NearlyAt;

kern::BodyPtr MakeHolePart(const HolePart& part) {
  kern::BodyPtr block, drill, bevelled, rounded;
  EXPECT_TRUE(kern::Block(4, 3, 2, block).ok());
  // The drill reaches z = -2 and 2 while the block ends at -1 and 1, so it leaves no skin at
  // either mouth.
  EXPECT_TRUE(kern::CylinderCone({0, 0, -2}, {0, 0, 2}, 0.75, 1, 0.75, nullptr, drill).ok());
  EXPECT_TRUE(kern::Subtract(*drill, *block).ok());
  std::vector<kern::ChamferEdge> bevels;
  for (const kern::Ref& edge : EdgesAt(*block, part.bevelled)) bevels.push_back({edge, 0.5, 0.5});
  EXPECT_TRUE(kern::Chamfer(*block, bevels, bevelled).ok());
  std::vector<kern::FilletEdge> rounds;
  // These edges are looked up on the bevelled body, so their midpoints are those after bevelling.
  // An upright corner under a rim bevelled by 0.5 runs from z = -1 to 0.5, which puts its midpoint
  // at z = -0.25.
  for (const kern::Ref& edge : EdgesAt(*bevelled, part.rounded)) rounds.push_back({edge, 0.5, 0.5});
  EXPECT_TRUE(kern::Fillet(*bevelled, rounds, rounded).ok());
  return rounded;
}

kern::PointRelation Where(const kern::Body& body, const kern::Pt& point) {
  // Starts as Boundary, which no probe expects, so a failed classification can't pass for a right
  // answer.
  kern::PointRelation where = kern::PointRelation::Boundary;
  EXPECT_TRUE(kern::Classify(body, point, 1e-7, where).ok());
  return where;
}

struct HolePartShell {
  std::string name;
  HolePart part;
};

class HolePartShellTest : public ::testing::TestWithParam<HolePartShell> {
 protected:
  void SetUp() override { ASSERT_TRUE(kern::Start().ok()); }
};

// Shelled 0.25 inwards with the top open: one sound solid inside the part's
// box, its walls where the part's faces were and the inside open.
TEST_P(HolePartShellTest, TheTopOpensAndTheWallsStay) {
  kern::BodyPtr part = MakeHolePart(GetParam().part);
  ASSERT_TRUE(part);
  // The point lies just above the top and 1.22 from the axis, clear of the hole's radius 0.75.
  const kern::Ref top = FaceNear(*part, {1.2, 0.2, 1.01});
  kern::BodyPtr shell;
  const kern::Outcome outcome = kern::Hollow(*part, {top}, -0.25, {}, shell);
  ASSERT_TRUE(outcome.ok()) << outcome.text;
  std::vector<kern::Problem> problems;
  ASSERT_TRUE(kern::Check(*shell, problems).ok());
  // The message is built only when the check fails, that is when the list has a first entry to
  // read.
  EXPECT_TRUE(problems.empty()) << problems.front().text;
  EXPECT_EQ(kern::Lumps(*shell).size(), 1u);
  // The wall takes about the thickness times the area of the faces it
  // lines, less where it turns round convex edges and corners.
  double area = 0, topArea = 0;
  ASSERT_TRUE(kern::Area(*part, 1e-7, area).ok());
  ASSERT_TRUE(kern::Area(top, 1e-7, topArea).ok());
  // The open face gets no wall, so its area is taken off before multiplying by the thickness.
  const double lined = 0.25 * (area - topArea);
  EXPECT_GT(OffsetVolumeOf(*shell), 0.85 * lined);
  EXPECT_LT(OffsetVolumeOf(*shell), lined);
  kern::Box box, partBox;
  ASSERT_TRUE(kern::BodyBox(*shell, true, box).ok());
  ASSERT_TRUE(kern::BodyBox(*part, true, partBox).ok());
  // The wall goes inwards, so the outer box must stay as it was; a shell built outwards would be
  // larger.
  EXPECT_TRUE(NearlyAt(box.low, partBox.low) && NearlyAt(box.high, partBox.high));
  struct Probe {
    kern::Pt at;
    kern::PointRelation where;
  };
  // With a wall of 0.25, the side is solid for y from 1.25 to 1.5, the bottom for z from -1 to
  // -0.75, and the sleeve round the hole for radii from 0.75 to 1. Between the sleeve and the side
  // it is hollow. The point at z = 0.9 would lie in a top wall if the top had been closed.
  for (const Probe& p : {Probe{{0, 1.4, 0}, kern::PointRelation::Inside},      // side wall
                         Probe{{1.5, 0, -0.9}, kern::PointRelation::Inside},   // bottom
                         Probe{{0.9, 0, 0}, kern::PointRelation::Inside},      // round the hole
                         Probe{{1.4, 0, 0}, kern::PointRelation::Outside},     // the hollow
                         Probe{{1.1, 0, 0.9}, kern::PointRelation::Outside},   // up to the open top
                         Probe{{0.5, 0, 0}, kern::PointRelation::Outside}})    // the hole
    EXPECT_EQ(Where(*shell, p.at), p.where) << p.at.x << " " << p.at.y << " " << p.at.z;
}

INSTANTIATE_TEST_SUITE_P(
    Parts, HolePartShellTest,
    ::testing::Values(
        // The rim bevelled all round and the upright corners rounded.
        HolePartShell{"BevelledRimRoundCorners",
                      {{{0, 1.5, 1}, {0, -1.5, 1}, {2, 0, 1}, {-2, 0, 1}},
                       {{2, 1.5, -0.25}, {2, -1.5, -0.25}, {-2, 1.5, -0.25}, {-2, -1.5, -0.25}}}},
        // One long top edge bevelled, the long bottom edge across rounded:
        // the hole's offset wall meets the round's offset edge exactly.
        HolePartShell{"OneBevelOneRound", {{{0, -1.5, 1}}, {{0, 1.5, -1}}}}),
    [](const auto& info) { return info.param.name; });

// A round along the open face meets it smoothly: no wall can end there, and
// the round is named.
TEST(HolePartShellRefusal, ARoundAlongTheOpenFaceIsNamed) {
  ASSERT_TRUE(kern::Start().ok());
  // The round of 0.5 replaces the edge between the top and the side x = 2, so the top ends at x =
  // 1.5 and runs into it without a corner. The bevel sits on the underside, away from the open
  // face.
  kern::BodyPtr part = MakeHolePart({{{0, -1.5, -1}}, {{2, 0, 1}}});
  ASSERT_TRUE(part);
  const kern::Ref top = FaceNear(*part, {0, 1.2, 1.01});
  const kern::Ref round = FaceNear(*part, {1.9, 0, 0.9});
  kern::BodyPtr shell;
  const kern::Outcome outcome = kern::Hollow(*part, {top}, -0.25, {}, shell);
  EXPECT_FALSE(outcome.ok());
  // Compared with the face found on the part itself: the culprit refers to the input, so a caller
  // can point at it there.
  EXPECT_EQ(outcome.culprit, round);
  EXPECT_EQ(shell, nullptr);
}

struct ThickenCase {
  std::string name;
  double thickness;
  bool both;
  // The square has area 100. With both set, the thickness counts for each side: 100 * (2 + 2) =
  // 400 and not 200.
  double volume;
  double low, high;  // the z range of the result
};

class ThickenTest : public ::testing::TestWithParam<ThickenCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(kern::Start().ok()); }
};

TEST_P(ThickenTest, VolumeAndSide) {
  const ThickenCase& c = GetParam();
  kern::BodyPtr sheet = OffsetSquare();
  kern::BodyPtr solid;
  const kern::Outcome outcome = kern::ThickenSheet(*sheet, c.thickness, c.both, solid);
  ASSERT_TRUE(outcome.ok()) << outcome.text;
  EXPECT_NEAR(OffsetVolumeOf(*solid), c.volume, 1e-6 * c.volume);
  kern::Box box;
  ASSERT_TRUE(kern::BodyBox(*solid, true, box).ok());
  // Volume can't show the side, as 2 and -2 both give 200; the z range does.
  EXPECT_NEAR(box.low.z, c.low, 1e-6);
  EXPECT_NEAR(box.high.z, c.high, 1e-6);
  EXPECT_EQ(kern::Lumps(*solid).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sides, ThickenTest,
                         ::testing::Values(ThickenCase{"AlongNormal", 2, false, 200, 0, 2},
                                           ThickenCase{"AgainstNormal", -2, false, 200, -2, 0},
                                           ThickenCase{"BothSides", 2, true, 400, -2, 2}),
                         [](const auto& info) { return info.param.name; });

TEST(ThickenSheetIds, TheSheetFaceKeepsItsId) {
  ASSERT_TRUE(kern::Start().ok());
  kern::BodyPtr sheet = OffsetSquare();
  kern::BodyPtr solid;
  ASSERT_TRUE(kern::ThickenSheet(*sheet, 1, false, solid).ok());
  const std::vector<int> ids = kerntest::FaceIds(*solid);
  // Exactly one: neither the opposite face nor the side walls may take over the sheet's id.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), kFirstFace), 1);
}

TEST(ThickenSheetRefusals, ZeroOrNoFaces) {
  ASSERT_TRUE(kern::Start().ok());
  kern::BodyPtr sheet = OffsetSquare();
  kern::BodyPtr wire, out;
  // An open wire has edges but no faces, so there is nothing to thicken.
  ASSERT_TRUE(kern::PolylineWire({{0, 0, 0}, {1, 0, 0}}, wire).ok());
  EXPECT_EQ(kern::ThickenSheet(*sheet, 0, false, out).error, kern::err::BadArgument);
  EXPECT_EQ(kern::ThickenSheet(*wire, 1, false, out).error, kern::err::BadArgument);
  EXPECT_EQ(out, nullptr);
}

TEST(OffsetBody, GrowsRoundedAndShrinksSharp) {
  ASSERT_TRUE(kern::Start().ok());
  struct Case {
    double distance;
    double volume;
  };
  // Outwards the edges and corners turn round, giving 1698.44; inwards they stay sharp, and the
  // side of 10 - 2 * 1 = 8 gives 512.
  for (const Case& c : {Case{1, RoundedGrowth(10, 1)}, Case{-1, 512}}) {
    kern::BodyPtr cube = Cube();
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::OffsetBody(*cube, c.distance, out);
    ASSERT_TRUE(outcome.ok()) << c.distance << ": " << outcome.text;
    EXPECT_NEAR(OffsetVolumeOf(*out), c.volume, 1e-3 * c.volume) << c.distance;
    // Growing adds faces along edges and corners. Six means that the flat faces kept their ids and
    // that none of the added ones carries an id from 1 to 6.
    EXPECT_EQ(KeptIds(*out), 6) << c.distance;
  }
  kern::BodyPtr cube = Cube();
  kern::BodyPtr sheet = OffsetSquare();
  kern::BodyPtr out;
  // A distance of 0 is refused instead of giving back a copy, and a sheet is refused because the
  // call wants a solid.
  EXPECT_EQ(kern::OffsetBody(*cube, 0, out).error, kern::err::BadArgument);
  EXPECT_EQ(kern::OffsetBody(*sheet, 1, out).error, kern::err::BadArgument);
}

TEST(SweepWireSheet, AnOpenProfileMakesAnOpenSheet) {
  ASSERT_TRUE(kern::Start().ok());
  kern::BodyPtr wire, sheet, solid;
  ASSERT_TRUE(kern::PolylineWire({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, wire).ok());
  ASSERT_TRUE(kern::SweepWireSheet(*wire, {0, 0, 5}, sheet).ok());
  // One face for each segment of the bent wire. The ends don't meet, so the sheet has open borders
  // and is thickened to a solid as a sheet, not filled.
  EXPECT_EQ(kern::Faces(*sheet).size(), 2u);
  EXPECT_FALSE(kern::IsClosed(*sheet));
  ASSERT_TRUE(kern::ThickenSheet(*sheet, 1, true, solid).ok());
  EXPECT_GT(OffsetVolumeOf(*solid), 0);
  kern::BodyPtr out;
  // A zero sweep vector gives no direction and no length.
  EXPECT_EQ(kern::SweepWireSheet(*wire, {0, 0, 0}, out).error, kern::err::BadArgument);
}

TEST(SweepWireSheetDrafted, TheSheetLeansAndBadDraftsAreRefused) {
  ASSERT_TRUE(kern::Start().ok());
  kern::BodyPtr wire, sheet;
  ASSERT_TRUE(kern::PolylineWire({{0, 0, 0}, {10, 0, 0}}, wire).ok());
  ASSERT_TRUE(kern::SweepWireSheetDrafted(*wire, {0, 0, 5}, 0.2, sheet).ok());
  kern::Box box;
  ASSERT_TRUE(kern::BodyBox(*sheet, true, box).ok());
  // The wire lies on y = 0, so the lean is the whole y extent: 5 * tan(0.2) = 1.014. Taking the
  // larger absolute value accepts a lean to either side.
  EXPECT_NEAR(std::max(std::abs(box.low.y), std::abs(box.high.y)), 5 * std::tan(0.2), 1e-6);
  EXPECT_NEAR(box.high.z, 5, 1e-6);
  struct Row {
    double draft;
    int error;
  };
  // A quarter turn would lay the sheet flat and give no finite lean, -2 lies beyond it on the
  // other side, and NaN is no angle. A draft of 0 is valid and sweeps straight up.
  for (const Row& row : {Row{std::numbers::pi / 2, kern::err::BadArgument}, Row{-2.0, kern::err::BadArgument},
                         Row{std::nan(""), kern::err::BadArgument}, Row{0, kern::err::Success}}) {
    kern::BodyPtr out;
    EXPECT_EQ(kern::SweepWireSheetDrafted(*wire, {0, 0, 5}, row.draft, out).error, row.error) << row.draft;
  }
}

}  // namespace
