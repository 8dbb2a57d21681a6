// Sections turned about an axis curve and carried along a path, and the
// surfaces skinned through them.
#include "cad_entities/curves/RevolutionSweepSections.h"

#include <gtest/gtest.h>

#include <numbers>

#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/SectionBuilders.h"
#include "cad_entities/curves/SectionSampling.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"
#include "kernel/Measure.h"

namespace {

using namespace curvetest;

// Makes single sections with RevolutionSection and SweepSection at a chosen parameter and checks
// where their points lie, then rebuilds whole surfaces from linked inputs and checks their areas.
// The profile comes first and the axis or path second, both in the context's inputs and in the
// order of the links. The context holds plain pointers to curves local to each test, so its inputs
// are set again before each section is made. Its tolerance is set in SetUp, because it decides
// when a profile point counts as lying on the axis.
class RevolutionSweepTest : public KernelContextTest {
 protected:
  void SetUp() override {
    KernelContextTest::SetUp();
    InstallCurveKernelServices();
    context_.tolerance = kDefaultSectionTolerance;
  }
  SectionContext context_;
};

TEST_F(RevolutionSweepTest, ArcsTurnTheProfilePointsAboutTheAxis) {
  Owned axis = Line({0, 0, 0}, {0, 0, 10});
  struct Case {
    const char* what;
    Pt3D from, to;
    // The parameter picks the point on the profile, and the angle is in degrees with its sign
    // giving the direction.
    double v, angle;
    bool made;
    Pt3D start, end;
  };
  // At 0.5 the profile from z = 0 to 5 gives (1, 0, 2.5), which a quarter turn about the z axis
  // takes to (0, 1, 2.5) and the opposite turn to (0, -1, 2.5). A point on the axis, or only 0.004
  // away from it, has no usable radius and gives no section.
  const Case cases[] = {
      {"a quarter turn", {1, 0, 0}, {1, 0, 5}, 0.5, 90, true, {1, 0, 2.5}, {0, 1, 2.5}},
      {"the other way", {1, 0, 0}, {1, 0, 5}, 0.5, -90, true, {1, 0, 2.5}, {0, -1, 2.5}},
      {"half a turn", {2, 0, 0}, {2, 0, 5}, 0, 180, true, {2, 0, 0}, {-2, 0, 0}},
      {"a point on the axis", {0, 0, 1}, {2, 0, 5}, 0, 90, false, {}, {}},
      {"a point within the tolerance", {0.004, 0, 1}, {2, 0, 5}, 0, 90, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Owned profile = Line(c.from, c.to);
    context_.inputs = {profile.get(), axis.get()};
    context_.value1 = c.angle;
    Owned section(RevolutionSection(c.v, &context_));
    // Asserted, because the lines below evaluate the section whenever one is expected.
    ASSERT_EQ(section != nullptr, c.made);
    if (!c.made) continue;
    EXPECT_LT(Pt3DDistance(PointOn(section.get(), 0), c.start), 1e-9);
    EXPECT_LT(Pt3DDistance(PointOn(section.get(), 1), c.end), 1e-9);
  }
}

TEST_F(RevolutionSweepTest, ProfilesStandAcrossThePathWithTheirStartOnIt) {
  Owned path = Line({0, 0, 0}, {10, 0, 0});
  // Starts at (1, 0, 0), off the path, so the checks also show that the profile is moved to put
  // its start on the path.
  Owned profile = Arc({0, 0, 0}, 1, 0, 90);
  context_.inputs = {profile.get(), path.get()};
  Owned section(SweepSection(0.3, &context_));
  ASSERT_NE(section, nullptr);
  const Pt3D start = PointOn(section.get(), 0), mid = PointOn(section.get(), 0.5), end = PointOn(section.get(), 1);
  // Parameter 0.3 of a path 10 long is x = 3. The middle and end must share that x, which puts the
  // profile in the plane across the path, and the chord of the quarter circle keeps its length,
  // the square root of 2.
  EXPECT_LT(Pt3DDistance(start, {3, 0, 0}), 1e-9);
  for (const Pt3D& p : {mid, end}) EXPECT_NEAR(p.x, 3, 1e-9);
  EXPECT_NEAR(Pt3DDistance(end, start), std::sqrt(2.0), 1e-9);

  // A point is no profile that can be carried, so no section comes back.
  Owned point = PointEntity({0, 0, 0});
  context_.inputs = {point.get(), path.get()};
  EXPECT_EQ(SweepSection(0.3, &context_), nullptr);
}

TEST_F(RevolutionSweepTest, TheRebuildSkinsTheTurnedAndCarriedProfiles) {
  struct Case {
    const char* what;
    std::uint8_t type, kind;
    Owned (*first)();
    Owned (*second)();
    double angle, area;
  };
  // The quarter cylinder has radius 1 and height 5, an area of about 7.85; the plate is 2 wide and
  // 4 long.
  const Case cases[] = {
      {"a quarter cylinder", ASURF_RAIL_REVOLUTION, LINK_SOR_SURF, [] { return Line({1, 0, 0}, {1, 0, 5}); },
       [] { return Line({0, 0, 0}, {0, 0, 10}); }, 90, std::numbers::pi / 2 * 5},
      {"a plate along a line", ASURF_PATH_SWEEP, LINK_SWEEP_SURF, [] { return Line({0, 0, 0}, {0, 2, 0}); },
       [] { return Line({0, 0, 0}, {0, 0, 4}); }, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new surface for each case, so no body or link carries over from the one before.
    ASurfClass surface;
    surface.Header.SubType = c.type;
    surface.RealParams[0] = c.angle;
    Owned first = c.first(), second = c.second();
    LINK_AddLink(first.get(), &surface, c.kind, 0, LinkFlag::kDependency);
    LINK_AddLink(second.get(), &surface, c.kind, 0, LinkFlag::kDependency);
    const SurfaceBuilder rebuild = SurfaceBuilderFor(c.type);
    ASSERT_NE(rebuild, nullptr);
    EXPECT_TRUE(rebuild(&surface));
    double area = 0;
    ASSERT_NE(surface.Body, nullptr);
    ASSERT_TRUE(kern::Area(*surface.Body, 1e-6, area).ok());
    EXPECT_NEAR(area, c.area, 0.01);
    // The links are undone while the surface and both curves still exist, since all three end with
    // this pass of the loop.
    LINK_Unlink(first.get(), &surface);
    LINK_Unlink(second.get(), &surface);
  }
}

}  // namespace
