// Sections of a profile swept along two rails: the profile check and its
// rail reversals, copies of the profile spanning the rail points, circle,
// ellipse and point sections, and the family sampled for a surface.
#include "cad_entities/curves/TwoRailSections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/MessageBoxDlg.h"
#include "base/tests/staged_strings.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/curves/SectionBuilders.h"
#include "cad_entities/curves/SectionSampling.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"
#include "kernel/Measure.h"

namespace {

using namespace curvetest;

// Both ends of the section on the two rail points, in either order.
void ExpectSpans(EntData* section, const Pt3D& a, const Pt3D& b) {
  // The assertion leaves only this helper; the calling test goes on.
  ASSERT_NE(section, nullptr);
  const Pt3D s0 = PointOn(section, 0), s1 = PointOn(section, 1);
  const double direct = Pt3DDistance(s0, a) + Pt3DDistance(s1, b);
  const double crossed = Pt3DDistance(s0, b) + Pt3DDistance(s1, a);
  // The smaller sum covers both orders. Adding the two distances means both ends must fit at once,
  // so a section with both ends on the same rail point fails.
  EXPECT_LT(std::min(direct, crossed), 1e-4);
}

// A semicircle from (0, 0, 0) to (4, 0, 0) in the plane y = 0.
Owned TwoRailSectionsHalfCircle() { return Arc({2, 0, 0}, 2, 0, 180, {0, 1, 0}, {1, 0, 0}); }

class TwoRailTest : public KernelContextTest {
 protected:
  void SetUp() override {
    KernelContextTest::SetUp();
    // Needs the kernel context from the base SetUp, so it comes second.
    InstallCurveKernelServices();
  }
  // Holds plain pointers, so the rails and the profile must outlive the context. Their order is
  // fixed: rail 1, rail 2, profile. A flag of 1 means the rail is followed from its end, as
  // CheckTwoRailProfile reports it.
  SectionContext Context(EntData* rail1, EntData* rail2, EntData* profile, double flag1 = 0, double flag2 = 0) {
    SectionContext c;
    c.inputs = {rail1, rail2, profile};
    c.value1 = flag1;
    c.value2 = flag2;
    c.tolerance = kDefaultSectionTolerance;
    return c;
  }
};

TEST_F(TwoRailTest, ProfileSectionsSpanTheRailPoints) {
  struct Case {
    const char* what;
    Pt3D rail2End;
    SectionGenerator generator;
  };
  // On straight rails equal parameters and equal lengths meet at the same points, so both
  // generators must give the same spans.
  const Case cases[] = {
      {"parallel, by parameter", {4, 10, 0}, TwoRailSection},
      {"widening, by parameter", {8, 10, 0}, TwoRailSection},
      {"parallel, by length", {4, 10, 0}, TwoRailArcLengthSection},
      {"widening, by length", {8, 10, 0}, TwoRailArcLengthSection},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Owned rail1 = Line({0, 0, 0}, {0, 10, 0});
    Owned rail2 = Line({4, 0, 0}, c.rail2End);
    Owned profile = TwoRailSectionsHalfCircle();
    SectionContext context = Context(rail1.get(), rail2.get(), profile.get());
    for (double v : {0.0, 0.3, 1.0}) {
      SCOPED_TRACE(v);
      // The generator hands over a new entity, which the owner frees at the end of the pass.
      Owned section(c.generator(v, &context));
      // For the widening rails at v = 0.3 this is (5.2, 3, 0): the chord is 5.2 and the
      // semicircle's radius grows from 2 to 2.6.
      const Pt3D b = Pt3D{4, 0, 0} + v * (c.rail2End - Pt3D{4, 0, 0});
      ExpectSpans(section.get(), {0, 10 * v, 0}, b);
      // The bulge keeps its side and grows with the chord.
      const double chord = Pt3DDistance({0, 10 * v, 0}, b);
      EXPECT_NEAR(Pt3DDistance(PointOn(section.get(), 0.5), Pt3D{0, 10 * v, 0} + 0.5 * (b - Pt3D{0, 10 * v, 0})),
                  chord / 2, 1e-3);
    }
  }
}

TEST_F(TwoRailTest, FullCircleAndEllipseProfilesGiveSectionsAcrossTheChord) {
  Owned rail1 = Line({0, 0, 0}, {0, 10, 0});
  // The rails are 5 apart while both profiles are 4 wide, so a section that merely copied the
  // profile would have radius 2 instead of 2.5.
  Owned rail2 = Line({5, 0, 0}, {5, 10, 0});
  Owned circle = Owned(CircleClass::ConstructCenterRadius({2, 0, 0}, 2, {0, 1, 0}));
  Owned ellipse = std::make_unique<EllipseClass>(Pt3D{2, 0, 0}, Pt3D{2, 0, 0}, Pt3D{0, 1, 0}, 0.5, 0, 360, 2);
  const Pt3D a{0, 5, 0}, b{5, 5, 0};
  const double chordRadius = Pt3DDistance(a, b) / 2;
  const Pt3D centre = 0.5 * (a + b);
  {
    SectionContext context = Context(rail1.get(), rail2.get(), circle.get());
    for (SectionGenerator generator : {TwoRailSection, TwoRailArcLengthSection}) {
      Owned section(generator(0.5, &context));
      // The cast demands a true circle, not a spline that looks like one.
      auto* round = dynamic_cast<CircleClass*>(section.get());
      ASSERT_NE(round, nullptr);
      EXPECT_EQ(round->Header.SubType, CircleSubType::kDiameter);
      EXPECT_NEAR(round->GetRadius(), chordRadius, 1e-9);
      Pt3D c, n;
      EXPECT_LT(Pt3DDistance(*round->GetCenter(&c), centre), 1e-9);
      round->GetNormal(&n);
      // The absolute value accepts a normal of either sense; only the plane of the circle is
      // fixed.
      EXPECT_NEAR(std::fabs(Pt3DDot(n, {0, 1, 0})), 1, 1e-9);
      // The circle has to start on rail 1's point.
      EXPECT_LT(Pt3DDistance(PointOn(round, 0), a), 1e-9);
    }
  }
  {
    SectionContext context = Context(rail1.get(), rail2.get(), ellipse.get());
    Owned section(TwoRailSection(0.5, &context));
    auto* oval = dynamic_cast<EllipseClass*>(section.get());
    ASSERT_NE(oval, nullptr);
    EXPECT_NEAR(oval->GetMajorRadius(), chordRadius, 1e-9);
    // The profile's axis ratio of 0.5 is kept: radii of 2 and 1 become 2.5 and 1.25.
    EXPECT_NEAR(oval->GetMinorRadius(), chordRadius / 2, 1e-9);
    // Being nearer the centre at a quarter turn than at the start shows that the major axis, not
    // the minor one, lies along the chord.
    EXPECT_LT(Pt3DDistance(PointOn(oval, 0.25), centre), chordRadius);
    EXPECT_NEAR(Pt3DDistance(PointOn(oval, 0), centre), chordRadius, 1e-6);
  }
}

// At v = 1 both rails are at (0, 10, 0), so the chord has no length and no circle can be scaled to
// it. The generators must return a point entity there instead of a circle of radius 0.
TEST_F(TwoRailTest, RailsThatMeetGiveAPoint) {
  Owned rail1 = Line({0, 0, 0}, {0, 10, 0});
  Owned rail2 = Line({4, 0, 0}, {0, 10, 0});
  Owned circle = Owned(CircleClass::ConstructCenterRadius({2, 0, 0}, 2, {0, 1, 0}));
  SectionContext context = Context(rail1.get(), rail2.get(), circle.get());
  for (SectionGenerator generator : {TwoRailSection, TwoRailArcLengthSection}) {
    Owned section(generator(1, &context));
    auto* point = dynamic_cast<PointClass*>(section.get());
    ASSERT_NE(point, nullptr);
    EXPECT_LT(Pt3DDistance(point->Position(), {0, 10, 0}), 1e-9);
  }
}

TEST_F(TwoRailTest, TheProfileCheckFindsReversedRails) {
  struct Case {
    const char* what;
    Pt3D r1a, r1b, r2a, r2b;
    bool ok;
    double flag1, flag2;
  };
  // The profile runs from (4, 0, 0) to (0, 0, 0): it starts on rail 2 in
  // all but the last case.
  const Case cases[] = {
      {"both forward", {0, 0, 0}, {0, 10, 0}, {4, 0, 0}, {4, 10, 0}, true, 0, 0},
      {"rail 1 backwards", {0, 10, 0}, {0, 0, 0}, {4, 0, 0}, {4, 10, 0}, true, 1, 0},
      {"rail 2 backwards", {0, 0, 0}, {0, 10, 0}, {4, 10, 0}, {4, 0, 0}, true, 0, 1},
      {"both backwards", {0, 10, 0}, {0, 0, 0}, {4, 10, 0}, {4, 0, 0}, true, 1, 1},
      {"starting on rail 1, rail 2 backwards", {4, 0, 0}, {4, 10, 0}, {0, 10, 0}, {0, 0, 0}, true, 0, 1},
      {"off rail 2", {0, 0, 0}, {0, 10, 0}, {5, 0, 0}, {5, 10, 0}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Owned rail1 = Line(c.r1a, c.r1b), rail2 = Line(c.r2a, c.r2b), profile = TwoRailSectionsHalfCircle();
    const RailReversal r = CheckTwoRailProfile(rail1.get(), rail2.get(), profile.get());
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.rail1, c.flag1);
    EXPECT_EQ(r.rail2, c.flag2);
  }
}

TEST_F(TwoRailTest, AReversedRailIsFollowedBackByLength) {
  Owned rail1 = Line({0, 10, 0}, {0, 0, 0});
  Owned rail2 = Line({4, 0, 0}, {4, 10, 0});
  Owned profile = TwoRailSectionsHalfCircle();
  const RailReversal r = CheckTwoRailProfile(rail1.get(), rail2.get(), profile.get());
  SectionContext context = Context(rail1.get(), rail2.get(), profile.get(), r.rail1, r.rail2);
  // A quarter of rail 1's length counted from its end gives y = 2.5. Without the reversal it would
  // be 7.5, and the section would slant across the rails.
  Owned section(TwoRailArcLengthSection(0.25, &context));
  ExpectSpans(section.get(), {0, 2.5, 0}, {4, 2.5, 0});
}

// Adds a surface with linked rails and profile, so that sections are built from its links and
// options instead of a hand-filled context.
class TwoRailSurfaceTest : public TwoRailTest {
 protected:
  void SetUp() override {
    TwoRailTest::SetUp();
    SetSilentMessages(false);
    // Captures the fixture, which is why TearDown removes it again.
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int) {
      boxes_.push_back(std::string(text ? text : "") + "|" + (title ? title : ""));
      return 1;
    });
    surface_.Header.SubType = ASURF_SWEPT3;
  }
  void TearDown() override {
    // Sections go first, then the links while the inputs still exist, and the base last, because
    // freeing entities may need the kernel context.
    FreeSectionSet(&set_);
    for (Owned& input : inputs_) LINK_Unlink(input.get(), &surface_);
    SetMessageBoxDlgAnswerer({});
    TwoRailTest::TearDown();
  }
  // The order of linking gives the inputs their roles: rail 1, rail 2, profile. The loop runs over
  // pointers because owners cannot be copied into an initializer list.
  void Inputs(Owned rail1, Owned rail2, Owned profile) {
    for (Owned* input : {&rail1, &rail2, &profile}) {
      LINK_AddLink(input->get(), &surface_, LINK_SWEEP_SURF, 0, LinkFlag::kDependency);
      inputs_.push_back(std::move(*input));
    }
  }
  ASurfClass surface_;
  std::vector<Owned> inputs_;
  // Holds plain section pointers that it owns; FreeSectionSet has to release them before the set
  // is filled again.
  SectionSet set_;
  std::vector<std::string> boxes_;
};

TEST_F(TwoRailSurfaceTest, StraightRailsNeedOnlyTheSeedsAndTheSectionsAreOwned) {
  Inputs(Line({0, 0, 0}, {0, 10, 0}), Line({4, 0, 0}, {4, 10, 0}), TwoRailSectionsHalfCircle());
  for (std::int16_t byLength : {0, 1}) {
    surface_.Options[0] = byLength;
    ASSERT_TRUE(BuildSectionSet(&surface_, &set_));
    // Both rails are straight, so the three sections the sampling starts with are enough and none
    // is added between them.
    ASSERT_EQ(set_.count, 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(set_.sections[i]->Header.Member, 1);
      // A section's place follows from its own parameter: at params[i] = 0.5 it spans (0, 5, 0) to
      // (4, 5, 0).
      ExpectSpans(set_.sections[i], {0, 10 * set_.params[i], 0}, {4, 10 * set_.params[i], 0});
    }
    // The build's working data must not stay behind in the finished set.
    EXPECT_EQ(set_.startRail, nullptr);
    EXPECT_EQ(set_.context, nullptr);
    // Makes the set ready for the second pass. TearDown frees it once more, so freeing an already
    // freed set has to be harmless.
    FreeSectionSet(&set_);
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(TwoRailSurfaceTest, AProfileOffTheRailsIsShownAndBuildsNothing) {
  const StagedStrings strings;
  // Rail 2 lies at x = 5 but the profile reaches only to x = 4, so the check fails before a
  // section is made.
  Inputs(Line({0, 0, 0}, {0, 10, 0}), Line({5, 0, 0}, {5, 10, 0}), TwoRailSectionsHalfCircle());
  EXPECT_FALSE(BuildSectionSet(&surface_, &set_));
  EXPECT_EQ(set_.count, 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("rails"), std::string::npos);
}

TEST_F(TwoRailSurfaceTest, TheRebuildSkinsTheSectionsOnlyForTheSweepsBuiltFromThem) {
  Inputs(Line({0, 0, 0}, {0, 10, 0}), Line({4, 0, 0}, {4, 10, 0}), TwoRailSectionsHalfCircle());
  const SurfaceBuilder rebuild = SurfaceBuilderFor(ASURF_SWEPT3);
  ASSERT_NE(rebuild, nullptr);
  const struct {
    std::int16_t way;
    bool built;
  } cases[] = {{0, true}, {2, true}, {1, true}, {3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    surface_.Options[0] = c.way;
    // Removes the body of the last pass, so the one found afterwards must come from this rebuild.
    ReplaceAcisEntity(&surface_, nullptr, 1);
    EXPECT_EQ(rebuild(&surface_), c.built);
    double area = 0;
    if (c.built) {
      ASSERT_NE(surface_.Body, nullptr);
      ASSERT_TRUE(kern::Area(*surface_.Body, 1e-6, area).ok());
      // Half a cylinder of radius 2 and length 10, about 62.8, whichever way is chosen.
      EXPECT_NEAR(area, 3.14159265358979 * 2 * 10, 0.05);
    } else {
      EXPECT_EQ(surface_.Body, nullptr);
    }
  }
}

// The net sweep (Options[0] 1) by its profile: a straight one is the skin
// of the rails, an open one the net of ten steps, a closed one the skin
// along the rails; a failure keeps the old body.
TEST_F(TwoRailSurfaceTest, TheNetSweepBuildsByItsProfile) {
  struct Case {
    const char* what;
    Owned (*profile)();
    Pt3D rail2End;
    bool built;
    double area;
    std::size_t boxes;
  };
  // A straight profile on widening rails gives a trapezoid: (4 + 8) / 2 * 10 = 60. The closed
  // profile gives a whole cylinder, 4 pi * 10. The last profile has radius 1 and runs between x =
  // 1 and x = 3, so it reaches neither rail and causes one message.
  const Case cases[] = {
      {"straight profile", [] { return Line({0, 0, 0}, {4, 0, 0}); }, {4, 10, 0}, true, 40, 0},
      {"straight profile, widening rails", [] { return Line({0, 0, 0}, {4, 0, 0}); }, {8, 10, 0}, true, 60, 0},
      {"open profile", [] { return TwoRailSectionsHalfCircle(); }, {4, 10, 0}, true, 3.14159265358979 * 2 * 10, 0},
      {"closed profile", [] { return Arc({2, 0, 0}, 2, 0, 360, {0, 1, 0}, {1, 0, 0}); }, {4, 10, 0}, true,
       3.14159265358979 * 4 * 10, 0},
      {"profile off the rails", [] { return Arc({2, 0, 0}, 1, 0, 180, {0, 1, 0}, {1, 0, 0}); }, {4, 10, 0}, false, 0,
       1},
  };
  const SurfaceBuilder rebuild = SurfaceBuilderFor(ASURF_SWEPT3);
  ASSERT_NE(rebuild, nullptr);
  surface_.Options[0] = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous inputs are unlinked before the clear destroys them; left linked, they would
    // come ahead of the new rails and profile.
    for (Owned& input : inputs_) LINK_Unlink(input.get(), &surface_);
    inputs_.clear();
    boxes_.clear();
    Inputs(Line({0, 0, 0}, {0, 10, 0}), Line({4, 0, 0}, c.rail2End), c.profile());
    // Gives the surface a known body, so that a failed rebuild can be told by its address.
    const kern::Body* old = BindOldBody(&surface_);
    EXPECT_EQ(rebuild(&surface_), c.built);
    // Holds for both outcomes: a success binds a new body, a failure keeps the old one.
    ASSERT_NE(surface_.Body, nullptr);
    double area = 0;
    ASSERT_TRUE(kern::Area(*surface_.Body, 1e-6, area).ok());
    if (c.built) {
      EXPECT_NEAR(area, c.area, c.area * 0.01);
    } else {
      EXPECT_EQ(surface_.Body, old);
    }
    EXPECT_EQ(boxes_.size(), c.boxes);
  }
}

TEST_F(TwoRailSurfaceTest, TheNetSweepNeedsBothRailsAndTheProfile) {
  // The entity is stored in inputs_ before it is linked, so TearDown will unlink it. Growth of the
  // vector moves only the owners, and the linked address stays valid.
  LINK_AddLink(inputs_.emplace_back(Line({0, 0, 0}, {0, 10, 0})).get(), &surface_, LINK_SWEEP_SURF, 0,
               LinkFlag::kDependency);
  LINK_AddLink(inputs_.emplace_back(Line({4, 0, 0}, {4, 10, 0})).get(), &surface_, LINK_SWEEP_SURF, 0,
               LinkFlag::kDependency);
  surface_.Options[0] = 1;
  // With two links the profile is absent, so the builder must return false. No body was bound
  // beforehand, hence the null afterwards.
  EXPECT_FALSE(SurfaceBuilderFor(ASURF_SWEPT3)(&surface_));
  EXPECT_EQ(surface_.Body, nullptr);
}

}  // namespace
