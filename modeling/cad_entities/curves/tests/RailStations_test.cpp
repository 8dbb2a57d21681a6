// Sections carried along two rails: where the stations fall, what each
// holds (copies touching both rails, a point where the rails meet), closed
// rails, and the surface skinned through the stations.
#include "cad_entities/curves/RailStations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "acis/FaceEvaluation.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/TwoRailSections.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"
#include "kernel/Measure.h"

namespace {

using namespace curvetest;

// Places stations along pairs of rails with PlaceRailStations and measures the copies, then links
// the same kinds of rails and sections to a surface and checks the area its builder produces.
// Expected values follow from plain geometry, such as the growing gap between two rails or the
// area of a trapezoid. The surface fixture keeps one surface and its linked inputs for a whole
// test, and links are undone before the inputs they join are freed. Rails are linked before
// sections throughout.
constexpr double kRailStationsPi = std::numbers::pi;
// Largest distance at which a copy still counts as touching a rail.
constexpr double kTouch = 1e-4;

Owned Rail1() { return Line({0, 0, 0}, {0, 10, 0}); }
Owned Parallel() { return Line({4, 0, 0}, {4, 10, 0}); }
// The gap to Rail1 grows from 4 to 8, so a copy at the end is twice as wide as the section.
Owned Widening() { return Line({4, 0, 0}, {8, 10, 0}); }
// The same line as Parallel drawn from its far end, so its start lies opposite the end of Rail1.
Owned Backwards() { return Line({4, 10, 0}, {4, 0, 0}); }
// Ends at (0, 10, 0), where Rail1 ends too, so the gap shrinks to nothing.
Owned Meeting() { return Line({4, 0, 0}, {0, 10, 0}); }
Owned Curving() { return Through({{4, 0, 0}, {6, 3, 0}, {5, 7, 0}, {4, 10, 0}}); }
Owned Inner() { return Circle({0, 0, 0}, 5); }
Owned Outer() { return Circle({0, 0, 0}, 7); }
// A semicircle from (0, 0, 0) to (4, 0, 0) in the plane y = 0.
Owned RailStationsHalfCircle() { return Arc({2, 0, 0}, 2, 0, 180, {0, 1, 0}, {1, 0, 0}); }
Owned FullCircle() { return Arc({2, 0, 0}, 2, 0, 360, {0, 1, 0}, {1, 0, 0}); }
Owned Across() { return Line({0, 0, 0}, {4, 0, 0}); }
// Bridges the gap of 2 between the circles at their common start direction.
Owned Spoke() { return Line({5, 0, 0}, {7, 0, 0}); }

class RailStationTest : public KernelContextTest {
 protected:
  void SetUp() override {
    KernelContextTest::SetUp();
    InstallCurveKernelServices();
  }
};

double Distance(EntData* a, EntData* b) {
  double d = -1;
  EXPECT_TRUE(AcisEntityDistance(a, b, nullptr, nullptr, &d));
  return d;
}

struct StationRow {
  const char* name;
  Owned (*rail2)();
  Owned (*section)();
  // How copies are fitted to the gap: the rows expect 0 to scale the height along with the width
  // and 1 to leave the height alone.
  std::int16_t mode;
  std::size_t stations;
  bool closed;
  bool pointAtEnd;  // the last station is the point where the rails meet
  double lastHeight;  // of the last station's copy across the rails' plane; 0: not checked
};

void PrintTo(const StationRow& row, std::ostream* os) { *os << row.name; }

// How far the curve reaches across the plane z = 0, from samples.
double Height(EntData* curve) {
  double low = 1e9, high = -1e9;
  // The 65 samples include both ends and the middle, where a semicircle is highest.
  for (int i = 0; i <= 64; ++i) {
    const Pt3D p = PointOn(curve, i / 64.0);
    low = std::min(low, p.z);
    high = std::max(high, p.z);
  }
  return high - low;
}

// The semicircle is 2 high, so it stays 2 between parallel rails and becomes 4 where the gap
// doubles from 4 to 8. The full circle is 4 high: the uniform scale makes it 8, the stretch keeps
// it at 4. Straight rails need three stations, while the curved one takes twenty steps and so 21
// stations.
const StationRow kStationRows[] = {
    {"StraightRailsGiveThree", Parallel, RailStationsHalfCircle, 0, 3, false, false, 2},
    {"WideningRailsScaleTheCopies", Widening, RailStationsHalfCircle, 0, 3, false, false, 4},
    {"ABackwardsRailIsFollowedBack", Backwards, RailStationsHalfCircle, 0, 3, false, false, 2},
    {"AStretchKeepsACircleAcrossTheRails", Widening, FullCircle, 1, 3, false, false, 4},
    {"AUniformScaleWidensACircle", Widening, FullCircle, 0, 3, false, false, 8},
    {"RailsMeetingGiveAPoint", Meeting, Across, 0, 3, false, true, 0},
    {"ACurvedRailTakesTwentiethsAtLeast", Curving, Across, 0, 21, false, false, 0},
};

class RailStationRows : public RailStationTest, public testing::WithParamInterface<StationRow> {};

TEST_P(RailStationRows, EveryStationSpansTheRails) {
  const StationRow& row = GetParam();
  const Owned rail1 = Rail1(), rail2 = row.rail2(), section = row.section();
  RailStations stations;
  ASSERT_TRUE(PlaceRailStations(rail1.get(), rail2.get(), {section.get()}, row.mode, &stations));
  EXPECT_EQ(stations.closed, row.closed);
  // Both counts are asserted because the loop below uses one index for parameters and groups.
  ASSERT_EQ(stations.params.size(), row.stations);
  ASSERT_EQ(stations.groups.size(), row.stations);
  EXPECT_TRUE(std::is_sorted(stations.params.begin(), stations.params.end()));
  EXPECT_EQ(stations.params.front(), 0);
  for (std::size_t i = 0; i < stations.groups.size(); ++i) {
    SCOPED_TRACE(i);
    const std::vector<EntData*> members = stations.groups[i]->LiveMembers();
    // One section went in, so each station's group holds exactly one member, be it a copy or a
    // point.
    ASSERT_EQ(members.size(), 1u);
    const bool point = members[0]->Header.IsType(EntKind::kPoint);
    EXPECT_EQ(point, row.pointAtEnd && i + 1 == stations.groups.size());
    // A point has no width to span the rails, so the measurements below apply to copies only.
    if (point) continue;
    EXPECT_LT(Distance(members[0], rail1.get()), kTouch);
    EXPECT_LT(Distance(members[0], rail2.get()), kTouch);
    Pt3D on, tangent;
    ASSERT_TRUE(CurveClass::Evaluate(rail1.get(), stations.params[i], 2, &on, &tangent));
    Pt3D onSection, onRail;
    double d = 0;
    // The foot of the shortest distance on the first rail must be that rail's point at the
    // station's parameter; touching the rail somewhere else would not be enough.
    ASSERT_TRUE(AcisEntityDistance(members[0], rail1.get(), &onSection, &onRail, &d));
    EXPECT_LT(Pt3DDistance(onRail, on), 1e-3) << "the copy stands at its station";
    if (row.lastHeight > 0 && i + 1 == stations.groups.size()) {
      EXPECT_NEAR(Height(members[0]), row.lastHeight, 1e-3);
    }
  }
}

// The row names become parts of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Rows, RailStationRows, testing::ValuesIn(kStationRows),
                         [](const testing::TestParamInfo<StationRow>& info) { return std::string(info.param.name); });

TEST_F(RailStationTest, ClosedRailsLeaveOutTheStationAtTheEnd) {
  const Owned inner = Inner(), outer = Outer(), spoke = Spoke();
  RailStations stations;
  ASSERT_TRUE(PlaceRailStations(inner.get(), outer.get(), {spoke.get()}, 0, &stations));
  EXPECT_TRUE(stations.closed);
  // Twenty steps would give 21 stations on an open rail, but on a closed one parameter 1 is the
  // same place as 0 and is left out.
  EXPECT_EQ(stations.params.size(), 20u);
  EXPECT_LT(stations.params.back(), 1);
  for (const auto& group : stations.groups) {
    const std::vector<EntData*> members = group->LiveMembers();
    ASSERT_EQ(members.size(), 1u);
    EXPECT_LT(Distance(members[0], outer.get()), kTouch);
  }
}

// Inserts by hand into 0, 0.5, 1: both an existing end and a value beyond the range are refused,
// and 0.503 fails for lying only 0.003 from 0.5.
TEST_F(RailStationTest, StationParamsStaySortedApartAndWithinRoom) {
  std::vector<double> params{0, 0.5, 1};
  EXPECT_FALSE(InsertStationParam(params, 0)) << "only strictly between";
  EXPECT_FALSE(InsertStationParam(params, 1.5));
  EXPECT_FALSE(InsertStationParam(params, 0.503)) << "too near 0.5";
  EXPECT_TRUE(InsertStationParam(params, 0.25));
  EXPECT_EQ(params, (std::vector<double>{0, 0.25, 0.5, 1}));
  // Offers 199 values, some of them already present, and ignores the refusals; the list has to
  // stop growing at kStationRoom and remain sorted.
  for (int i = 1; i < 200; ++i) InsertStationParam(params, i / 200.0);
  EXPECT_EQ(static_cast<int>(params.size()), kStationRoom);
  EXPECT_TRUE(std::is_sorted(params.begin(), params.end()));
}

// The surface of type 23 with Options[0] 3 rebuilt from its links.
class RailStationSurfaceTest : public RailStationTest {
 protected:
  void SetUp() override {
    RailStationTest::SetUp();
    surface_.Header.SubType = ASURF_SWEPT3;
    surface_.Options[0] = kRailStationWay;
  }
  void TearDown() override {
    Unlink();
    RailStationTest::TearDown();
  }
  // Removes each link while both of its ends are alive and only then frees the inputs. Calling it
  // again on an empty list does nothing.
  void Unlink() {
    for (Owned& input : inputs_) LINK_Unlink(input.get(), &surface_);
    inputs_.clear();
  }
  // Replaces the earlier inputs and takes ownership of the new ones. The links are made in the
  // order given, first rail, second rail, then sections. Moving an Owned does not move its entity,
  // so the linked pointers stay valid.
  void Inputs(std::vector<Owned> inputs) {
    Unlink();
    for (Owned& input : inputs) {
      LINK_AddLink(input.get(), &surface_, LINK_SWEEP_SURF, 0, LinkFlag::kDependency);
      inputs_.push_back(std::move(input));
    }
  }
  ASurfClass surface_;
  std::vector<Owned> inputs_;
};

// Built by push_back because an initializer list cannot hand over move-only elements; a null third
// factory leaves the section out.
std::vector<Owned> Three(Owned (*a)(), Owned (*b)(), Owned (*c)()) {
  std::vector<Owned> out;
  out.push_back(a());
  out.push_back(b());
  if (c) out.push_back(c());
  return out;
}

TEST_F(RailStationSurfaceTest, TheRebuildSkinsTheStationsOrKeepsTheOldBody) {
  struct Case {
    const char* what;
    Owned (*rail1)();
    Owned (*rail2)();
    Owned (*section)();
    bool built;
    double area;
    std::int16_t mode;  // Options[1] afterwards
  };
  // The half cylinder is an arc of length 2 pi carried over 10, the trapezoid averages widths 4
  // and 8 over 10 to give 60, and the triangle gives 20. The failing cases come last, so that a
  // body from an earlier case exists to be kept.
  const Case cases[] = {
      {"half cylinder", Rail1, Parallel, RailStationsHalfCircle, true, kRailStationsPi * 2 * 10, 0},
      {"trapezoid", Rail1, Widening, Across, true, (4 + 8) / 2.0 * 10, 0},
      {"triangle into the point where the rails meet", Rail1, Meeting, Across, true, 4 * 10 / 2.0, 0},
      {"closed ring", Inner, Outer, Spoke, true, kRailStationsPi * (49 - 25), 0},
      {"no section", Rail1, Parallel, nullptr, false, 0, 0},
      {"rails lying on each other", Rail1, Rail1, Across, false, 0, 0},
  };
  const SurfaceBuilder rebuild = SurfaceBuilderFor(ASURF_SWEPT3);
  ASSERT_NE(rebuild, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The surface is shared by all cases, so the mode is put back before each rebuild and compared
    // after it.
    surface_.Options[1] = 0;
    Inputs(Three(c.rail1, c.rail2, c.section));
    // Remembers the body from before the rebuild; a failed rebuild must leave exactly this one in
    // place.
    const kern::Body* old = BindOldBody(&surface_);
    EXPECT_EQ(rebuild(&surface_), c.built);
    ASSERT_NE(surface_.Body, nullptr);
    EXPECT_EQ(surface_.Options[1], c.mode);
    if (!c.built) {
      EXPECT_EQ(surface_.Body, old);
      continue;
    }
    double area = 0;
    ASSERT_TRUE(kern::Area(*surface_.Body, 1e-6, area).ok());
    EXPECT_NEAR(area, c.area, c.area * 0.01);
  }
}

// Closed rails close the skin at every rebuild without taking over the
// scaling mode: a second rebuild makes the same surface as the first.
TEST_F(RailStationSurfaceTest, ClosedRailsRebuildTheSameSurface) {
  std::vector<Owned> inputs;
  inputs.push_back(Circle({0, 0, 0}, 5));
  // The off-centre circle makes the gap 3 at the start, from x = 5 to 8, and only 1 on the
  // opposite side, so the semicircle has to be scaled on its way round.
  inputs.push_back(Circle({1, 0, 0}, 7));
  inputs.push_back(Arc({6.5, 0, 0}, 1.5, 0, 180, {0, 1, 0}, {1, 0, 0}));
  Inputs(std::move(inputs));
  const SurfaceBuilder rebuild = SurfaceBuilderFor(ASURF_SWEPT3);
  double areas[2] = {};
  // Both passes use the same surface, so the second one starts from whatever options the first
  // left behind.
  for (double& area : areas) {
    ASSERT_TRUE(rebuild(&surface_));
    ASSERT_TRUE(kern::Area(*surface_.Body, 1e-6, area).ok());
  }
  EXPECT_NEAR(areas[1], areas[0], 1e-6 * areas[0]);
  EXPECT_EQ(surface_.Options[1], 0) << "the uniform scaling stays chosen";
  Unlink();
}

// A group among the sections stands for its members, in order.
TEST_F(RailStationSurfaceTest, AGroupedProfileIsCarriedWhole) {
  std::vector<Owned> inputs = Three(Rail1, Parallel, nullptr);
  // A roof of two slopes, each the square root of 8 long, standing over the gap between the rails.
  Owned left = Line({0, 0, 0}, {2, 0, 2}), right = Line({2, 0, 2}, {4, 0, 0});
  auto group = std::make_unique<GroupClass>();
  group->AddMembers({left.get(), right.get()});
  inputs.push_back(std::move(group));
  Inputs(std::move(inputs));
  ASSERT_TRUE(SurfaceBuilderFor(ASURF_SWEPT3)(&surface_));
  double area = 0;
  ASSERT_TRUE(kern::Area(*surface_.Body, 1e-6, area).ok());
  // Both slopes carried over 10 give about 56.57; a single member would give only half of that.
  EXPECT_NEAR(area, 2 * std::sqrt(8.0) * 10, 0.01);
  // Frees the group here, while its two members, which are locals of this test, still exist.
  Unlink();
}

}  // namespace
