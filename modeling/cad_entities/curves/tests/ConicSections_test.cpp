// Conic, line and blend sections spanned across two rails in the plane
// standing across a spine, and the surfaces skinned through them.
#include "cad_entities/curves/ConicSections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "acis/AcisPicks.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/ConicClass.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/SectionBuilders.h"
#include "cad_entities/curves/SectionSampling.h"
#include "cad_entities/curves/SurfaceEdgeCurves.h"
#include "cad_entities/curves/SurfaceSkins.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"
#include "cad_entities/surfaces/SurfaceClosestPoint.h"
#include "kernel/Measure.h"
#include "math/XformBuilders.h"

namespace {

using namespace curvetest;

// The rails run along y at (3, y, 0) and (0, y, 3) over the spine, the y
// axis; the apex (0, y, 0) makes rho 0.707 nearly the quarter circle about
// (3, y, 3).
constexpr double kQuarterArea = std::numbers::pi / 2 * 3 * 10;
// Runs from y = 0 to y = 10, so a section taken at half the spine cuts it at y = 5.
Owned AlongY(double x, double z) { return Line({x, 0, z}, {x, 10, z}); }
// The height carries Rho in hundredths: 70.7 stands for 0.707, and 50 for 0.5, which is then held
// at 0.501.
Owned Law(double height) { return Line({0, 0, height}, {0, 10, height}); }

// A flat sheet spanned between two lines.
std::unique_ptr<ASurfClass> Sheet(const Pt3D& a0, const Pt3D& a1, const Pt3D& b0, const Pt3D& b1) {
  // The section list holds bare pointers, so both lines must outlive the skinning call; they are
  // gone once the helper returns. The skin is checked with EXPECT because a fatal assertion cannot
  // be used in a function that returns a value.
  auto sheet = std::make_unique<ASurfClass>();
  Owned first = Line(a0, a1), second = Line(b0, b1);
  zolList sections;
  sections.Add(first.get());
  sections.Add(second.get());
  EXPECT_EQ(SkinSurfaceWires(&sections, nullptr, sheet.get(), false), 1);
  return sheet;
}
// The plane z = 0 from x = 3 to 10 and the plane x = 0 from z = 3 to 10,
// both beyond the spine's ends.
std::unique_ptr<ASurfClass> Floor() { return Sheet({3, -1, 0}, {3, 11, 0}, {10, -1, 0}, {10, 11, 0}); }
std::unique_ptr<ASurfClass> Wall() { return Sheet({0, -1, 3}, {0, 11, 3}, {0, -1, 10}, {0, 11, 10}); }

// The id of the sheet's edge through the point.
std::int32_t EdgeThrough(ASurfClass* sheet, const Pt3D& p) {
  // The edge curves have to be filled in before they can be searched. An edge counts as found when
  // its closest point is within 1e-6 of p; 0 means none, which is why callers assert an id above
  // zero.
  FillSurfaceEdgeCurves(sheet);
  for (const auto& edge : sheet->EdgeCurves) {
    Pt3D foot, tangent;
    double t = 0;
    auto* curve = dynamic_cast<CurveClass*>(edge.get());
    if (curve && curve->ClosestPoint(0, p, &foot, &tangent, &t) && Pt3DDistance(foot, p) < 1e-6) return curve->edgeId;
  }
  return 0;
}

class ConicSectionTest : public KernelContextTest {
 protected:
  void SetUp() override {
    KernelContextTest::SetUp();
    InstallCurveKernelServices();
  }
};

TEST_F(ConicSectionTest, SectionsSpanTheRailCutsNearestTheSpine) {
  // The spine frame's axes at the y direction put the frame conic's rails.
  Pt3D x, y;
  Pt3DAxesFromDirection({0, 1, 0}, &x, &y);
  struct Case {
    const char* what;
    SectionGenerator generator;
    std::vector<Owned> inputs;
    Pt3D start, end;
    // The conic's slope-control point.
    Pt3D apex;
    // The conic's rho, or 0 for a straight line, or -1 for no section.
    double rho;
  };
  std::vector<Case> cases;
  // Each input is a callable and is called here, so every case owns fresh lines. The returned
  // reference lets a caller change the defaults, but it points into the vector and may dangle
  // after the next add, so changes have to be made before that.
  const auto add = [&cases](const char* what, SectionGenerator g, auto... inputs) -> Case& {
    // The defaults describe the plain case at the middle of the spine: y = 5, rails at x = 3 and z
    // = 3, and the apex on the spine.
    Case& c = cases.emplace_back(Case{what, g, {}, {3, 5, 0}, {0, 5, 3}, {0, 5, 0}, 0.707});
    (c.inputs.push_back(inputs()), ...);
    return c;
  };
  const auto start = [] { return AlongY(3, 0); };
  const auto end = [] { return AlongY(0, 3); };
  const auto apex = [] { return AlongY(0, 0); };
  const auto spine = [] { return AlongY(0, 0); };
  add("a rho conic", RhoConicSection, start, end, [] { return Law(70.7); }, apex, spine);
  add("rho from a law at height 50, held inside its bounds", RhoConicSection, start, end, [] { return Law(50); },
      apex, spine)
      .rho = 0.501;
  // The apex (1.5, 1.5) is the middle of the chord from (3, 0) to (0, 3) in x and z. There is no
  // corner to round, so the section comes out as a straight line and is not refused.
  add("an apex on the chord", RhoConicSection, start, end, [] { return Law(70.7); },
      [] { return AlongY(1.5, 1.5); }, spine)
      .rho = 0;
  // The plane y = 5 cuts this rail at x = 9 and at x = 3. The first cut along the rail is the
  // farther one, so the expected start (3, 5, 0) shows that distance from the spine decides and
  // not order.
  add("a rail cut twice, the cut nearer the spine", RhoConicSection,
      [] { return Polyline({{9, 0, 0}, {9, 10, 0}, {3, 10, 0}, {3, 0, 0}}); }, end, [] { return Law(70.7); }, apex,
      spine);
  add("rails that meet", RhoConicSection, start, start, [] { return Law(70.7); }, apex, spine).rho = -1;
  // The shoulder is about (0.879, 5, 0.879), at distance 3 from (3, 5, 3) and so on the quarter
  // circle. It lies 0.414 of the way from the chord's middle to the apex, and (1 + 0.414) / 2
  // gives the Rho of 0.707.
  add("a conic through a shoulder", ShoulderConicSection, start, end,
      [] { return AlongY(3 - 1.5 * std::sqrt(2.0), 3 - 1.5 * std::sqrt(2.0)); }, apex, spine)
      .rho = std::sqrt(0.5);
  add("a shoulder conic on rails that meet", ShoulderConicSection, end, end, start, apex, spine).rho = -1;
  add("a ruled line", RuledRailSection, start, end, apex, spine).rho = 0;
  add("a ruled line on rails that meet", RuledRailSection, end, end, apex, spine).rho = -1;
  // No apex is among the inputs: it is completed from the frame. With rails at 3y and 3x the apex
  // is 3x + 3y, the corner of the square opposite the spine.
  Case& frame = add("a frame conic", FrameConicSection, [y] { return Line(3 * y, 3 * y + Pt3D{0, 10, 0}); },
                    [x] { return Line(3 * x, 3 * x + Pt3D{0, 10, 0}); }, [] { return Law(70.7); }, spine);
  frame.start = 3 * y + Pt3D{0, 5, 0};
  frame.end = 3 * x + Pt3D{0, 5, 0};
  frame.apex = frame.start + 3 * x;
  add("a frame conic on rails that meet", FrameConicSection, end, end, [] { return Law(70.7); }, spine).rho = -1;
  // Rails just the tolerance apart: too close for a conic, not for a line.
  const auto near = [] { return AlongY(kDefaultSectionTolerance, 0); };
  Case& ruledNear = add("a ruled line on rails the tolerance apart", RuledRailSection, apex, near, apex, spine);
  ruledNear.start = {0, 5, 0};
  ruledNear.end = {kDefaultSectionTolerance, 5, 0};
  ruledNear.rho = 0;
  add("a rho conic on rails the tolerance apart", RhoConicSection, apex, near, [] { return Law(70.7); }, end, spine)
      .rho = -1;
  // At the same gap the generators differ: the rho conic gives no section, while the frame conic,
  // like the ruled section, falls back to a line.
  Case& frameNear = add("a frame conic on rails the tolerance apart", FrameConicSection, apex,
                        [x] { return Line(kDefaultSectionTolerance * x, kDefaultSectionTolerance * x + Pt3D{0, 10, 0}); },
                        [] { return Law(70.7); }, spine);
  frameNear.start = {0, 5, 0};
  frameNear.end = kDefaultSectionTolerance * x + Pt3D{0, 5, 0};
  frameNear.rho = 0;
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    SectionContext context;
    // The context only borrows the lines; the case keeps them alive while the generator runs.
    for (std::size_t i = 0; i < c.inputs.size(); ++i) context.inputs[i] = c.inputs[i].get();
    context.tolerance = kDefaultSectionTolerance;
    Owned section(c.generator(0.5, &context));
    if (c.rho < 0) {
      EXPECT_EQ(section, nullptr);
      continue;
    }
    // Checked without stopping, then skipped over, so one bad case does not hide the results of
    // the others.
    EXPECT_NE(section, nullptr);
    if (!section) continue;
    EXPECT_LT(Pt3DDistance(PointOn(section.get(), 0), c.start), 1e-6);
    EXPECT_LT(Pt3DDistance(PointOn(section.get(), 1), c.end), 1e-6);
    auto* conic = dynamic_cast<ConicClass*>(section.get());
    // A straight section must be a real line entity, not a very flat conic.
    if (c.rho == 0) {
      EXPECT_EQ(section->Header.Kind, EntKind::kLine);
      continue;
    }
    EXPECT_NE(conic, nullptr);
    if (!conic) continue;
    EXPECT_NEAR(conic->GetRho(), c.rho, 1e-6);
    Pt3D apex;
    EXPECT_LT(Pt3DDistance(*conic->GetSlopeControl(&apex), c.apex), 1e-6);
  }
}

TEST_F(ConicSectionTest, ClosestPointsAndNormalsComeOnlyFromKernelSurfaces) {
  std::unique_ptr<ASurfClass> floor = Floor();
  Pt3D closest, normal;
  ASSERT_TRUE(SurfaceClosestPointNormal(floor.get(), {5, 2, 4}, &closest, &normal));
  EXPECT_LT(Pt3DDistance(closest, {5, 2, 0}), 1e-9);
  // The sign of the normal is left open, since it depends on which way the sheet was skinned.
  EXPECT_NEAR(std::fabs(normal.z), 1, 1e-9);
  Owned line = AlongY(5, 0);
  EXPECT_FALSE(SurfaceClosestPointNormal(line.get(), {5, 2, 4}, &closest, &normal));
  // A surface entity that was never built has no kernel surface to measure against, so it is
  // refused just as a line is.
  ASurfClass empty;
  EXPECT_FALSE(SurfaceClosestPointNormal(&empty, {5, 2, 4}, &closest, &normal));
}

// Each test links its inputs to surface_, then Rebuilt runs the builder for a surface type and
// returns the area of the resulting body. The links outlast a rebuild, so they must be taken off
// before the next set goes on and before the inputs are destroyed.
class ConicSweepTest : public ConicSectionTest {
 protected:
  // Declared after a test's inputs: unlinks them before they go.
  struct UnlinkAtEnd {
    ConicSweepTest* test;
    ~UnlinkAtEnd() { test->Unlink(); }
  };
  // A test's local inputs are destroyed before the fixture's members, so without this surface_
  // would keep links to entities that are gone.
  void Unlink() {
    for (EntData* input : linked_) LINK_Unlink(input, &surface_);
    linked_.clear();
  }
  // The order of the list matters: the builder has only the link order to tell rails, law, apex
  // and spine apart, as they are all linked with the same kind.
  void Link(std::uint8_t kind, std::vector<EntData*> inputs) {
    for (EntData* input : inputs) {
      LINK_AddLink(input, &surface_, kind, 0, LinkFlag::kDependency);
      linked_.push_back(input);
    }
  }
  // A missing builder, a failed build or an absent body gives area 0, which then fails the
  // caller's comparison too. The subtype stays set afterwards, so BuildSectionSet can be called on
  // the same surface.
  double Rebuilt(std::uint8_t type) {
    surface_.Header.SubType = type;
    const SurfaceBuilder rebuild = SurfaceBuilderFor(type);
    EXPECT_NE(rebuild, nullptr);
    double area = 0;
    if (!rebuild || !rebuild(&surface_) || !surface_.Body) return 0;
    EXPECT_TRUE(kern::Area(*surface_.Body, 1e-6, area).ok());
    return area;
  }
  ASurfClass surface_;
  std::vector<EntData*> linked_;
};

TEST_F(ConicSweepTest, TheConicSweepsSkinTheirSections) {
  struct Case {
    const char* what;
    std::uint8_t type;
    double area;
  };
  // The arcs measure 3 * pi / 2 across and 10 along, about 47.12; the ruled sheet is the chord 3 *
  // sqrt(2) times 10, about 42.43. The two are far enough apart for a tolerance of 0.05 to tell an
  // arc from a flat sheet.
  const Case cases[] = {
      {"rho conics", ASURF_POLY_SWEEP5, kQuarterArea},
      {"shoulder conics", ASURF_POLY_SWEEP5A, kQuarterArea},
      {"ruled lines", ASURF_POLY_SWEEP4B, 3 * std::sqrt(2.0) * 10},
  };
  Owned start = AlongY(3, 0), end = AlongY(0, 3), law = Law(70.7), apex = AlongY(0, 0), spine = AlongY(0, 0);
  const double s = 3 - 1.5 * std::sqrt(2.0);
  Owned shoulder = AlongY(s, s);
  // Declared after the lines so that its destructor runs before theirs.
  const UnlinkAtEnd unlink{this};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one surface_, so the links of the case before must go first or they would be
    // taken as inputs again.
    Unlink();
    if (c.type == ASURF_POLY_SWEEP5) Link(LINK_POLY_SURF, {start.get(), end.get(), law.get(), apex.get(), spine.get()});
    if (c.type == ASURF_POLY_SWEEP5A)
      Link(LINK_POLY_SURF, {start.get(), end.get(), shoulder.get(), apex.get(), spine.get()});
    if (c.type == ASURF_POLY_SWEEP4B) Link(LINK_POLY_SURF, {start.get(), end.get(), apex.get(), spine.get()});
    EXPECT_NEAR(Rebuilt(c.type), c.area, 0.05);
  }
}

TEST_F(ConicSweepTest, TheFrameConicsTurnWithTheSpineFrame) {
  Pt3D x, y;
  Pt3DAxesFromDirection({0, 1, 0}, &x, &y);
  Owned start = Line(3 * y, 3 * y + Pt3D{0, 10, 0}), end = Line(3 * x, 3 * x + Pt3D{0, 10, 0});
  Owned law = Law(70.7), spine = AlongY(0, 0);
  const UnlinkAtEnd unlink{this};
  // The apex lies at 3x + 3y, so here the arc is centred on the spine and bulges away from it; its
  // radius is still 3, and the area is the same as for the other arcs.
  Link(LINK_POLY_SURF, {start.get(), end.get(), law.get(), spine.get()});
  EXPECT_NEAR(Rebuilt(ASURF_POLY_SWEEP4), kQuarterArea, 0.05);
}

TEST_F(ConicSweepTest, BlendsRunBetweenTwoSurfaces) {
  std::unique_ptr<ASurfClass> floor = Floor(), wall = Wall();
  Owned rail1 = AlongY(3, 0), rail2 = AlongY(0, 3), law = Law(70.7), spine = AlongY(0, 0);
  const UnlinkAtEnd unlink{this};
  // No apex is linked. The planes of the floor and the wall cross on the y axis, and the expected
  // area is that of an arc with its apex there, tangent to both sheets.
  Link(LINK_POLY_SURF, {rail1.get(), rail2.get(), floor.get(), wall.get(), law.get(), spine.get()});
  EXPECT_NEAR(Rebuilt(ASURF_POLY_SWEEP6), kQuarterArea, 0.05);
}

TEST_F(ConicSweepTest, EdgeBlendsFindTheirRailsAmongTheSurfacesEdges) {
  std::unique_ptr<ASurfClass> floor = Floor(), wall = Wall();
  Owned law = Law(70.7), spine = AlongY(0, 0);
  const UnlinkAtEnd unlink{this};
  Link(LINK_POLY_SURF, {floor.get(), wall.get(), law.get(), spine.get()});
  // The two rails are given as edge ids instead of linked curves: one slot for the floor's edge at
  // x = 3 and one for the wall's edge at z = 3.
  surface_.RealParams[2] = EdgeThrough(floor.get(), {3, 5, 0});
  surface_.RealParams[3] = EdgeThrough(wall.get(), {0, 5, 3});
  ASSERT_GT(surface_.RealParams[2], 0);
  ASSERT_GT(surface_.RealParams[3], 0);
  EXPECT_NEAR(Rebuilt(ASURF_POLY_SWEEP4P), kQuarterArea, 0.05);
  surface_.RealParams[3] = 9999;
  SectionSet set;
  // An unknown id is an outright failure, unlike the hold line at zero distance, where the call
  // succeeds with an empty set.
  EXPECT_FALSE(BuildSectionSet(&surface_, &set)) << "an edge id of none";
  EXPECT_EQ(set.count, 0);
}

TEST_F(ConicSweepTest, HoldLineSectionsLeaveTheFirstFaceAlongItsNormal) {
  std::unique_ptr<ASurfClass> floor = Floor(), wall = Wall();
  Owned holdLine = AlongY(3, 0);
  const UnlinkAtEnd unlink{this};
  Link(LINK_SURFACE_HOLDLINE, {holdLine.get(), floor.get(), wall.get()});
  Pt3D p, normal, foot;
  ASSERT_TRUE(SurfaceClosestPointNormal(floor.get(), {5, 5, 0}, &p, &normal));
  double u = 0, v = 0;
  int floorFace = -1, wallFace = -1;
  // Here the parameters name faces, not edges, so the index of each face is looked up from a point
  // well inside its sheet.
  ASSERT_TRUE(ClosestPointOnEntityFaces(floor.get(), {5, 5, 0}, &foot, &u, &v, &floorFace));
  ASSERT_TRUE(ClosestPointOnEntityFaces(wall.get(), {0, 5, 5}, &foot, &u, &v, &wallFace));
  // Off the floor towards the wall's side by the distance 3.
  surface_.RealParams[0] = normal.z > 0 ? 3 : -3;
  surface_.RealParams[2] = floorFace;
  surface_.RealParams[3] = wallFace;
  // Going up 3 from the hold line leads to (3, y, 3), and the wall point nearest to that is (0, y,
  // 3). A quarter circle of radius 3 from the hold line to there has the expected area, with
  // neither a law nor a spine linked.
  EXPECT_NEAR(Rebuilt(ASURF_HOLDLINE_SWEEP), kQuarterArea, 0.05);
  // With no distance the section's ends coincide and the apex lines do not
  // cross: no sections, no surface.
  surface_.RealParams[0] = 0;
  SectionSet set;
  EXPECT_TRUE(BuildSectionSet(&surface_, &set));
  EXPECT_EQ(set.count, 0);
  FreeSectionSet(&set);
}

}  // namespace
