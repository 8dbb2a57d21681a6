// Construction surfaces moved from curves: revolutions, tubes, path sweeps
// and extrusions rebuilt from their linked inputs, the old body kept on
// every failure, and the revolution axis that crosses its profile.
#include "cad_entities/curves/SweptSurfaceBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/ProfileBodies.h"
#include "base/MessageBoxDlg.h"
#include "base/tests/staged_strings.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Attributes.h"
#include "kernel/Measure.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

using namespace curvetest;
// Feeds linked curves to the builders of four kinds of construction surface and judges the
// resulting body by face count, closedness and area. A table case resets the shared surface, links
// its inputs in order, fills the surface's points, direction and option slots, and then calls the
// builder registered for its type. Reset also binds a unit block and remembers its address, so a
// refused rebuild shows as the same body still in place. Messages are diverted into a list, which
// lets the axis tests count refusals and read their text.
constexpr double kSweptSurfaceBuildersPi = std::numbers::pi;

// Owns an input for as long as the surface is linked to it. The entity has to be unlinked before
// this is destroyed, as Reset does.
struct Link {
  std::uint8_t kind;
  Owned entity;
};

// One surface of a construction type with its inputs, a stand-in body to
// tell whether a rebuild replaced it, and the builders in a table as the
// surface's rebuild reaches them.
class SweptSurfaceTest : public CurvePairTest {
 protected:
  void SetUp() override {
    CurvePairTest::SetUp();
    // The lambda captures nothing, so it cannot reach the fixture; it writes to the static table
    // that Rebuild later searches.
    InstallSweptSurfaceBuilders([](std::uint8_t type, SweptSurfaceBuilder builder) { Builders()[type] = builder; });
    SetSilentMessages(false);
    // The answerer captures the fixture, so TearDown has to replace it before the fixture goes.
    // Text and title are joined by a bar, a null one counts as empty, and the answer is 1.
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int) {
      boxes_.push_back(std::string(text ? text : "") + "|" + (title ? title : ""));
      return 1;
    });
    Reset();
  }
  void TearDown() override {
    // Unlinks the inputs while both they and the surface still exist.
    Reset();
    SetMessageBoxDlgAnswerer({});
  }
  // No inputs, and a unit block as the body.
  void Reset() {
    // Unlinking comes before the clear below, which destroys the entities; the other order would
    // hand LINK_Unlink dangling pointers.
    for (Link& link : links_) LINK_Unlink(link.entity.get(), &surface_);
    links_.clear();
    boxes_.clear();
    kern::BodyPtr block;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, block).ok());
    // Taken before release() gives the block away. It is an address to compare with and is not
    // dereferenced, since a successful rebuild may replace the block.
    oldBody_ = block.get();
    ReplaceAcisEntity(&surface_, block.release(), 1);
  }
  // A static local is built on first use and shared by all tests of the fixture, so the table
  // outlives a single test; installing again just overwrites the entries.
  static std::map<std::uint8_t, SweptSurfaceBuilder>& Builders() {
    static std::map<std::uint8_t, SweptSurfaceBuilder> builders;
    return builders;
  }
  // Call order matters: sweeps take the profile first, then the path, then a limiting body. Moving
  // the owner after linking is fine because the entity itself keeps its address.
  void Input(std::uint8_t kind, Owned entity) {
    LINK_AddLink(entity.get(), &surface_, kind, 0, LinkFlag::kDependency);
    links_.push_back({kind, std::move(entity)});
  }
  // Sets the type first, as a real surface would carry it when rebuilt. A type with no registered
  // builder returns false, just like a builder that fails, and find() avoids adding an empty entry
  // to the table.
  bool Rebuild(std::uint8_t type) {
    surface_.Header.SubType = type;
    const auto found = Builders().find(type);
    return found != Builders().end() && found->second(&surface_);
  }
  double Area() {
    double area = 0;
    // The null test comes first, so a surface without a body fails the expectation and yields 0
    // instead of being dereferenced.
    EXPECT_TRUE(surface_.Body && kern::Area(*surface_.Body, 1e-6, area).ok());
    return area;
  }
  // Two equal points make an axis of no length, which is how the case without an axis is
  // expressed.
  void Axis(const Pt3D& a, const Pt3D& b) {
    const Pt3D points[2] = {a, b};
    surface_.AssignPoints(points, 2);
  }

  ASurfClass surface_;
  std::vector<Link> links_;
  std::vector<std::string> boxes_;
  const kern::Body* oldBody_ = nullptr;
};

// One row of the table. The same slots mean different things by type, so a row can only be read
// together with its type.
struct SweptSurfaceBuildersCase {
  const char* what;
  std::uint8_t type;
  // Factories instead of entities: owners cannot be copied out of an initializer list, and a fresh
  // entity is made when the case runs.
  std::vector<std::pair<std::uint8_t, Owned (*)()>> inputs;
  Pt3D axis0, axis1, direction;
  // Degrees of turn for a revolution, radius for a tube, length for an extrusion; path sweeps
  // leave it 0.
  double real0;
  std::int16_t short0;
  bool built;
  std::size_t faces;
  bool closed;
  // Compared within 2 percent of itself, and read only when the case builds.
  double area;
  // 2 ends a path sweep at a linked body. It stands last with a default so that the other rows can
  // omit it.
  std::int16_t short1 = 0;
};

Owned ZLine() { return Line({0, 0, 0}, {0, 0, 10}); }
Owned SideLine() { return Line({5, 0, 0}, {5, 0, 10}); }
// Starts on the z axis and runs straight out, so a full turn gives a flat disc of radius 5 with
// area 25 pi, not a cylinder.
Owned SpokeToAxis() { return Line({0, 0, 5}, {5, 0, 5}); }
Owned XLine() { return Line({0, 0, 0}, {4, 0, 0}); }
// Begins where XLine ends, so the two form a chain of length 4 + 3 = 7; ApartLine has the same
// length but touches nothing.
Owned XLineOn() { return Line({4, 0, 0}, {4, 3, 0}); }
Owned ApartLine() { return Line({10, 0, 0}, {10, 3, 0}); }
// Two legs of 10 with a right angle between them: a path of length 20 that gives one face a leg.
Owned Bent() { return Polyline({{0, 0, 0}, {0, 0, 10}, {0, 10, 10}}); }
Owned UnitCircle() { return Circle({0, 0, 0}, 1); }
// A kernel surface bound to a slab across the z axis from 4 to 6.
Owned Slab() {
  // The near side lies at z = 4, so a sweep from z = 0 up the z axis stops after 4 of the path's
  // 10.
  kern::BodyPtr block;
  EXPECT_TRUE(kern::Block({-5, -5, 4}, {5, 5, 6}, block).ok());
  auto slab = std::make_unique<ASurfClass>();
  ReplaceAcisEntity(slab.get(), block.release(), 1);
  return slab;
}
// Symmetric about (2, 0, 0), so the curve passes through that point, where the axis test puts its
// crossing.
Owned SweptSurfaceBuildersWave() { return Through({{0, 0, 0}, {1, 1, 0}, {3, -1, 0}, {4, 0, 0}}); }
Owned SweptSurfaceBuildersHalfCircle() { return Arc({0, 0, 0}, 3, 0, 180); }
Owned Ring() { return Circle({0, 0, 0}, 10); }
// Stands in the plane y = 0 with its centre 5 from the z axis; a full turn gives a torus of area 4
// pi² * 5 * 1.
Owned StandingCircle() { return Arc({5, 0, 0}, 1, 0, 360, {0, 1, 0}, {1, 0, 0}); }
// The last point repeats the first, which closes the outline.
Owned SweptSurfaceBuildersSquare() { return Polygon({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}}); }

TEST_F(SweptSurfaceTest, RebuildsByConstructionType) {
  // Areas count the swept sides without end caps. The square's perimeter of 8 extruded by 3 gives
  // 24, not 24 plus two lids, and the joined lines give 7 * 5 = 35. The sweep up to the slab gives
  // 4 * 4 = 16, where the whole path would give 40. The extrusion along {0, 0, 2} with length 5
  // still gives 35, so the direction's own length has no effect.
  const SweptSurfaceBuildersCase cases[] = {
      {"full revolution", ASURF_REVOLUTION, {{LINK_SOR_SURF, SideLine}}, {0, 0, 0}, {0, 0, 1}, {}, 360, 0, true, 1, false,
       2 * kSweptSurfaceBuildersPi * 5 * 10},
      {"quarter revolution", ASURF_REVOLUTION, {{LINK_SOR_SURF, SideLine}}, {0, 0, 0}, {0, 0, 1}, {}, 90, 0, true, 1, false,
       kSweptSurfaceBuildersPi * 5 * 10 / 2},
      {"axis touching the profile's end", ASURF_REVOLUTION, {{LINK_SOR_SURF, SpokeToAxis}}, {0, 0, 0}, {0, 0, 1}, {}, 360,
       0, true, 1, false, kSweptSurfaceBuildersPi * 25},
      {"revolution of a closed profile", ASURF_REVOLUTION, {{LINK_SOR_SURF, StandingCircle}}, {0, 0, 0}, {0, 0, 1}, {},
       360, 0, true, 1, true, 4 * kSweptSurfaceBuildersPi * kSweptSurfaceBuildersPi * 5},
      {"revolution without an axis", ASURF_REVOLUTION, {{LINK_SOR_SURF, SideLine}}, {0, 0, 0}, {0, 0, 0}, {}, 360, 0,
       false, 0, false, 0},
      {"revolution without a profile", ASURF_REVOLUTION, {}, {0, 0, 0}, {0, 0, 1}, {}, 360, 0, false, 0, false, 0},
      {"tube", ASURF_TUBE, {{LINK_TUBE_SURF, ZLine}}, {}, {}, {}, 2, 0, true, 1, false, 2 * kSweptSurfaceBuildersPi * 2 * 10},
      {"tube along a closed path", ASURF_TUBE, {{LINK_TUBE_SURF, Ring}}, {}, {}, {}, 1, 0, true, 1, true,
       4 * kSweptSurfaceBuildersPi * kSweptSurfaceBuildersPi * 10},
      {"tube of radius 0", ASURF_TUBE, {{LINK_TUBE_SURF, ZLine}}, {}, {}, {}, 0, 0, false, 0, false, 0},
      {"tube without a path", ASURF_TUBE, {}, {}, {}, {}, 2, 0, false, 0, false, 0},
      {"linked tube without a path", ASURF_TUBE_SWEEP, {}, {}, {}, {}, 2, 0, false, 0, false, 0},
      {"tube along a linked path", ASURF_TUBE_SWEEP, {{LINK_TUBE_SURF, ZLine}}, {}, {}, {}, 2, 0, true, 1, false,
       2 * kSweptSurfaceBuildersPi * 2 * 10},
      {"linked tube of radius 0", ASURF_TUBE_SWEEP, {{LINK_TUBE_SURF, ZLine}}, {}, {}, {}, 0, 0, false, 0, false, 0},
      {"path sweep of one edge", ASURF_CHAIN_SWEEP, {{LINK_SWEEP_SURF, XLine}, {LINK_SWEEP_SURF, ZLine}}, {}, {}, {}, 0, 0,
       true, 1, false, 40},
      {"path sweep round a corner", ASURF_CHAIN_SWEEP, {{LINK_SWEEP_SURF, UnitCircle}, {LINK_SWEEP_SURF, Bent}}, {}, {}, {},
       0, 0, true, 2, false, 2 * kSweptSurfaceBuildersPi * 20},
      {"rigid path sweep", ASURF_CHAIN_SWEEP, {{LINK_SWEEP_SURF, XLine}, {LINK_SWEEP_SURF, ZLine}}, {}, {}, {}, 0, 2, true, 1,
       false, 40},
      {"path sweep up to a body", ASURF_CHAIN_SWEEP,
       {{LINK_SWEEP_SURF, XLine}, {LINK_SWEEP_SURF, ZLine}, {LINK_SWEEP_SURF, Slab}}, {}, {}, {}, 0, 0, true, 1, false,
       16, 2},
      {"path sweep up to a body that is missing", ASURF_CHAIN_SWEEP, {{LINK_SWEEP_SURF, XLine}, {LINK_SWEEP_SURF, ZLine}}, {},
       {}, {}, 0, 0, false, 0, false, 0, 2},
      {"path sweep without a path", ASURF_CHAIN_SWEEP, {{LINK_SWEEP_SURF, XLine}}, {}, {}, {}, 0, 0, false, 0, false, 0},
      {"extrusion of joined curves", ASURF_SWEPT1, {{LINK_SWEEP_SURF, XLine}, {LINK_SWEEP_SURF, XLineOn}}, {}, {},
       {0, 0, 2}, 5, 0, true, 2, false, 35},
      {"extrusion of curves apart", ASURF_SWEPT1, {{LINK_SWEEP_SURF, XLine}, {LINK_SWEEP_SURF, ApartLine}}, {}, {},
       {0, 0, 1}, 5, 0, true, 2, false, 35},
      {"extrusion of a polygon", ASURF_SWEPT1, {{LINK_SWEEP_SURF, SweptSurfaceBuildersSquare}}, {}, {}, {0, 0, 1}, 3, 0, true, 4, false,
       24},
      {"extrusion of length 0", ASURF_SWEPT1, {{LINK_SWEEP_SURF, XLine}}, {}, {}, {0, 0, 1}, 0, 0, false, 0, false, 0},
      {"revolution from plain inputs", ASURF_REVOLUTION, {{LINK_PROFILE, SideLine}}, {0, 0, 0}, {0, 0, 1}, {}, 360, 0,
       true, 1, false, 2 * kSweptSurfaceBuildersPi * 5 * 10},
      {"path sweep from plain inputs", ASURF_CHAIN_SWEEP, {{LINK_PROFILE, XLine}, {LINK_PROFILE, ZLine}}, {}, {}, {}, 0, 0,
       true, 1, false, 40},
      {"extrusion from plain inputs", ASURF_SWEPT1, {{LINK_PROFILE, XLine}}, {}, {}, {0, 0, 1}, 5, 0, true, 1, false,
       20},
      {"extrusion of nothing", ASURF_SWEPT1, {}, {}, {}, {0, 0, 1}, 5, 0, false, 0, false, 0},
  };
  for (const SweptSurfaceBuildersCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the previous row's links and body; otherwise its inputs would be taken for this row's.
    Reset();
    for (const auto& [kind, make] : c.inputs) Input(kind, make());
    Axis(c.axis0, c.axis1);
    surface_.XAxis = c.direction;
    // The slots are written for every row, zeros included, because Reset leaves them as the last
    // row set them.
    surface_.RealParams[0] = c.real0;
    surface_.Options[0] = c.short0;
    surface_.Options[1] = c.short1;
    EXPECT_EQ(Rebuild(c.type), c.built);
    if (c.built) {
      ASSERT_NE(surface_.Body, nullptr);
      std::vector<kern::Ref> faces = kern::Faces(*surface_.Body);
      EXPECT_EQ(faces.size(), c.faces);
      EXPECT_EQ(kern::IsClosed(*surface_.Body), c.closed);
      EXPECT_NEAR(Area(), c.area, c.area * 0.02);
      // Two sides mark a sheet face with open space on both sides, unlike the face of a solid.
      // This holds for the closed torus as well.
      for (const kern::Ref& face : faces) EXPECT_EQ(kern::Sides(face), 2);
    } else {
      // The address shows the body was not replaced, and the area of 6, the unit block's six
      // faces, shows it was not altered in place.
      EXPECT_EQ(surface_.Body, oldBody_);
      EXPECT_NEAR(Area(), 6, 1e-6);
    }
  }
}

// Calls the check directly first, then through a rebuild, where the refusal must also stop the
// builder.
TEST_F(SweptSurfaceTest, AxisCrossingTheProfileIsRefusedWithItsMessage) {
  struct AxisCase {
    const char* what;
    Owned (*profile)();
    Pt3D a, b;
    bool clear;
  };
  // The axis counts as an endless line: the one from z = 0.5 to 1 stops short of the profile at z
  // = 0 and is still refused. Meeting the profile at an end is allowed, even at both ends, as with
  // the x axis through (3, 0, 0) and (-3, 0, 0) of the half circle.
  const AxisCase axes[] = {
      {"through the middle", XLine, {2, 0, -1}, {2, 0, 1}, false},
      {"short of the profile, crossing once extended", XLine, {2, 0, 0.5}, {2, 0, 1}, false},
      {"defined far from the profile", XLine, {2, 0, 10}, {2, 0, 11}, false},
      {"at the end", XLine, {0, 0, -1}, {0, 0, 1}, true},
      {"along the profile's side", XLine, {0, 0, 0}, {0, 1, 0}, true},
      {"apart", XLine, {9, 0, -1}, {9, 0, 1}, true},
      {"through a spline's middle", SweptSurfaceBuildersWave, {2, 0, -1}, {2, 0, 1}, false},
      {"at a spline's end", SweptSurfaceBuildersWave, {4, 0, -1}, {4, 0, 1}, true},
      {"through an arc's middle", SweptSurfaceBuildersHalfCircle, {0, 0, 0}, {0, 1, 0}, false},
      {"at an arc's ends", SweptSurfaceBuildersHalfCircle, {-9, 0, 0}, {9, 0, 0}, true},
  };
  for (const AxisCase& axis : axes) {
    SCOPED_TRACE(axis.what);
    const Owned profile = axis.profile();
    boxes_.clear();
    EXPECT_EQ(AxisClearOfProfile(profile.get(), axis.a, axis.b), axis.clear ? 1 : 0);
    // A refusal shows exactly one message and an accepted axis none.
    EXPECT_EQ(boxes_.size(), axis.clear ? 0u : 1u);
  }

  // Loaded before the rebuild, because the expected message is compared word for word; the loop
  // above only counts boxes.
  const StagedStrings strings;
  ASSERT_TRUE(strings.Loaded());
  // Runs from x = -5 to 5 at height 5, so the z axis cuts it at its middle.
  Input(LINK_SOR_SURF, Line({-5, 0, 5}, {5, 0, 5}));
  Axis({0, 0, 0}, {0, 0, 1});
  surface_.RealParams[0] = 360;
  boxes_.clear();
  EXPECT_FALSE(Rebuild(ASURF_REVOLUTION));
  EXPECT_EQ(boxes_, std::vector<std::string>{"The axis crosses the profile. Choose an axis that meets the profile at most "
                                             "at its ends.|Revolve"});
  EXPECT_EQ(surface_.Body, oldBody_);
}

// With an origin marker the marked point, else the profile's centre, is
// placed at the path's start.
TEST_F(SweptSurfaceTest, ProfileDrawnAwayFromThePathIsPlacedAtItsStart) {
  // Goes into Options[0]. Mode 0 moves the profile to the path's start; modes 1 and 2 leave it
  // where it was drawn, and in mode 1 a marker does not change that.
  struct Placement {
    std::int16_t mode;
    double centreX;
    bool marked = false;
  };
  for (const Placement& placement :
       {Placement{0, 0}, Placement{1, 20}, Placement{2, 20}, Placement{0, -1, true}, Placement{1, 20, true}}) {
    SCOPED_TRACE(placement.mode);
    SCOPED_TRACE(placement.marked);
    Reset();
    Input(LINK_SWEEP_SURF, Circle({20, 0, 0}, 1));
    Input(LINK_SWEEP_SURF, ZLine());
    // The marker sits on the circle's rim at x = 21. Moving it to the path's start at x = 0 shifts
    // the centre from 20 to -1, which tells this placement from one by the centre.
    if (placement.marked) Input(LINK_ORIGIN_MARKER, PointEntity({21, 0, 0}));
    surface_.Options[0] = placement.mode;
    ASSERT_TRUE(Rebuild(ASURF_CHAIN_SWEEP));
    kern::Box box;
    ASSERT_TRUE(kern::BodyBox(*surface_.Body, false, box).ok());
    EXPECT_NEAR((box.low.x + box.high.x) / 2, placement.centreX, 1e-3);
    // Circumference 2 pi times path length 10, wherever the tube ends up.
    EXPECT_NEAR(Area(), 2 * kSweptSurfaceBuildersPi * 10, 0.2);
  }
}

// The limit points follow the path at their stored parameters: a
// lengthened path moves them, points the path cannot give stay.
TEST_F(SweptSurfaceTest, SweepLimitsFollowThePathAtTheirParameters) {
  struct Limits {
    const char* what;
    Owned (*path)();
    double from, to;
    int points;
    bool built;
    double area;
  };
  const Limits cases[] = {
      {"limits at their parameters", ZLine, 0.1, 0.9, 2, true, 32},
      {"a lengthened path", [] { return Line({0, 0, 0}, {0, 0, 20}); }, 0.25, 0.75, 2, true, 40},
      {"no limit points", ZLine, 0.2, 0.6, 0, false, 0},
  };
  for (const Limits& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Input(LINK_SWEEP_SURF, XLine());
    Input(LINK_SWEEP_SURF, c.path());
    // Deliberately not where the parameters point. Used as they are, they would give a strip 4
    // long and an area of 16; parameters 0.1 and 0.9 on a path of 10 give 8 * 4 = 32.
    const Pt3D stale[2] = {{0, 0, 2}, {0, 0, 6}};
    // Called even with a count of 0, since Reset does not clear the points of the previous case.
    surface_.AssignPoints(stale, c.points);
    surface_.RealParams[4] = c.from;
    surface_.RealParams[5] = c.to;
    // Selects the sweep between two limit points, which needs both points to be present.
    surface_.Options[1] = 3;
    EXPECT_EQ(Rebuild(ASURF_CHAIN_SWEEP), c.built);
    if (c.built) {
      EXPECT_NEAR(Area(), c.area, c.area * 0.01);
    } else {
      EXPECT_EQ(surface_.Body, oldBody_);
    }
  }
}

// No fixed room for the edges: a chain of 250 curves, joined or apart,
// is extruded whole.
TEST_F(SweptSurfaceTest, ExtrusionTakesEveryCurveOfALongList) {
  constexpr int kCurves = 250;
  // With gap 0 a line starts where the last one ended; with 0.5 the starts are 0, 1.5, 3 and so
  // on, and no two lines touch.
  for (const double gap : {0.0, 0.5}) {
    SCOPED_TRACE(gap);
    Reset();
    for (int i = 0; i < kCurves; ++i) {
      const double x = i * (1 + gap);
      Input(LINK_SWEEP_SURF, Line({x, 0, 0}, {x + 1, 0, 0}));
    }
    surface_.XAxis = {0, 0, 1};
    surface_.RealParams[0] = 2;
    ASSERT_TRUE(Rebuild(ASURF_SWEPT1));
    // One face a curve even when the lines are joined and collinear, so they are not merged into
    // one long face. The area is 250 * 1 * 2 = 500 for both gaps.
    EXPECT_EQ(kern::Faces(*surface_.Body).size(), static_cast<std::size_t>(kCurves));
    EXPECT_NEAR(Area(), kCurves * 2.0, 1e-3);
  }
}

// A group is not a single curve to intersect with, so the check must let it through with 1 and
// without a message.
TEST_F(SweptSurfaceTest, GroupProfileIsNeverRefused) {
  auto group = std::make_unique<EntData>();
  group->Header.Kind = EntKind::kGroup;
  EXPECT_EQ(AxisClearOfProfile(group.get(), {0, 0, -1}, {0, 0, 1}), 1);
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
