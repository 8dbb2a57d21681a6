// Project Curve onto each kind of plane (replacing or keeping the source,
// edge curves, points, group members, sketch solids), Explode curve's
// counts per kind of pick, and the approximation of picked curves by
// splines, each pass one undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisKernel.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/curves/tools/CurveProjectTools.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "drafting/PolyClass.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

class CurveProjectToolTest : public ToolInputTest {
 protected:
  // Points the selection at the fixture's own set and clears the global keep flag, so by default
  // each test sees sources replaced by their projections.
  void SetUp() override {
    ToolInputTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    savedSelect_ = gSelect;
    gSelect = &set_;
    gProjectKeepOriginal = 0;
    ASSERT_NE(gEntList, nullptr);
    ASSERT_NE(static_cast<UndoManager*>(gUndo), nullptr);
  }
  // Empties the set before gSelect goes back to the earlier one, and clears the keep flag again,
  // because a test may have left it on.
  void TearDown() override {
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    gProjectKeepOriginal = 0;
    ToolInputTest::TearDown();
  }
  static LineClass* AddLine(const Pt3D& p, const Pt3D& q) {
    LineClass* line = LineClass::ConstructFromTwoPoints(p, q);
    line->Regenerate();
    gEntList->Append(line);
    return line;
  }
  // Makes a bare entity with just a kind and, if given, points. Nothing is regenerated, so it
  // suits tests that need an entity of some kind but not a working curve.
  static EntData* Add(int kind, std::vector<Pt3D> points = {}) {
    auto* e = new EntData;
    e->Header.Kind = kind;
    if (!points.empty()) e->AssignPoints(points.data(), static_cast<int>(points.size()));
    gEntList->Append(e);
    return e;
  }
  // The live entities of the list other than the given ones.
  static std::vector<EntData*> Live(int kind) {
    // Selects by kind: the result holds the entities of that Kind, in list order, that carry no
    // deleted mark. Replaced or undone entities stay in the list and have to be skipped here.
    std::vector<EntData*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (EntData* d = e->GetEnt(); d && !d->Header.Deleted && d->Header.Kind == kind) out.push_back(d);
    return out;
  }
  // Distance of p from the plane through point. The normal may have any length, as it is
  // normalised here, and the sign is dropped, so the side does not matter.
  static double Off(const Pt3D& p, const Pt3D& point, const Pt3D& normal) {
    return std::fabs(Pt3DDot(p - point, normal.Normalized()));
  }

  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
};

TEST_F(CurveProjectToolTest, ProjectsOntoEachPrincipalPlaneAndTheWorkPlane) {
  CPClass* savedPlane = gWorkPlane;
  CPClass tilted(PlaneSubType::kCustom);
  // Tilted between y and z, so that its normal differs from all three axis normals and a wrong
  // choice of plane shows.
  tilted.Normal = Pt3D{0, 1, 1}.Normalized();
  tilted.Origin = {0, 0, 0};
  gWorkPlane = &tilted;
  struct Case {
    double option;
    Pt3D click, normal;
  };
  const Case cases[] = {
      {1, {0, 0, 5}, {0, 0, 1}},  {2, {0, -2, 0}, {0, 1, 0}},
      {3, {7, 0, 0}, {1, 0, 0}},  {4, {1, 1, 1}, tilted.Normal},
      {9, {0, 3, 0}, tilted.Normal},  // any other choice takes the work plane
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    LineClass* source = AddLine({1, 2, 3}, {4, -5, 6});
    Pt3D origin, normal;
    // Only the normal is used further on. The plane is placed by the clicked point, so option 1
    // with a click at (0, 0, 5) means the plane z = 5.
    ProjectionPlaneFromOption(c.option, &origin, &normal);
    EXPECT_NEAR((normal - c.normal).Length(), 0, 1e-12);
    ASSERT_EQ(ProjectEntities({source}, c.click, normal, nullptr), 1);
    // A replaced source is marked with 2 and stays in the list, so its pointer can still be read
    // here.
    EXPECT_EQ(source->Header.Deleted, 2) << "replaced by its projection";
    // Projections are appended, so the newest one is at the tail.
    EntData* projection = gEntList->Tail()->GetEnt();
    ASSERT_NE(projection, source);
    // Both defining points must lie in the clicked plane: for the first case their z has to be 5,
    // where the source had 3 and 6.
    for (int i = 0; i < projection->NumDefPts; ++i) EXPECT_LT(Off(projection->Pts[i], c.click, c.normal), 1e-9);
  }
  gWorkPlane = savedPlane;
}

TEST_F(CurveProjectToolTest, CtrlEdgeCurvesAndPointsKeepTheirSources) {
  LineClass* kept = AddLine({0, 0, 1}, {1, 0, 1});
  LineClass* edge = AddLine({0, 1, 1}, {1, 1, 1});
  // A nonzero edgeId is what marks this line as belonging to a solid's edge.
  edge->edgeId = 17;
  PointClass* point = PointClass::ConstructAt({2, 2, 2});
  gEntList->Append(point);

  gProjectKeepOriginal = 1;
  EXPECT_EQ(ProjectEntities({kept}, {0, 0, 0}, {0, 0, 1}, nullptr), 1);
  EXPECT_EQ(kept->Header.Deleted, 0);
  // Switched off again, so that the edge below survives because of its edgeId and not because of
  // the flag.
  gProjectKeepOriginal = 0;
  EXPECT_EQ(ProjectEntities({edge}, {0, 0, 0}, {0, 0, 1}, nullptr), 1);
  EXPECT_EQ(edge->Header.Deleted, 0) << "the curve of a solid's edge is never replaced";
  auto* edgeProjection = dynamic_cast<CurveClass*>(gEntList->Tail()->GetEnt());
  ASSERT_NE(edgeProjection, nullptr);
  // The projection is a curve of its own and must not inherit the 17, or it would count as an edge
  // curve too.
  EXPECT_EQ(edgeProjection->edgeId, 0);

  EXPECT_EQ(ProjectEntities({point}, {0, 0, 0}, {0, 0, 1}, nullptr), 1);
  EntData* projected = gEntList->Tail()->GetEnt();
  EXPECT_EQ(projected->Header.Kind, EntKind::kPoint);
  EXPECT_NEAR(projected->Pts[0].z, 0, 1e-12);
  EXPECT_EQ(point->Header.Deleted, 2);
  EXPECT_EQ(ProjectEntities({}, {0, 0, 0}, {0, 0, 1}, nullptr), 0);
}

// A polygon projects as the polygon through its projected outline: a points
// polygon lying in the plane, replacing the source unless Ctrl keeps it.
TEST_F(CurveProjectToolTest, PolygonsProjectThroughTheirOutline) {
  const struct {
    const char* name;
    std::uint8_t subtype;
    bool keep;
  } cases[] = {{"points, replaced", PolyClass::kSubtypePoints, false},
               {"corner rectangle, kept with Ctrl", PolyClass::kSubtypeCornerRect, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* polygon = new PolyClass;
    polygon->Header.SetSubType(c.subtype);
    if (c.subtype == PolyClass::kSubtypePoints) {
      // A closed outline: the fifth point repeats the first. Each z is x + 1, so the polygon is
      // tilted against the target plane.
      const Pt3D tilted[5] = {{0, 0, 1}, {2, 0, 3}, {2, 1, 3}, {0, 1, 1}, {0, 0, 1}};
      polygon->AssignPoints(tilted, 5);
    } else {
      // This kind stores one corner, two axes and a size, not its outline. The x axis is tilted by
      // 45 degrees, so the width of 2 covers only about 1.414 in x.
      const Pt3D corner{1, 1, 2}, x = Pt3D{1, 0, 1}.Normalized(), y{0, 1, 0};
      polygon->AssignPoints(&corner, 1);
      polygon->SetAxes(&x, &y);
      polygon->Own.Width = 2;
      polygon->Own.Height = 1;
    }
    ASSERT_TRUE(polygon->Regenerate());
    gEntList->Append(polygon);
    // The outline is taken from the source itself, since the rectangle has a single defining point
    // to compare with. It is read before the projection, while the source is certainly in its
    // first state.
    std::vector<Pt3D> outline;
    polygon->ComputeOutline(&outline);
    gProjectKeepOriginal = c.keep ? 1 : 0;
    ASSERT_EQ(ProjectEntities({polygon}, {0, 0, -4}, {0, 0, 1}, nullptr), 1);
    EXPECT_EQ(polygon->Header.Deleted, c.keep ? 0 : 2);
    auto* projection = dynamic_cast<PolyClass*>(gEntList->Tail()->GetEnt());
    ASSERT_NE(projection, nullptr);
    ASSERT_NE(projection, polygon);
    // The rectangle, too, comes out as a points polygon; its corner, axes and size are not carried
    // over.
    EXPECT_EQ(projection->Header.SubType, PolyClass::kSubtypePoints);
    ASSERT_EQ(projection->NumDefPts, static_cast<int>(outline.size()));
    for (int i = 0; i < projection->NumDefPts; ++i) {
      // The plane is z = -4 with its normal along z, so x and y stay as they are and only z
      // changes.
      const Pt3D want{outline[static_cast<std::size_t>(i)].x, outline[static_cast<std::size_t>(i)].y, -4};
      EXPECT_LT((projection->Pts[i] - want).Length(), 1e-9) << i;
    }
    // The absolute value lets the normal point either way along z.
    EXPECT_NEAR(std::fabs(projection->GetNormal().z), 1, 1e-9) << "framed by the plane";
  }
}

TEST_F(CurveProjectToolTest, GroupMembersAndSketchSolidsFollowTheProjection) {
  auto* group = new GroupClass;
  group->Header.SubType = GroupClass::kPlain;
  gEntList->Append(group);
  LineClass* member = AddLine({0, 0, 3}, {2, 0, 3});
  group->AddMember(member);
  EntData* plane = Add(EntKind::kSurface, {{0, 0, -1}, {1, 0, -1}, {1, 1, -1}});
  plane->Header.SubType = kSurfaceSubtypeSketchPlane;
  auto* solid = new SolidClass;
  solid->Header.SubType = kSolidSubtypeSketchSolid;
  gEntList->Append(solid);
  // Ties the sketch plane to its solid. This link is how the projection can find the solid, as the
  // call below is given only the plane.
  LINK_AddLink(plane, solid, LINK_SKETCH, 0, 1);

  // The list names the group and not the line, and the result of 1 stands for the member inside
  // it: a group is projected through its members.
  ASSERT_EQ(ProjectEntities({group}, {0, 0, -1}, {0, 0, 1}, plane), 1);
  EXPECT_EQ(member->Header.Deleted, 2);
  EntData* projection = gEntList->Tail()->GetEnt();
  // The projection takes the place of the replaced line, so the group has exactly one live member,
  // as before.
  EXPECT_EQ(group->LiveMembers(), std::vector<EntData*>{projection});
  EXPECT_EQ(projection->Header.Member, GroupClass::kMemberMark);
  // The new curve is linked to the solid itself, not just to the plane that was passed in.
  EXPECT_NE(LINK_FindLink(solid, projection, LINK_SKETCH), nullptr);
}

TEST_F(CurveProjectToolTest, APickAndAClickGiveTheCurvesAndThePlane) {
  // The line lies at client y 250; the second click is the model point (5, 10).
  LineClass* line = AddLine({5, 5, 0}, {15, 5, 0});
  line->ComputeExtents(17);
  const double savedOption = projectOption;
  projectOption = 2;
  // The clicks are queued before the call that reads them. Ten client units make one model unit
  // and y runs upwards, so (100, 250) is (10, 5), the middle of the line, and (50, 200) is (5,
  // 10).
  Click(100, 250);
  Click(50, 200);
  std::vector<EntData*> list;
  Pt3D point, normal;
  // Starts as a non-null pointer, so the null found afterwards must have been written by the call.
  EntData* plane = line;
  ASSERT_EQ(GetProjectionInputs(&list, &point, &normal, &plane), 1);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], line);
  EXPECT_EQ(plane, nullptr);
  EXPECT_NEAR((point - Pt3D{5, 10, 0}).Length(), 0, 1e-9);
  // Option 2 gives the y normal, independent of where the second click lies.
  EXPECT_NEAR((normal - Pt3D{0, 1, 0}).Length(), 0, 1e-12);
  projectOption = savedOption;
}

TEST_F(CurveProjectToolTest, OneUndoStepTakesAProjectionBack) {
  LineClass* a = AddLine({0, 0, 2}, {1, 0, 2});
  LineClass* b = AddLine({0, 1, 2}, {1, 1, 2});
  const int before = static_cast<int>(Live(EntKind::kLine).size());
  ASSERT_EQ(ProjectEntities({a, b}, {0, 0, 0}, {0, 0, 1}, nullptr), 2);
  // Two projections share one group. AddLine records none, so the total is exactly 1.
  EXPECT_EQ(gUndo->CountUndoGroups(), 1);
  DoUndoCommand(1);
  EXPECT_EQ(a->Header.Deleted, 0);
  EXPECT_EQ(b->Header.Deleted, 0);
  // Undo has to remove the new lines as well as revive the sources; live sources alone would not
  // show that.
  EXPECT_EQ(static_cast<int>(Live(EntKind::kLine).size()), before);
}

TEST_F(CurveProjectToolTest, ExplodeMakesOneCurvePerPickThatFindsItsCurve) {
  auto* solid = new SolidClass;
  gEntList->Append(solid);
  auto edge = std::unique_ptr<EntData>(LineClass::ConstructFromTwoPoints({0, 0, 0}, {1, 0, 0}));
  // Each kind of curve is found by a different key: an edge by its edgeId (5), a silhouette by its
  // position in the vector (0), an isoline by its EntityId (900). The solid owns these curves
  // through unique pointers.
  static_cast<CurveClass*>(edge.get())->edgeId = 5;
  solid->data.edgeCurves.push_back(std::move(edge));
  solid->data.silhouetteCurves.emplace_back(LineClass::ConstructFromTwoPoints({0, 1, 0}, {1, 1, 0}));
  auto iso = std::unique_ptr<EntData>(LineClass::ConstructFromTwoPoints({0, 2, 0}, {1, 2, 0}));
  iso->Header.EntityId = 900;
  solid->data.isoCurves.push_back(std::move(iso));

  // The one hit value is put in Hits[0] for every kind of pick; the kind decides which key it is
  // compared with.
  auto record = [&](std::uint8_t kind, std::int32_t hit) {
    PickRecord r;
    r.Entity = solid;
    r.Kind = kind;
    r.Hits[0] = hit;
    r.HitCount = 1;
    return r;
  };
  // Each kind is paired with a miss. The single silhouette makes 0 the only valid position, so 1
  // and -1 both find nothing. The last case shows that a miss in the middle does not stop the
  // picks after it.
  struct Case {
    const char* what;
    std::vector<PickRecord> records;
    std::size_t made;
  };
  const Case cases[] = {
      {"edge", {record(5, 5)}, 1},
      {"edge without a curve", {record(5, 6)}, 0},
      {"silhouette", {record(projecttool::kHitSilhouette, 0)}, 1},
      {"silhouette past the end", {record(projecttool::kHitSilhouette, 1)}, 0},
      {"negative silhouette", {record(projecttool::kHitSilhouette, -1)}, 0},
      {"isoline", {record(projecttool::kHitIsoline, 900)}, 1},
      {"unknown isoline", {record(projecttool::kHitIsoline, 901)}, 0},
      {"all three and a miss", {record(5, 5), record(projecttool::kHitIsoline, 900), record(5, 8),
                                record(projecttool::kHitSilhouette, 0)}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Counted afresh for each case, so the check below measures only the step this case adds.
    const std::int16_t groups = gUndo->CountUndoGroups();
    const std::vector<EntData*> made = ExplodePickedRecords(c.records);
    ASSERT_EQ(made.size(), c.made);
    // This also covers the misses: when nothing is made, the selection has to be empty.
    EXPECT_EQ(set_.Count(), static_cast<std::int32_t>(c.made)) << "only the new curves are selected";
    for (EntData* curve : made) {
      EXPECT_TRUE(set_.Contains(curve));
      // The curve made from edge 5 must not keep that number; it is no longer an edge of the
      // solid.
      EXPECT_EQ(static_cast<CurveClass*>(curve)->edgeId, 0);
      EXPECT_EQ(curve->Header.LayerId, EntCurrentLayerId());
    }
    if (c.made) {
      EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
      DoUndoCommand(1);
      // Undone curves are marked deleted but still exist, so the pointers returned earlier can be
      // read.
      for (EntData* curve : made) EXPECT_NE(curve->Header.Deleted, 0);
    }
  }
}

TEST_F(CurveProjectToolTest, ApproximationAddsSplinesForCurvesOnlyAsOneStep) {
  LineClass* line = AddLine({0, 0, 0}, {3, 1, 0});
  LineClass* corner = LineClass::ConstructFromTwoPoints({0, 2, 0}, {2, 2, 0});
  corner->Regenerate();
  gEntList->Append(corner);
  EntData* point = Add(EntKind::kPoint, {{5, 5, 0}});
  // The point stands between the two lines and is passed over without ending the run, so two
  // splines come from three picks.
  ASSERT_EQ(ApproximatePickedCurves({line, point, corner}), 2);
  ASSERT_EQ(Live(EntKind::kSpline).size(), 2u);
  // Unlike a projection, the approximation adds its splines beside the sources and replaces
  // nothing.
  EXPECT_EQ(line->Header.Deleted, 0);
  EXPECT_EQ(gUndo->CountUndoGroups(), 1);
  DoUndoCommand(1);
  EXPECT_TRUE(Live(EntKind::kSpline).empty()) << "the approximation is one undo step";
  EXPECT_EQ(ApproximatePickedCurves({point}), 0);
  EXPECT_EQ(gUndo->CountUndoGroups(), 0) << "nothing made, no step";
}

}  // namespace
