/*
 * Exercises the EntApi calls that build entities, list them, hand them to the model and set their
 * layers and attributes. Entities are gathered in a build list, and AddToModel moves them from
 * there into the list gEntList points at, or gives views to a hook. The fixture sets up both lists
 * and the layer table before each of its tests, and takes them down along with the hooks. The
 * mesh, curve and quad tests need none of that state. They call the functions directly, take
 * ownership of what comes back, and check what a refusal does to the out arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/tests/layer_fixture.h"

namespace {

// A current entity list and a layer table, and a build list.
class EntApiTest : public LayerTableTest {
 protected:
  void SetUp() override {
    LayerTableTest::SetUp();
    gEntList = &list_;
    ASSERT_EQ(EntApi::NewList(&build_), EntApi::kDone);
  }
  // The build list goes first, with whatever was not handed over. The hooks are global too, so
  // they are put back to empty ones before the next test.
  void TearDown() override {
    EntApi::DeleteList(build_);
    SetEntApiHooks(EntApiHooks{});
    list_.Clear(true);
    gEntList = nullptr;
    LayerTableTest::TearDown();
  }
  // The kind is set before AddToList because an entity of kind 0 is accepted without being listed.
  // The entity belongs to the build list until AddToModel moves it on.
  EntData* Built(int kind, std::int32_t tag = 0) {
    auto* e = new EntData;
    e->Header.SetKind(kind);
    e->TagId = tag;
    EXPECT_EQ(EntApi::AddToList(build_, e), EntApi::kDone);
    return e;
  }
  EntListClass list_;
  zolList* build_ = nullptr;
};

struct TagCase {
  std::int32_t tag;
  std::uint8_t member;
};

TEST_F(EntApiTest, HandOverMovesEveryEntityAndTestsTheTagHalves) {
  // Member becomes 1 only when both 16-bit halves of the tag are non-zero. 65537 is 1 in each half
  // and -1 has all bits set, so both pass. 5 has an empty high half, and 327680 is 5 in the high
  // half with an empty low half, so both fail.
  const std::vector<TagCase> cases = {{65537, 1}, {5, 0}, {327680, 0}, {0, 0}, {-1, 1}};
  std::vector<EntData*> made;
  for (const TagCase& c : cases) made.push_back(Built(EntKind::kLine, c.tag));
  ASSERT_EQ(EntApi::AddToModel(&build_, 1, 1), EntApi::kDone);
  EXPECT_EQ(build_->Count(), 0) << "the build list is emptied";
  EXPECT_EQ(list_.Count(), 5);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(made[i]->Header.Member, cases[i].member) << "tag " << cases[i].tag;
    // The tag is used up by the hand-over, whether or not the test made the entity a member.
    EXPECT_EQ(made[i]->TagId, 0);
  }
  EXPECT_EQ(list_.FirstEntity(), made[0]) << "list order is kept";
}

TEST_F(EntApiTest, WithoutMemberTestTagsAreOnlyCleared) {
  // This tag has both halves set and would give Member 1 with the flags on, so a 0 here shows that
  // the flags decide.
  EntData* e = Built(EntKind::kLine, 65537);
  ASSERT_EQ(EntApi::AddToModel(&build_, 0, 0), EntApi::kDone);
  EXPECT_EQ(e->Header.Member, 0);
  EXPECT_EQ(e->TagId, 0);
}

TEST_F(EntApiTest, NoCurrentListLeavesTheBuildListForTheCaller) {
  Built(EntKind::kLine);
  // With no current list the call is refused before anything moves, and the entity is still in the
  // build list for TearDown to release. A null list address is a different answer, kNothing.
  gEntList = nullptr;
  EXPECT_EQ(EntApi::AddToModel(&build_, 0, 0), EntApi::kRefused);
  EXPECT_EQ(build_->Count(), 1);
  EXPECT_EQ(EntApi::AddToModel(nullptr, 0, 0), EntApi::kNothing);
}

TEST_F(EntApiTest, KindZeroIsNotListedAndViewsWithoutStoredViewsStayBehind) {
  // This entity lives on the stack, so the build list must not hold on to it. The call reports
  // kDone all the same, and only the count shows that nothing was listed.
  EntData zero;
  EXPECT_EQ(EntApi::AddToList(build_, &zero), EntApi::kDone);
  EXPECT_EQ(build_->Count(), 0);
  EXPECT_EQ(EntApi::AddToList(build_, nullptr), EntApi::kNothing);

  // One view and one line are handed over without hooks. The line moves and the view stays, so the
  // two counts below are 1 and 1.
  EntData* view = Built(EntKind::kView);
  Built(EntKind::kLine);
  ASSERT_EQ(EntApi::AddToModel(&build_, 0, 0), EntApi::kDone);
  EXPECT_EQ(list_.Count(), 1) << "a view never enters the entity list";
  ASSERT_EQ(build_->Count(), 1) << "the view stays for DeleteList";
  EXPECT_EQ(build_->Get(0), view);

  // With stored views the view goes there.
  static std::vector<EntData*> stored;
  // The hooks capture nothing and write to static variables. Those outlive a run of the test, so
  // they are reset here in case it is repeated in one process.
  stored.clear();
  static int menus = 0;
  menus = 0;
  EntApiHooks hooks;
  hooks.addStoredView = [](EntData* v) {
    stored.push_back(v);
    return true;
  };
  hooks.rebuildViewMenus = [] { ++menus; };
  SetEntApiHooks(hooks);
  // Only the view is left in the build list by now, so this second hand-over passes just that one
  // entity to the hook and rebuilds the menus once.
  ASSERT_EQ(EntApi::AddToModel(&build_, 0, 0), EntApi::kDone);
  EXPECT_EQ(stored, std::vector<EntData*>{view});
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(build_->Count(), 0);
  // After the hook took the view neither list holds it, so the test has to delete it.
  delete view;
}

// A definition is a symbol of subtype 1. It is marked with Deleted 2 only if no member is linked
// to it and it has no link to an instance.
TEST_F(EntApiTest, UnusedSymbolDefinitionsAreMarked) {
  EntData* unused = Built(EntKind::kSymbol);
  unused->Header.SubType = 1;
  EntData* withMember = Built(EntKind::kSymbol);
  withMember->Header.SubType = 1;
  EntData* member = Built(EntKind::kLine);
  // The two links run in opposite directions: here from the member to its definition, further down
  // from the definition to its instance. Either one is enough to keep a definition.
  LINK_AddLink(member, withMember, 23, 0, 3);
  EntData* withInstance = Built(EntKind::kSymbol);
  withInstance->Header.SubType = 1;
  EntData* instance = Built(EntKind::kSymbol);
  instance->Header.SubType = 2;
  LINK_AddLink(withInstance, instance, 29, 0, 1);
  // A definition that is already deleted keeps its value 1; the mark 2 does not overwrite it.
  EntData* alreadyGone = Built(EntKind::kSymbol);
  alreadyGone->Header.SubType = 1;
  alreadyGone->Header.Deleted = 1;

  EXPECT_EQ(EntApi::MarkUnusedSymbolDefs(build_), EntApi::kDone);
  EXPECT_EQ(unused->Header.Deleted, 2);
  EXPECT_EQ(withMember->Header.Deleted, 0);
  EXPECT_EQ(withInstance->Header.Deleted, 0);
  EXPECT_EQ(instance->Header.Deleted, 0) << "instances are not definitions";
  EXPECT_EQ(alreadyGone->Header.Deleted, 1);
  EXPECT_EQ(EntApi::MarkUnusedSymbolDefs(nullptr), EntApi::kRefused);
}

TEST_F(EntApiTest, LayerOperationsByName) {
  ASSERT_EQ(EntApi::AddLayer("Walls", 1, 0, 3), EntApi::kDone);
  const std::int16_t walls = EntApi::LayerIdByName("Walls");
  // An id of -1 means that no layer has the name, so the rest of the test depends on this check.
  ASSERT_NE(walls, -1);
  ASSERT_EQ(EntApi::LockLayer("Walls", 1), EntApi::kDone);
  ASSERT_EQ(EntApi::ShowLayer("Walls", 0), EntApi::kDone);
  // Adding it again keeps its states.
  EXPECT_EQ(EntApi::AddLayer("Walls", 1, 0, 5), EntApi::kDone);
  EXPECT_FALSE(T().IsLayerShown(static_cast<LayerId>(walls)));
  EXPECT_TRUE(T().IsLayerLocked(static_cast<LayerId>(walls)));
  // The second AddLayer passed 5 for the colour, yet the layer still has colour 3 from the first
  // call. An existing layer keeps its colour as well as its states.
  RGBColor color;
  ASSERT_TRUE(T().GetLayerColor(static_cast<LayerId>(walls), &color));
  EXPECT_EQ(color.r, 30) << "palette colour 3 of the test host";

  std::int16_t found = 0;
  EXPECT_EQ(EntApi::FindLayer("Walls", &found), EntApi::kDone);
  EXPECT_EQ(found, walls);
  // A failed search overwrites the id found before with -1, so callers cannot go on using a stale
  // one.
  EXPECT_EQ(EntApi::FindLayer("Roof", &found), EntApi::kRefused);
  EXPECT_EQ(found, -1);
  EXPECT_EQ(EntApi::ShowLayer("Roof", 1), EntApi::kRefused);
  EXPECT_EQ(EntApi::SetCurrentLayer("Roof"), EntApi::kRefused);
  ASSERT_EQ(EntApi::SetCurrentLayer("Walls"), EntApi::kDone);
  EXPECT_EQ(T().CurrentLayerId(), static_cast<LayerId>(walls));

  Pen pen;
  pen.SetWidth(3.5f);
  EXPECT_EQ(EntApi::SetLayerPenByName("Walls", &pen), EntApi::kDone);
  // The pen is set by name and read back by id, which shows that both ways reach the same layer.
  Pen back;
  EXPECT_EQ(EntApi::GetLayerPen(walls, &back), EntApi::kDone);
  EXPECT_FLOAT_EQ(back.GetWidth(), 3.5f);
  EXPECT_EQ(EntApi::GetLayerPenByName("Roof", &back), EntApi::kRefused);
}

TEST_F(EntApiTest, EntityLayersByNameAndId) {
  EntApi::AddLayer("Walls", 1, 0, 255);
  EntData* e = Built(EntKind::kLine);
  // Layer 0 is a known start, so the next checks can tell an unchanged layer from a new one.
  e->Header.LayerId = 0;
  // The last argument decides whether a missing layer is created. Without it the answer is still
  // kDone, so the status alone does not tell a caller that the entity moved.
  EXPECT_EQ(EntApi::SetLayerByName(e, "Roof", 0), EntApi::kDone);
  EXPECT_EQ(e->Header.LayerId, 0) << "a missing layer without create leaves the layer";
  EXPECT_EQ(EntApi::SetLayerByName(e, "Roof", 1), EntApi::kDone);
  EXPECT_EQ(e->Header.LayerId, EntApi::LayerIdByName("Roof"));
  EXPECT_NE(e->Header.LayerId, -1);
  const std::int16_t roof = e->Header.LayerId;
  // An id of -1 is likewise accepted and ignored, and the entity stays on Roof.
  EXPECT_EQ(EntApi::SetLayerById(e, -1), EntApi::kDone);
  EXPECT_EQ(e->Header.LayerId, roof);
  char name[8];
  EXPECT_EQ(EntApi::GetLayerName(e, name, sizeof name), EntApi::kDone);
  EXPECT_STREQ(name, "Roof");
  EXPECT_EQ(EntApi::GetLayerName(e, name, 0), EntApi::kRefused);

  // A symbol definition goes to the symbol layer even when the named one exists.
  EntData* definition = Built(EntKind::kSymbol);
  definition->Header.SubType = 1;
  EXPECT_EQ(EntApi::SetLayerByName(definition, "Walls", 0), EntApi::kDone);
  EXPECT_EQ(definition->Header.LayerId, GetSymbolConLayer());
  EXPECT_NE(definition->Header.LayerId, EntApi::LayerIdByName("Walls"));
  EXPECT_EQ(EntApi::SetLayerByName(nullptr, "Walls", 0), EntApi::kRefused);
}

TEST_F(EntApiTest, AttributesRefuseNullAndKeepTheirValues) {
  EntData* e = Built(EntKind::kLine);
  EXPECT_EQ(EntApi::SetColor(e, RGBColor{1, 2, 3}), EntApi::kDone);
  RGBColor c;
  EXPECT_EQ(EntApi::GetColor(e, &c), EntApi::kDone);
  EXPECT_EQ(c, (RGBColor{1, 2, 3}));
  EXPECT_EQ(EntApi::GetColor(nullptr, &c), EntApi::kRefused);
  // A refused read clears the out colour to black, so the earlier 1, 2, 3 does not survive in it.
  EXPECT_EQ(c, (RGBColor{0, 0, 0}));
  EXPECT_EQ(EntApi::SetPenWeight(e, 2.25), EntApi::kDone);
  float weight = 0;
  EXPECT_EQ(EntApi::GetPenWeight(e, &weight), EntApi::kDone);
  EXPECT_FLOAT_EQ(weight, 2.25f);
  EXPECT_EQ(EntApi::ShowDefiningPoints(e, 1), EntApi::kDone);
  std::int16_t shown = 0;
  EntApi::GetShowDefiningPoints(e, &shown);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(EntApi::SetName(e, "Beam"), EntApi::kDone);
  // Three bytes hold two letters and the end mark. "Beam" is cut to "Be" and the call still
  // answers kDone; only a size of 0 is refused.
  char name[3];
  EXPECT_EQ(EntApi::GetName(e, name, sizeof name), EntApi::kDone);
  EXPECT_STREQ(name, "Be");
  EXPECT_EQ(EntApi::GetName(e, name, 0), EntApi::kRefused);
  // Pattern 4 is set first so that the reset shows. An unknown pattern name is refused, but it
  // still puts the pattern back to 0.
  e->Header.Pen.SetPattern(4);
  EXPECT_EQ(EntApi::SetLinePattern(e, "Dashed"), EntApi::kRefused) << "no pattern has the name";
  EXPECT_EQ(e->Header.Pen.GetPattern(), 0);
  EXPECT_EQ(EntApi::GetLinePattern(e, name, 0), EntApi::kRefused);
  // Setters refuse a null entity, and getters refuse a null place for the answer.
  for (EntApiStatus s : {EntApi::SetLocked(nullptr, 1), EntApi::GetLocked(e, nullptr), EntApi::SetName(nullptr, "x"),
                         EntApi::SetPenWidth(nullptr, 1.0), EntApi::GetPenWidth(e, nullptr)})
    EXPECT_EQ(s, EntApi::kRefused);
}

TEST(EntApiMesh, FaceIsAQuadATriangleOrRefused) {
  const Pt3D a{0, 0, 0}, b{1, 0, 0}, c{1, 1, 0}, d{0, 1, 0};
  // The start value is no real entity and must not be dereferenced; it only makes out non-null, so
  // that a null found later was written by a call.
  EntData* out = reinterpret_cast<EntData*>(1);
  ASSERT_EQ(EntApi::NewFace(&a, &b, &c, &d, &out), EntApi::kDone);
  // Each success hands over a new entity. It is put in its own unique_ptr at once, because the
  // next call overwrites out.
  std::unique_ptr<EntData> quad(out);
  EXPECT_EQ(static_cast<MeshClass*>(out)->Data.Faces[0].vertex[3], 3);

  // The fourth corner repeats the first, so the face is a triangle. Its fourth vertex index is -1,
  // where the quad above has 3.
  ASSERT_EQ(EntApi::NewFace(&a, &b, &c, &a, &out), EntApi::kDone);
  std::unique_ptr<EntData> triangle(out);
  EXPECT_EQ(static_cast<MeshClass*>(out)->Data.Faces[0].vertex[3], -1);

  // Corners 1 and 2 coincide: the normal comes from (P2, P3, P4).
  ASSERT_EQ(EntApi::NewFace(&a, &a, &c, &d, &out), EntApi::kDone);
  // With P2 at the origin, P3 at (1, 1, 0) and P4 at (0, 1, 0), the cross product of the two edges
  // from P2 is (0, 0, 1), hence z = 1.
  std::unique_ptr<EntData> folded(out);
  EXPECT_FLOAT_EQ(static_cast<MeshClass*>(out)->Data.Normals[0].z, 1.f);

  const Pt3D e{2, 0, 0}, f{3, 0, 0};
  // The points a, b, e and f all lie on the x axis, so no three of them give a normal. The refusal
  // also sets out to null.
  EXPECT_EQ(EntApi::NewFace(&a, &b, &e, &f, &out), EntApi::kRefused) << "four collinear points";
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(EntApi::NewFace(&a, nullptr, &e, &f, &out), EntApi::kRefused);
}

struct GridCase {
  std::int16_t closedRows, closedColumns;
  int faces;
  std::vector<int> last;
};

class EntApiGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(EntApiGridTest, ClosuresAddFaces) {
  const GridCase& g = GetParam();
  // Points are numbered row by row: row 0 holds 0 to 2 and row 1 holds 3 to 5.
  const Pt3D pts[6] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}};
  EntData* out = nullptr;
  ASSERT_EQ(EntApi::NewMeshGrid(pts, 6, 2, 3, g.closedRows, g.closedColumns, &out), EntApi::kDone);
  std::unique_ptr<EntData> owned(out);
  const MeshData& d = static_cast<MeshClass*>(out)->Data;
  // The count must match before the last face is looked up, since the index below is taken from
  // it.
  ASSERT_EQ(d.NumFaces, g.faces);
  const MeshFace& f = d.Faces[static_cast<std::size_t>(d.NumFaces - 1)];
  EXPECT_EQ((std::vector<int>{f.vertex[0], f.vertex[1], f.vertex[2], f.vertex[3]}), g.last);
  EXPECT_EQ(f.normal[2], 0) << "all faces use the one normal";
  EXPECT_EQ(d.NumNormals, 1);
  EXPECT_EQ(out->NumDefPts, 6);
}

// Two rows of three points give 1 x 2 = 2 faces when open, the last one being 1, 2, 5, 4. Closing
// the columns joins column 2 back to column 0 with one more face, 0, 2, 5, 3. Closing the rows
// joins row 1 back to row 0 with two more, the last being 4, 5, 2, 1.
INSTANTIATE_TEST_SUITE_P(Grids, EntApiGridTest,
                         ::testing::Values(GridCase{0, 0, 2, {1, 2, 5, 4}}, GridCase{0, 1, 3, {0, 2, 5, 3}},
                                           GridCase{1, 0, 4, {4, 5, 2, 1}}));

TEST(EntApiMesh, GridRefusesCountsThatDoNotMatch) {
  const Pt3D pts[6] = {};
  EntData* out = reinterpret_cast<EntData*>(1);
  // Five points cannot fill 2 x 3. The calls after it have a single row, which leaves no faces to
  // make, or no points at all.
  EXPECT_EQ(EntApi::NewMeshGrid(pts, 5, 2, 3, 0, 0, &out), EntApi::kRefused);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(EntApi::NewMeshGrid(pts, 3, 1, 3, 0, 0, &out), EntApi::kRefused);
  EXPECT_EQ(EntApi::NewMeshGrid(nullptr, 6, 2, 3, 0, 0, &out), EntApi::kRefused);
  EXPECT_EQ(EntApi::NewSmoothMeshGrid(pts, 1, 6, &out), EntApi::kRefused);
}

TEST(EntApiMesh, SmoothGridHasOneNormalPerPoint) {
  const Pt3D pts[6] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}};
  EntData* out = nullptr;
  ASSERT_EQ(EntApi::NewSmoothMeshGrid(pts, 2, 3, &out), EntApi::kDone);
  std::unique_ptr<EntData> owned(out);
  const MeshData& d = static_cast<MeshClass*>(out)->Data;
  // A smooth grid carries 2 x 3 = 6 normals, where the plain grid above shares one. These points
  // are flat, so each normal points straight up.
  EXPECT_EQ(d.NumNormals, 6);
  EXPECT_EQ(d.NumFaces, 2);
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(d.Normals[i].z, 1.f) << "point " << i;
}

TEST(EntApiMesh, OrientToNormalMovesIntoThePlane) {
  // Vertex 0 starts at x = 1, so finding x = 0 for all three points after the last call shows that
  // the mesh was really turned.
  const Pt3D pts[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
  MeshClass mesh(pts, 3);
  EXPECT_EQ(EntApi::OrientToNormal(&mesh, nullptr), EntApi::kRefused);
  const Pt3D up{0, 0, 1};
  ASSERT_EQ(EntApi::OrientToNormal(&mesh, &up), EntApi::kDone);
  EXPECT_NEAR(mesh.Data.Vertices[0].z, 0, 1e-6) << "the XY plane's own normal leaves it in the plane";
  const Pt3D side{1, 0, 0};
  ASSERT_EQ(EntApi::OrientToNormal(&mesh, &side), EntApi::kDone);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(mesh.Data.Vertices[i].x, 0, 1e-6) << "into the YZ plane";
  // Only the size of x is checked, since a normal pointing either way along the x axis fits the YZ
  // plane.
  EXPECT_NEAR(std::fabs(mesh.Data.Normals[0].x), 1.0, 1e-6);
}

TEST(EntApiMesh, DegenerateCurvesAnswerRefusedAndNull) {
  const Pt3D p{1, 2, 3};
  EntData* out = reinterpret_cast<EntData*>(1);
  EXPECT_EQ(EntApi::NewLineTwoPoints(&p, &p, &out), EntApi::kRefused);
  EXPECT_EQ(out, nullptr);
  // The marker is put back because the refusal before has just set out to null; otherwise this
  // check would pass without the call writing anything.
  out = reinterpret_cast<EntData*>(1);
  EXPECT_EQ(EntApi::NewCircleCenterRadius(&p, 0.0, &out), EntApi::kRefused);
  EXPECT_EQ(out, nullptr);
  // A point too far out is refused before anything, leaving the out alone.
  const Pt3D far{5e8, 5e8, 0};
  out = reinterpret_cast<EntData*>(1);
  EXPECT_EQ(EntApi::NewPoint(&far, &out), EntApi::kRefused);
  EXPECT_EQ(out, reinterpret_cast<EntData*>(1));
}

}  // namespace

namespace {

// The corners of a polygon-subtype entity: only four defining points of
// subtype 5 give them; the count is reported for subtype 5 alone.
struct QuadCase {
  const char* what;
  std::uint8_t subType;
  int points;
  EntApiStatus status;
  int count;  // the count reported; -9 when left as it was
};

class EntApiQuadTest : public ::testing::TestWithParam<QuadCase> {};

// The fourth point is (3, 9, 1), while the fourth corner starts at -5. Its y therefore tells
// whether the points were copied: 9 if they were, -5 if not.
TEST_P(EntApiQuadTest, CornersOfFourPointPolygonsOnly) {
  const QuadCase& q = GetParam();
  EntData e;
  e.Header.SubType = q.subType;
  std::vector<Pt3D> pts;
  for (int i = 0; i < q.points; ++i) pts.push_back(Pt3D{double(i), double(i * i), 1});
  // With no points the call is skipped, because the entity starts without any.
  if (!pts.empty()) e.AssignPoints(pts.data(), static_cast<int>(pts.size()));
  Pt3D corners[4] = {};
  corners[3] = {-5, -5, -5};
  // The value -9 cannot be a real count, so finding it afterwards means the call left the count
  // alone.
  int count = -9;
  EXPECT_EQ(EntApi::GetQuad(&e, corners, &count), q.status) << q.what;
  EXPECT_EQ(count, q.count) << q.what;
  if (q.status == EntApi::kDone)
    EXPECT_DOUBLE_EQ(corners[3].y, 9) << q.what;
  else
    EXPECT_DOUBLE_EQ(corners[3].y, -5) << q.what << ": nothing copied";
}

// For subtype 5 the number of points is reported even when the call is refused, as with 3, 5 and
// 0. For another subtype the count is not written at all, even when there are four points.
INSTANTIATE_TEST_SUITE_P(Cases, EntApiQuadTest,
                         ::testing::Values(QuadCase{"four-point polygon", 5, 4, EntApi::kDone, 4},
                                           QuadCase{"three-point polygon", 5, 3, EntApi::kRefused, 3},
                                           QuadCase{"five-point polygon", 5, 5, EntApi::kRefused, 5},
                                           QuadCase{"polygon without points", 5, 0, EntApi::kRefused, 0},
                                           QuadCase{"four points of another subtype", 3, 4, EntApi::kRefused, -9}));

TEST(EntApiQuad, NullArgumentsAreRefused) {
  EntData e;
  e.Header.SubType = 5;
  Pt3D corners[4];
  int count = 0;
  EXPECT_EQ(EntApi::GetQuad(nullptr, corners, &count), EntApi::kRefused);
  EXPECT_EQ(EntApi::GetQuad(&e, nullptr, &count), EntApi::kRefused);
  EXPECT_EQ(EntApi::GetQuad(&e, corners, nullptr), EntApi::kRefused);
}

}  // namespace
