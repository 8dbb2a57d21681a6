// The bodies gathered for a drawing view's hidden lines and the entities
// credited with them, and curves flattened onto the plane of an axis view.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "acis/EntityWires.h"
#include "acis/AcisBinding.h"
#include "acis/AcisColor.h"
#include "acis/AcisViewBodies.h"
#include "acis_fixture.h"
#include "base/zolList.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SolidHooks.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "display/view/View.h"
#include "kernel/Topology.h"

namespace {

class ViewBodies : public acistest::AcisTest {
 protected:
  SolidClass* AddSolid(RGBColor colour, std::uint8_t subtype = 0) {
    auto* solid = new SolidClass;
    solid->Header.SetSubType(subtype);
    solid->SetColor(colour);
    list_.Append(solid);
    ReplaceAcisEntity(solid, Box(2, 2, 2), 1);
    return solid;
  }
  ViewClass view_;
};

TEST_F(ViewBodies, EachEntityOnceMeshesPerTriangleFeaturesUnderTheirSolid) {
  view_.eye = Pt3D(0, 0, 10);
  SolidClass* plain = AddSolid({10, 20, 30});
  // A feature solid linked to the solid it belongs to shows in that solid's
  // colour and is credited to it.
  SolidClass* top = AddSolid({200, 0, 0});
  SolidClass* feature = AddSolid({0, 0, 200}, 53);
  LINK_AddLink(top, feature, 105, 0, 0);
  // A linked solid of another subtype stays its own.
  SolidClass* other = AddSolid({0, 200, 0}, 16);
  LINK_AddLink(top, other, 105, 0, 0);
  const Pt3D quad[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  auto* mesh = new MeshClass(quad, 4);
  list_.Append(mesh);

  zolList entities;
  for (EntData* e : std::vector<EntData*>{plain, plain, mesh, feature, mesh, other}) entities.Add(e);
  DrawingViewBodies out;
  EXPECT_EQ(CollectDrawingViewBodies(&view_, &entities, out), 1);
  // The solid listed twice counts once; the mesh quad gives two triangles
  // each time it is listed.
  const std::vector<EntData*> expected{plain, mesh, mesh, top, mesh, mesh, other};
  EXPECT_EQ(DrawingViewBodyOwners(), expected);
  ASSERT_EQ(out.bodies.size(), expected.size());
  EXPECT_EQ(out.triangles.size(), 4u);
  struct Colour {
    std::size_t body;
    RGBColor colour;
  };
  for (const Colour& c : {Colour{0, {10, 20, 30}}, Colour{3, {200, 0, 0}}, Colour{6, {0, 200, 0}}}) {
    std::uint8_t bytes[3] = {1, 2, 3};
    ASSERT_TRUE(GetAcisEntityColorBytes(out.bodies[c.body], {}, false, bytes)) << c.body;
    EXPECT_EQ((RGBColor{bytes[0], bytes[1], bytes[2]}), c.colour) << c.body;
  }
  EXPECT_EQ(BodyOwnerEntity(feature), top);
  EXPECT_EQ(BodyOwnerEntity(other), other);
  EXPECT_EQ(BodyOwnerEntity(nullptr), nullptr);
  // A new collection starts a new table.
  zolList one;
  one.Add(plain);
  DrawingViewBodies again;
  CollectDrawingViewBodies(&view_, &one, again);
  EXPECT_EQ(DrawingViewBodyOwners(), std::vector<EntData*>{plain});
}

TEST_F(ViewBodies, GroupMembersComeAfterTheListOnceForEachList) {
  view_.eye = Pt3D(0, 0, 10);
  SolidClass* loose = AddSolid({1, 1, 1});
  SolidClass* inner = AddSolid({2, 2, 2});
  SolidClass* deep = AddSolid({3, 3, 3});
  const Pt3D quad[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  auto* mesh = new MeshClass(quad, 4);
  list_.Append(mesh);
  auto* nested = new GroupClass;
  list_.Append(nested);
  nested->AddMember(deep);
  nested->AddMember(mesh);
  auto* group = new GroupClass;
  list_.Append(group);
  group->AddMember(inner);
  group->AddMember(nested);
  group->AddMember(inner);

  // A solid listed and grouped counts in each list; the group listed twice
  // and its members listed again give nothing more; meshes inside groups
  // are not gathered.
  zolList entities;
  for (EntData* e : std::vector<EntData*>{loose, group, inner, group}) entities.Add(e);
  DrawingViewBodies out;
  EXPECT_EQ(CollectDrawingViewBodies(&view_, &entities, out), 1);
  const std::vector<EntData*> expected{loose, inner, inner, deep};
  EXPECT_EQ(DrawingViewBodyOwners(), expected);
  EXPECT_EQ(out.bodies.size(), expected.size());
  EXPECT_TRUE(out.triangles.empty());
}

// Without a list the drawn solids' own bodies are taken, each out-of-date
// solid rebuilt first; hidden and deleted ones are left alone.
TEST_F(ViewBodies, WithoutAListDrawnSolidsAreBuiltAndTakenInPlace) {
  SolidClass* shown = AddSolid({1, 1, 1});
  SolidClass* hidden = AddSolid({2, 2, 2});
  hidden->Header.Drawn = 0;
  SolidClass* deleted = AddSolid({3, 3, 3});
  deleted->Header.Deleted = 1;
  static std::vector<EntData*> built;
  built.clear();
  SolidHooks& hooks = SolidHooksTable();
  const SolidHooks saved = hooks;
  hooks.ensureBuilt = [](EntData* solid) {
    built.push_back(solid);
    return true;
  };
  DrawingViewBodies out;
  EXPECT_EQ(CollectDrawingViewBodies(&view_, nullptr, out), 1);
  hooks = saved;
  EXPECT_EQ(built, std::vector<EntData*>{shown});
  EXPECT_EQ(out.bodies, std::vector<kern::Body*>{GetAcisEntity(shown)});
  EXPECT_TRUE(out.owned.empty());
  EXPECT_TRUE(DrawingViewBodyOwners().empty());
}

// On the same road a solid brings wires of its attached curves that can
// give one; the view owns those wires.
TEST_F(ViewBodies, WithoutAListSolidsBringTheirAttachedCurvesAsWires) {
  SolidClass* solid = AddSolid({1, 1, 1});
  std::unique_ptr<LineClass> line(LineClass::ConstructEmpty());
  const Pt3D ends[2] = {{0, 0, 0}, {1, 2, 3}};
  line->AssignPoints(ends, 2);
  // A line of one point gives no wire.
  std::unique_ptr<LineClass> point(LineClass::ConstructEmpty());
  const Pt3D same[2] = {{5, 5, 5}, {5, 5, 5}};
  point->AssignPoints(same, 2);
  solid->data.attachedCurves.push_back(std::move(line));
  solid->data.attachedCurves.push_back(std::move(point));
  EXPECT_EQ(MakeEntityWireBody(solid), nullptr) << "a solid is no curve";
  DrawingViewBodies out;
  EXPECT_EQ(CollectDrawingViewBodies(&view_, nullptr, out), 1);
  ASSERT_EQ(out.bodies.size(), 2u);
  EXPECT_EQ(out.bodies[0], GetAcisEntity(solid));
  ASSERT_EQ(out.owned.size(), 1u);
  EXPECT_EQ(out.bodies[1], out.owned[0].get());
  EXPECT_EQ(kern::Edges(*out.owned[0]).size(), 1u);

  // A copy of the solid keeps copies of its curves.
  SolidData copy(solid->data);
  EXPECT_EQ(copy.attachedCurves.size(), 2u);
  EXPECT_NE(copy.attachedCurves[0].get(), solid->data.attachedCurves[0].get());
}

TEST(FlattenCurve, LinesLoseTheViewAxisOnlyInAxisViews) {
  const Pt3D a(1, 2, 3), b(4, 5, 6);
  struct Case {
    const char* name;
    Pt3D eye;
    int kind;
    short result;
    Pt3D a, b;
  };
  const Case cases[] = {
      {"along x", {10, 0, 0}, EntKind::kLine, 1, {0, 2, 3}, {0, 5, 6}},
      {"along -z", {0, 0, 10}, EntKind::kLine, 1, {1, 2, 0}, {4, 5, 0}},
      {"oblique", {6, 8, 0}, EntKind::kLine, 1, a, b},
      {"oblique, no line", {6, 8, 0}, EntKind::kCircle, 1, a, b},
      {"along x, no line", {10, 0, 0}, EntKind::kCircle, 0, a, b},
      {"eye on the target", {0, 0, 0}, EntKind::kLine, 0, a, b},
  };
  for (const Case& c : cases) {
    EntData curve;
    curve.Header.SetKind(c.kind);
    const Pt3D points[2] = {a, b};
    curve.AssignPoints(points, 2);
    ViewClass view;
    view.eye = c.eye;
    view.target = Pt3D(0, 0, 0);
    EntData* out = nullptr;
    EXPECT_EQ(FlattenCurveToViewPlane(&curve, &view, &out), c.result) << c.name;
    EXPECT_EQ(out, &curve) << c.name;
    EXPECT_NEAR(curve.Pts[0].x, c.a.x, 1e-12) << c.name;
    EXPECT_NEAR(curve.Pts[0].y, c.a.y, 1e-12) << c.name;
    EXPECT_NEAR(curve.Pts[0].z, c.a.z, 1e-12) << c.name;
    EXPECT_NEAR(curve.Pts[1].x, c.b.x, 1e-12) << c.name;
    EXPECT_NEAR(curve.Pts[1].y, c.b.y, 1e-12) << c.name;
    EXPECT_NEAR(curve.Pts[1].z, c.b.z, 1e-12) << c.name;
  }
  EntData* out = nullptr;
  EXPECT_EQ(FlattenCurveToViewPlane(nullptr, nullptr, &out), 0);
}

}  // namespace
