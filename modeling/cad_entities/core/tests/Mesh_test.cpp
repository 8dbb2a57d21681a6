/*
 * Checks how a mesh entity is built, changed, copied, undone and streamed, mostly by comparing the
 * corner indices of its faces with lists worked out by hand. Small meshes come from point lists,
 * single triangles, grids, or curves attached by links; the linked ones are built by Regenerate,
 * which samples the curves through functions installed by the fixture. The stream tests write a
 * record, put the stream back to its start and load it into a fresh mesh, with a marker value
 * behind the record to show where reading stopped. Damaged records are written field by field, so
 * their layout has to stay in step with the loader.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/tests/link_command_fixture.h"
#include "cad_entities/surfaces/FacetAccess.h"
#include "files/stream/ModelLength.h"
#include "files/stream/tests/stream_fixture.h"
#include "math/FaceList.h"
#include "math/XformBuilders.h"

namespace {

// Copying the four indices into a vector lets one comparison cover the whole face, including the
// -1 that stands for a triangle's missing fourth corner.
std::vector<int> Vertices(const MeshFace& f) { return {f.vertex[0], f.vertex[1], f.vertex[2], f.vertex[3]}; }
std::vector<int> Normals(const MeshFace& f) { return {f.normal[0], f.normal[1], f.normal[2], f.normal[3]}; }

// A mesh of one quadrilateral and one triangle with distinct normals.
std::unique_ptr<MeshClass> TwoFaceMesh() {
  auto mesh = std::make_unique<MeshClass>();
  const Pt3D v[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}};
  const Pt3D n[5] = {{0, 0, 1}, {0, 0.6, 0.8}, {0.6, 0, 0.8}, {0, -0.6, 0.8}, {-0.6, 0, 0.8}};
  mesh->SetVertices(v, 5);
  mesh->SetNormals(n, 5);
  MeshFace faces[2];
  for (int i = 0; i < 4; ++i) faces[0].vertex[i] = faces[0].normal[i] = i;
  // The triangle shares vertices 1 and 2 with the quadrilateral, and its fourth corner is left at
  // the default -1. Its normal indices (4, 1, 2) differ from its vertex indices (1, 4, 2), so code
  // that mixes up the two lists is noticed.
  faces[1].vertex[0] = 1;
  faces[1].vertex[1] = 4;
  faces[1].vertex[2] = 2;
  faces[1].normal[0] = 4;
  faces[1].normal[1] = 1;
  faces[1].normal[2] = 2;
  mesh->SetFaces(faces, 2);
  return mesh;
}

// Here v and n are the expected vertex and normal indices of the single face.
struct FaceCase {
  const char* what;
  int count;
  bool normalGiven;
  std::vector<int> v, n;
};

class MeshFaceTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(MeshFaceTest, PointConstructorsMakeOneFlatFace) {
  const FaceCase& c = GetParam();
  const Pt3D pts[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  std::unique_ptr<MeshClass> mesh = c.normalGiven ? std::make_unique<MeshClass>(pts, c.count, Pt3D{0, 0, -1})
                                                  : std::make_unique<MeshClass>(pts, c.count);
  ASSERT_EQ(mesh->Data.NumFaces, 1) << c.what;
  EXPECT_EQ(mesh->Data.NumVertices, c.count);
  // There are as many normals as points even when one normal was given; in that case every used
  // corner refers to normal 0. With computed normals a triangle's corners use 0, 1, 2, and a
  // quadrilateral's fourth corner goes back to normal 0.
  EXPECT_EQ(mesh->Data.NumNormals, c.count);
  EXPECT_EQ(mesh->NumDefPts, c.count);
  EXPECT_EQ(Vertices(mesh->Data.Faces[0]), c.v);
  EXPECT_EQ(Normals(mesh->Data.Faces[0]), c.n);
  EXPECT_FLOAT_EQ(mesh->Data.Normals[0].z, c.normalGiven ? -1.f : 1.f);
  EXPECT_TRUE(mesh->IndicesValid());
}

INSTANTIATE_TEST_SUITE_P(Faces, MeshFaceTest,
                         ::testing::Values(FaceCase{"triangle, normal given", 3, true, {0, 1, 2, -1}, {0, 0, 0, -1}},
                                           FaceCase{"quad, normal given", 4, true, {0, 1, 2, 3}, {0, 0, 0, 0}},
                                           FaceCase{"triangle, normal computed", 3, false, {0, 1, 2, -1}, {0, 1, 2, -1}},
                                           FaceCase{"quad, normal computed", 4, false, {0, 1, 2, 3}, {0, 1, 2, 0}}));

// Only three or four points make a face. Any other count here leaves the vertices out as well, so
// no points remain without a face.
TEST(Mesh, OtherPointCountsGiveAnEmptyMesh) {
  const Pt3D pts[5] = {};
  for (int count : {0, 2, 5}) {
    MeshClass mesh(pts, count);
    EXPECT_EQ(mesh.Data.NumFaces, 0);
    EXPECT_EQ(mesh.Data.NumVertices, 0);
  }
}

TEST(Mesh, AddFacePtsMakesOneOrTwoTriangles) {
  const Pt3D p1{0, 0, 0}, p2{1, 0, 0}, p3{1, 1, 0};
  MeshClass triangle;
  // The fourth point lies 0.00005 from p1, close enough to count as the same point, so the second
  // triangle (p3, p4, p1) would have no area and is not added.
  ASSERT_TRUE(triangle.AddFacePts(p1, p2, p3, Pt3D{0.00005, 0, 0}));
  EXPECT_EQ(triangle.Data.NumFaces, 1);
  EXPECT_EQ(triangle.Data.NumVertices, 3);

  MeshClass quad;
  ASSERT_TRUE(quad.AddFacePts(p1, p2, p3, Pt3D{0, 1, 0}));
  ASSERT_EQ(quad.Data.NumFaces, 2);
  // The two triangles do not share vertices along the diagonal: each brings its own three corners
  // and normals, giving 2 * 3 = 6 of both.
  EXPECT_EQ(quad.Data.NumVertices, 6);
  EXPECT_EQ(quad.Data.NumNormals, 6);
  EXPECT_EQ(Vertices(quad.Data.Faces[1]), (std::vector<int>{3, 4, 5, -1}));
  EXPECT_EQ(Normals(quad.Data.Faces[1]), (std::vector<int>{3, 4, 5, -1}));
  EXPECT_FLOAT_EQ(quad.Data.Vertices[4].y, 1.f) << "the second triangle is (p3, p4, p1)";
  EXPECT_FLOAT_EQ(quad.Data.Normals[5].z, 1.f);
}

TEST(Mesh, FirstTriangleReservesOneGrowthStepAndManyTrianglesStayConsistent) {
  MeshClass mesh;
  const Pt3D t[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  ASSERT_TRUE(mesh.AddTriangle(t));
  // Three vertices of 12 bytes need 36 bytes, and the first allocation adds a step of 12288 to
  // that. The normals follow the same sum, and the faces add the same step to the size of their
  // one face.
  EXPECT_EQ(mesh.VertexBytes, 36 + 12288);
  EXPECT_EQ(mesh.NormalBytes, 36 + 12288);
  EXPECT_EQ(mesh.FaceBytes, 40 + 12288);
  EXPECT_EQ(mesh.CapacityReset, 0);
  // Enough triangles are appended to outgrow the first reservation many times: 15000 vertices of
  // 12 bytes need 180000 bytes. Triangle i starts at vertex 3 * i, so the last one uses 14997 to
  // 14999 and its first corner has x = 4999.
  for (int i = 1; i < 5000; ++i) {
    const Pt3D s[3] = {{double(i), 0, 0}, {i + 1.0, 0, 0}, {double(i), 1, 0}};
    ASSERT_TRUE(mesh.AddTriangle(s));
  }
  EXPECT_EQ(mesh.Data.NumFaces, 5000);
  EXPECT_EQ(mesh.Data.NumVertices, 15000);
  EXPECT_GE(mesh.VertexBytes, 15000 * 12);
  EXPECT_EQ(Vertices(mesh.Data.Faces[4999]), (std::vector<int>{14997, 14998, 14999, -1}));
  EXPECT_FLOAT_EQ(mesh.Data.Vertices[14997].x, 4999.f);
  EXPECT_TRUE(mesh.IndicesValid());
}

struct MeshGridCase {
  const char* what;
  std::vector<Pt3D> points;  // 2 x 2 grid, row by row
  bool swap;
  std::vector<int> v;
};

class MeshGridTest : public ::testing::TestWithParam<MeshGridCase> {};

TEST_P(MeshGridTest, DegenerateCornersLeaveTriangles) {
  const MeshGridCase& c = GetParam();
  // The same array is passed twice, for the points and for the normals, because only the resulting
  // indices are compared and the normal values do not matter.
  std::unique_ptr<MeshClass> mesh(MeshClass::BuildGrid(nullptr, 1, 1, c.points.data(), c.points.data(), 1, c.swap));
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->Data.NumFaces, 1);
  // The corner numbers in the case names are positions in the face, not point indices. In "corner
  // 0 on corner 1" the unswapped face is (0, 2, 3, 1) and points 0 and 2 coincide; the second
  // position is dropped, the rest close up to (0, 3, 1), and -1 fills the fourth place.
  EXPECT_EQ(Vertices(mesh->Data.Faces[0]), c.v) << c.what;
  EXPECT_EQ(Normals(mesh->Data.Faces[0]), c.v) << "normal mode 1 uses one normal per vertex";
}

// Without swapping the corners are (0, 2, 3, 1); with it (0, 1, 3, 2).
INSTANTIATE_TEST_SUITE_P(
    Closures, MeshGridTest,
    ::testing::Values(MeshGridCase{"plain quad", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, false, {0, 2, 3, 1}},
                      MeshGridCase{"corner 0 on corner 3", {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, false, {0, 2, 3, -1}},
                      MeshGridCase{"corner 0 on corner 1", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 1, 0}}, false, {0, 3, 1, -1}},
                      MeshGridCase{"corner 1 on corner 2", {{0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 0}}, false, {0, 2, 1, -1}},
                      MeshGridCase{"corner 2 on corner 3, swapped", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}}, true, {0, 1, 3, -1}}));

TEST(Mesh, GridNormalModeOtherThanOneUsesTheFirstCornerNormal) {
  const Pt3D pts[6] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}};
  std::unique_ptr<MeshClass> mesh(MeshClass::BuildGrid(nullptr, 1, 2, pts, pts, 2, true));
  ASSERT_EQ(mesh->Data.NumFaces, 2);
  // A grid of one by two cells has three points in a row, so the second cell starts at point 1 and
  // its corners are 1, 2, 2 + 3 = 5 and 1 + 3 = 4. All four corners then take normal 1, the index
  // of the first corner.
  EXPECT_EQ(Vertices(mesh->Data.Faces[1]), (std::vector<int>{1, 2, 5, 4}));
  EXPECT_EQ(Normals(mesh->Data.Faces[1]), (std::vector<int>{1, 1, 1, 1}));
}

TEST(Mesh, ReverseOnceTurnsEverythingReverseTwiceRestores) {
  auto mesh = TwoFaceMesh();
  // This is a copy by value, so it keeps the old arrays while the mesh is turned round below.
  const MeshData before = mesh->Data;
  mesh->ReverseDirection();
  EXPECT_EQ(mesh->Data.Reversed, 1);
  EXPECT_EQ(Vertices(mesh->Data.Faces[0]), (std::vector<int>{3, 2, 1, 0}));
  // A triangle swaps only its first and third corners, (1, 4, 2) to (2, 4, 1). Reversing all four
  // places, as for the quadrilateral, would bring the -1 to the front. Normal indices move with
  // their vertices, and the normal vectors themselves are negated.
  EXPECT_EQ(Vertices(mesh->Data.Faces[1]), (std::vector<int>{2, 4, 1, -1}));
  EXPECT_EQ(Normals(mesh->Data.Faces[1]), (std::vector<int>{2, 1, 4, -1}));
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(mesh->Data.Normals[i].z, -before.Normals[i].z);
  mesh->ReverseDirection();
  EXPECT_EQ(mesh->Data.Reversed, 0);
  for (int f = 0; f < 2; ++f) {
    EXPECT_EQ(Vertices(mesh->Data.Faces[f]), Vertices(before.Faces[f]));
    EXPECT_EQ(Normals(mesh->Data.Faces[f]), Normals(before.Faces[f]));
  }
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(mesh->Data.Normals[i].y, before.Normals[i].y);
}

TEST(Mesh, MirrorTurnsFacesRoundSoTheyStillFaceTheirNormals) {
  auto mesh = TwoFaceMesh();
  Xform3D mirror;
  // The mirror plane is x = 0, so vertex 4 goes from x = 2 to x = -2 and normal 2 from x = 0.6 to
  // x = -0.6.
  ASSERT_TRUE(Xform3DMirror(Pt3D{1, 0, 0}, &mirror));
  XformRequest request;
  request.xform = mirror;
  mesh->Transform(request);
  // The mirror keeps the normals' z but reverses the winding: every face swaps
  // corners 0 and 2 back to agree with them.
  EXPECT_EQ(Vertices(mesh->Data.Faces[0]), (std::vector<int>{2, 1, 0, 3}));
  // Vertex and normal indices have to swap together, or corners would take each other's normals.
  // For a quadrilateral (2, 1, 0, 3) runs round in the same sense as the full reversal (3, 2, 1,
  // 0), only starting at another corner, and the same swap leaves a triangle's -1 in place.
  EXPECT_EQ(Normals(mesh->Data.Faces[0]), (std::vector<int>{2, 1, 0, 3}));
  EXPECT_EQ(Vertices(mesh->Data.Faces[1]), (std::vector<int>{2, 4, 1, -1}));
  EXPECT_FLOAT_EQ(mesh->Data.Vertices[4].x, -2.f);
  EXPECT_FLOAT_EQ(mesh->Data.Normals[2].x, -0.6f);

  // A plain move leaves the faces as they are.
  auto moved = TwoFaceMesh();
  XformRequest shift;
  shift.xform.Translate(5, 0, 0);
  moved->Transform(shift);
  EXPECT_EQ(Vertices(moved->Data.Faces[0]), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FLOAT_EQ(moved->Data.Vertices[4].x, 7.f);
}

TEST(Mesh, CopyWithoutPointsOrVerticesIsNull) {
  MeshClass empty;
  // With neither defining points nor vertices there is nothing to copy, so callers of Copy have to
  // expect null.
  EXPECT_EQ(empty.Copy(Xform3D{}), nullptr);
  auto mesh = TwoFaceMesh();
  // The caller owns the entity that Copy returns. It comes back as the base type, hence the cast
  // below, and carries an entity id of its own.
  std::unique_ptr<EntData> copy(mesh->Copy(Xform3D{}));
  ASSERT_NE(copy, nullptr);
  auto* m = dynamic_cast<MeshClass*>(copy.get());
  ASSERT_NE(m, nullptr);
  EXPECT_NE(m->Header.EntityId, mesh->Header.EntityId);
  EXPECT_EQ(m->Data.NumFaces, 2);
  EXPECT_EQ(Vertices(m->Data.Faces[1]), Vertices(mesh->Data.Faces[1]));
}

TEST(Mesh, FaceListHoldsOneRecordWithEveryFace) {
  auto mesh = TwoFaceMesh();
  std::unique_ptr<FaceListClass> faces(mesh->MakeFaceList());
  ASSERT_EQ(faces->GetCount(), 1);
  // MakeFaceList puts the whole mesh into a single record with id 1. MeshToFaceList, used by the
  // pick tests, instead gives two records with ids 0 and 1, so the two lists are not
  // interchangeable.
  EXPECT_EQ(faces->Face(0).faceId, 1);
  EXPECT_EQ(faces->Face(0).vertices.size(), 5u);
  EXPECT_EQ(faces->Face(0).facets.size(), 2u);
  EXPECT_EQ(faces->Face(0).facets[1].vertex[1], 4);
  std::int32_t v = 0, f = 0;
  EXPECT_TRUE(GetFaceListCounts(mesh.get(), &v, &f));
  EXPECT_EQ(v, 5);
  EXPECT_EQ(f, 2);
  // A plain entity is no mesh, and both helpers report that by returning false.
  EntData other;
  EXPECT_FALSE(GetFaceListCounts(&other, &v, &f));
  EXPECT_FALSE(FlipFacets(&other));
}

TEST(Mesh, SmoothNormalsGivesOneNormalPerVertex) {
  MeshClass mesh;
  // Two triangles folded along the x axis by 90 degrees.
  const Pt3D a[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const Pt3D b[3] = {{1, 0, 0}, {0, 0, 0}, {0, 0, 1}};
  mesh.AddTriangle(a);
  mesh.AddTriangle(b);
  // AddTriangle stored the corner (0, 0, 0) twice, as vertices 0 and 4, so smoothing has to match
  // corners by position and not by index. The triangles' normals are (0, 0, 1) and (0, 1, 0);
  // their normalised sum is (0, 0.7071, 0.7071). Vertex 2 belongs to the first triangle alone and
  // keeps (0, 0, 1).
  mesh.SmoothNormals(20);
  ASSERT_EQ(mesh.Data.NumNormals, 6);
  EXPECT_EQ(Normals(mesh.Data.Faces[1]), Vertices(mesh.Data.Faces[1]));
  // The shared corner (0, 0, 0) averages the two faces' normals.
  EXPECT_NEAR(mesh.Data.Normals[0].z, 0.7071, 1e-3);
  EXPECT_NEAR(mesh.Data.Normals[0].y, 0.7071, 1e-3);
  EXPECT_NEAR(mesh.Data.Normals[2].z, 1.0, 1e-6) << "a corner of one face keeps that face's normal";
}

// Curves for the curve-driven meshes: straight lines through the two
// defining points of an entity of the test kind.
constexpr int kTestCurveKind = EntKind::kLine;

// The parameter t runs from 0 at the first defining point to 1 at the second, and the tangent has
// unit length. Both points must be set and differ, since a line of no length has no direction.
bool LineEvaluate(EntData* c, double t, Pt3D* p, Pt3D* tangent) {
  *p = c->Pts[0] + t * (c->Pts[1] - c->Pts[0]);
  *tangent = (c->Pts[1] - c->Pts[0]).Normalized();
  return true;
}
bool LineLength(EntData* c, double* out) {
  *out = Pt3DDistance(c->Pts[0], c->Pts[1]);
  return true;
}
bool LineAtDistance(EntData* c, double d, Pt3D* p, Pt3D* tangent) {
  return LineEvaluate(c, d / Pt3DDistance(c->Pts[0], c->Pts[1]), p, tangent);
}

class MeshLinkedTest : public zoltest::LinkCommandTest {
 protected:
  void SetUp() override {
    LinkCommandTest::SetUp();
    // Regenerate can sample the linked entities only once these functions are installed for their
    // kind, so this has to happen before a test builds a mesh from curves.
    CurveClass::Install(kTestCurveKind, {LineEvaluate, LineLength, LineAtDistance});
  }
  EntData* Line(const Pt3D& a, const Pt3D& b) {
    EntData* line = Add(kTestCurveKind);
    const Pt3D pts[2] = {a, b};
    // The two points end up in Pts[0] and Pts[1], which is where the installed functions look for
    // them.
    line->AssignPoints(pts, 2);
    return line;
  }
};

TEST_F(MeshLinkedTest, SpacedCurveMeshCopiesAsAFrozenGrid) {
  auto* mesh = Add<MeshClass>(EntKind::kMesh, MeshSubtype::kCurvesSpaced);
  mesh->Data.SampleCount = 10;
  mesh->Data.SpacingMode = 4;
  // The lines are linked in the order y = 0, 1, 2, and each becomes one row of the grid. Three
  // rows of 10 samples give 30 vertices, and 2 bands of 9 cells give 18 faces.
  for (int i = 0; i < 3; ++i) LINK_AddLink(Line({0, double(i), 0}, {9, double(i), 0}), mesh, LINK_MESH_CURVES, 0, 1);
  ASSERT_TRUE(mesh->Regenerate());
  ASSERT_EQ(mesh->Data.NumVertices, 30);
  EXPECT_EQ(mesh->Data.NumFaces, 18);
  // Vertex 5 is the sixth sample on the first line. Even spacing would put it at x = 5; the cosine
  // gives 9 * (0.5 - 0.5 * cos(100 degrees)), about 5.28.
  EXPECT_NEAR(mesh->Data.Vertices[5].x, 9 * (0.5 - 0.5 * std::cos(5 * 3.14159265358979 / 9)), 1e-5)
      << "spacing 4 crowds the samples at both ends";
  EXPECT_TRUE(mesh->IndicesValid());

  std::unique_ptr<EntData> copy(mesh->Copy(Xform3D{}));
  auto* frozen = dynamic_cast<MeshClass*>(copy.get());
  ASSERT_NE(frozen, nullptr);
  EXPECT_EQ(frozen->Header.SubType, MeshSubtype::kFrozenGrid);
  EXPECT_EQ(frozen->Data.RowCount, 3);
  EXPECT_EQ(frozen->Data.SampleCount, 10);
  // The copied vertices already hold the crowded spacing, and without curves there is nothing left
  // to sample, so the mode goes back to 0 while the row and sample counts stay to describe the
  // grid.
  EXPECT_EQ(frozen->Data.SpacingMode, 0);
  EXPECT_EQ(frozen->Links, nullptr) << "the copy is linked to nothing";
  const MeshData kept = frozen->Data;
  // The copy has no links to build from, so a rebuild that went ahead would have no curves to take
  // its rows from. The face count must come through unchanged.
  frozen->Regenerate();
  EXPECT_EQ(frozen->Data.NumFaces, kept.NumFaces) << "a frozen grid is never rebuilt";
}

TEST_F(MeshLinkedTest, ExtrusionFollowsItsProfile) {
  auto* mesh = Add<MeshClass>(EntKind::kMesh, MeshSubtype::kExtrusion);
  mesh->Data.ExtrudeVector = {0, 0, 2};
  mesh->Data.SampleCount = 5;
  EntData* profile = Line({0, 0, 0}, {4, 0, 0});
  LINK_AddLink(profile, mesh, LINK_MESH_PROFILE, 0, 1);
  ASSERT_TRUE(mesh->Regenerate());
  // Five samples along the profile and the same five moved by the extrusion vector make 10
  // vertices and 4 faces. Vertex 9 is the last of the moved row, hence z = 2.
  EXPECT_EQ(mesh->Data.NumVertices, 10);
  EXPECT_EQ(mesh->Data.NumFaces, 4);
  EXPECT_FLOAT_EQ(mesh->Data.Vertices[9].z, 2.f);
  // The tangent (1, 0, 0) crossed with (0, 0, 2) is (0, -2, 0), which normalises to y = -1.
  // Swapping the factors would turn the surface to face the other way.
  EXPECT_NEAR(mesh->Data.Normals[0].y, -1.0, 1e-6) << "tangent x extrusion";

  // The profile's point is changed directly, so the test asks for the rebuild itself. Vertex 4 is
  // the last sample of the first row and has to land on the new end at x = 8.
  profile->Pts[1] = {8, 0, 0};
  mesh->Regenerate();
  EXPECT_FLOAT_EQ(mesh->Data.Vertices[4].x, 8.f) << "the rebuild follows the changed profile";

  std::unique_ptr<EntData> copy(mesh->Copy(Xform3D{}));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(dynamic_cast<MeshClass*>(copy.get())->Data.NumFaces, 4);
}

TEST_F(MeshLinkedTest, SnapshotUndoBringsTheGeometryBack) {
  auto* mesh = Add<MeshClass>(EntKind::kMesh, MeshSubtype::kExplicit);
  const Pt3D t[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mesh->AddTriangle(t);
  ASSERT_TRUE(undo_.BeginGroup("Change", 1));
  // The snapshot has to be taken inside an open group and before the first change, because undo
  // returns the mesh to the state at this call: one face, not reversed.
  mesh->UndoAction(6, 0);
  const Pt3D u[3] = {{5, 5, 5}, {6, 5, 5}, {5, 6, 5}};
  mesh->AddTriangle(u);
  mesh->ReverseDirection();
  undo_.CloseGroup();
  undo_.PerformUndo(0);
  EXPECT_EQ(mesh->Data.NumFaces, 1);
  EXPECT_EQ(mesh->Data.Reversed, 0);
  EXPECT_FLOAT_EQ(mesh->Data.Normals[0].z, 1.f);
  undo_.PerformRedo(0);
  EXPECT_EQ(mesh->Data.NumFaces, 2);
  EXPECT_EQ(mesh->Data.Reversed, 1);
  // AddTriangle depends on the counts and the arrays agreeing, so appending a third face shows
  // that the redone state can still grow.
  EXPECT_TRUE(mesh->AddTriangle(t)) << "appending works on after a replay";
  EXPECT_EQ(mesh->Data.NumFaces, 3);
}

TEST(Mesh, UndoActionOutsideTheRangeDoesNothing) {
  // The mesh stands alone with no undo group open, and codes 0 and 16 must be turned away without
  // touching it. The snapshot test uses code 6, which is accepted.
  auto mesh = TwoFaceMesh();
  mesh->UndoAction(0, 0);
  mesh->UndoAction(16, 0);
  EXPECT_EQ(mesh->Data.NumFaces, 2);
}

// The mesh record in both stream forms.
class MeshRecordTest : public StreamTest, public ::testing::WithParamInterface<short> {
 protected:
  std::string Saved(MeshClass& mesh) {
    mesh.SaveData(stream_, GetParam(), 10);
    // The marker 777 follows the record directly. A loader that reads too little or too much
    // leaves the stream elsewhere, and the next read then does not give 777.
    ModelWriteLong(stream_, GetParam(), 777);
    // The text reader's end-of-stream mark starts afresh for this stream.
    ModelTextResetLevel();
    return Contents();
  }
};

TEST_P(MeshRecordTest, RecordRoundTrips) {
  const short mode = GetParam();
  auto mesh = TwoFaceMesh();
  // The flag is set by itself, without turning the faces or normals. Loading has to restore it the
  // same way, so normal 3 still has y = -0.6 afterwards.
  mesh->Data.Reversed = 1;
  mesh->Data.SpacingMode = 3;
  mesh->Data.ExtrudeVector = {1, 2, 3};
  mesh->Data.SampleCount = 12;
  mesh->Data.ParamDouble[4] = 0.25;
  mesh->Data.ParamByte = 9;
  Saved(*mesh);
  MeshClass loaded;
  ASSERT_EQ(loaded.LoadData(stream_, mode), kEntKeep);
  EXPECT_EQ(ModelReadLong(stream_, mode), 777) << "the reader ends at the record's end";
  EXPECT_EQ(loaded.Data.NumVertices, 5);
  EXPECT_EQ(loaded.Data.NumNormals, 5);
  ASSERT_EQ(loaded.Data.NumFaces, 2);
  EXPECT_EQ(Vertices(loaded.Data.Faces[1]), Vertices(mesh->Data.Faces[1]));
  EXPECT_EQ(Normals(loaded.Data.Faces[1]), Normals(mesh->Data.Faces[1]));
  EXPECT_FLOAT_EQ(loaded.Data.Normals[3].y, -0.6f);
  EXPECT_EQ(loaded.Data.Reversed, 1);
  EXPECT_EQ(loaded.Data.SpacingMode, 3);
  EXPECT_DOUBLE_EQ(loaded.Data.ExtrudeVector.z, 3);
  EXPECT_DOUBLE_EQ(loaded.Data.SampleCount, 12);
  EXPECT_DOUBLE_EQ(loaded.Data.ParamDouble[4], 0.25);
  EXPECT_EQ(loaded.Data.ParamByte, 9);
}

TEST_P(MeshRecordTest, MeshWithoutFacesWritesItsCountsOnly) {
  const short mode = GetParam();
  MeshClass mesh;
  const Pt3D v[2] = {{1, 1, 1}, {2, 2, 2}};
  // Vertices are set but no normals or faces, so the loaded mesh has no vertices at all. The
  // marker still has to be read correctly, which shows that writer and reader agree on leaving the
  // arrays out.
  mesh.SetVertices(v, 2);
  Saved(mesh);
  MeshClass loaded;
  ASSERT_EQ(loaded.LoadData(stream_, mode), kEntKeep);
  EXPECT_EQ(ModelReadLong(stream_, mode), 777);
  EXPECT_EQ(loaded.Data.NumFaces, 0);
  EXPECT_EQ(loaded.Data.NumVertices, 0) << "a mesh without all three arrays keeps none";
}

TEST_P(MeshRecordTest, ThreeVertexMeshReadsTrianglesOnly) {
  const short mode = GetParam();
  MeshClass mesh;
  const Pt3D v[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mesh.SetVertices(v, 3);
  // The vertices double as normals because only the indices are under test.
  mesh.SetNormals(v, 3);
  MeshFace face;
  // Index 2 is valid in a mesh of three vertices, so a range check would let it through. The
  // loader has to turn it into -1 because of the vertex count.
  face.vertex[3] = 2;  // a stored fourth index the reader drops
  face.normal[3] = 2;
  mesh.SetFaces(&face, 1);
  Saved(mesh);
  MeshClass loaded;
  ASSERT_EQ(loaded.LoadData(stream_, mode), kEntKeep);
  EXPECT_EQ(loaded.Data.Faces[0].vertex[3], -1);
  EXPECT_EQ(loaded.Data.Faces[0].normal[3], -1);
}

TEST_P(MeshRecordTest, OtherVersionIsSkippedToTheRecordEnd) {
  const short mode = GetParam();
  auto mesh = TwoFaceMesh();
  std::string bytes = Saved(*mesh);
  MeshClass probe;
  // Find the version: write a record with a marker version through the same
  // writer and compare.
  Replace(bytes);
  const long start = std::ftell(stream_);
  // The record starts with its length, so reading that leaves the stream at the version. The
  // position found here says which byte to patch.
  ModelReadLength(stream_, mode);
  const long versionAt = std::ftell(stream_);
  std::rewind(stream_);
  (void)start;
  if (mode == kModelStreamBinary) {
    // The version is written as a short of value 1. Changing its second byte makes it some other
    // number in either byte order.
    bytes[static_cast<std::size_t>(versionAt) + 1] = 2;
  } else {
    const std::size_t one = bytes.find('1', static_cast<std::size_t>(versionAt));
    ASSERT_NE(one, std::string::npos);
    // One digit replaces another, so the record keeps its size and the stored length still leads
    // to its end.
    bytes[one] = '2';
  }
  Replace(bytes);
  // An unknown version is skipped, not failed: the loader uses the length to pass over the record,
  // and the marker behind it reads normally.
  EXPECT_EQ(probe.LoadData(stream_, mode), kEntSkip);
  EXPECT_EQ(ModelReadLong(stream_, mode), 777);
  EXPECT_EQ(probe.Data.NumFaces, 0);
}

INSTANTIATE_TEST_SUITE_P(Forms, MeshRecordTest, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         [](const auto& info) { return info.param == kModelStreamText ? "Text" : "Binary"; });

// Damaged binary records: every one fails without reading past its bytes.
struct Damage {
  const char* what;
  // These are the counts the record claims; the arrays written behind them stay the same in every
  // case.
  std::int32_t vertices, normals, faces;
  int badIndex;       // a face index written in place of a good one; 0 for none
  int truncateBytes;  // bytes cut from the end of the record
};

class MeshDamageTest : public StreamTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(MeshDamageTest, DamagedRecordFails) {
  const Damage& d = GetParam();
  const short mode = kModelStreamBinary;
  // The header is written by hand in the order the loader reads it. RecordWrittenValueByValueLoads
  // writes the same header with good counts and loads, so a failure here comes from the damage and
  // not from the layout.
  const long field = ModelWriteLengthBegin(stream_, mode);
  ModelWriteShort(stream_, mode, 1);
  ModelWriteLong(stream_, mode, d.vertices);
  ModelWriteLong(stream_, mode, d.normals);
  ModelWriteLong(stream_, mode, d.faces);
  ModelWriteChar(stream_, mode, 0);
  for (int i = 0; i < 4; ++i) ModelWriteShort(stream_, mode, 0);
  for (int i = 0; i < 13; ++i) ModelWriteDouble(stream_, mode, 0);
  ModelWriteChar(stream_, mode, 0);
  // Arrays for a small mesh of 4 vertices, 4 normals and 1 face, whatever
  // the counts claim.
  for (int i = 0; i < 24; ++i) ModelWriteFloat(stream_, mode, 0.5f);
  // The bad index replaces the last vertex corner only, and the four normal indices after it stay
  // valid. Zero can mean "no damage" because 0 would itself be a good index.
  const int face[8] = {0, 1, 2, d.badIndex ? d.badIndex : 3, 0, 1, 2, 3};
  for (int v : face) ModelWriteLong(stream_, mode, v);
  ModelWriteLengthEnd(stream_, mode, field);
  std::string bytes = Contents();
  // The cut comes after the length was filled in, so the record still promises the bytes that are
  // gone.
  bytes.resize(bytes.size() - static_cast<std::size_t>(d.truncateBytes));
  Replace(bytes);
  MeshClass loaded;
  EXPECT_EQ(loaded.LoadData(stream_, mode), kEntLoadFailed) << d.what;
  EXPECT_EQ(loaded.Data.NumFaces, 0);
  EXPECT_TRUE(loaded.Data.Vertices.empty());
}

// Index 4 is the first one past four vertices. For the huge counts, 0x20000000 vertices of 12
// bytes come to 6442450944 bytes, more than 32 bits can hold, so a size worked out in 32 bits
// would wrap to a smaller one and could seem to fit.
INSTANTIATE_TEST_SUITE_P(Records, MeshDamageTest,
                         ::testing::Values(Damage{"vertex index past the count", 4, 4, 1, 4, 0},
                                           Damage{"negative vertex index", 4, 4, 1, -7, 0},
                                           Damage{"counts beyond the record", 4, 4, 100, 0, 0},
                                           Damage{"huge counts", 0x20000000, 0x20000000, 0x20000000, 0, 0},
                                           Damage{"negative count", -4, 4, 1, 0, 0},
                                           Damage{"record cut short", 4, 4, 1, 0, 20}));

// A record written value by value, as any writer of the format may, reads
// the same as the mesh's own chunked arrays.
TEST_F(MeshDamageTest, RecordWrittenValueByValueLoads) {
  const short mode = kModelStreamBinary;
  const long field = ModelWriteLengthBegin(stream_, mode);
  ModelWriteShort(stream_, mode, 1);
  for (std::int32_t count : {4, 4, 1}) ModelWriteLong(stream_, mode, count);
  ModelWriteChar(stream_, mode, 0);
  for (int i = 0; i < 4; ++i) ModelWriteShort(stream_, mode, 0);
  for (int i = 0; i < 13; ++i) ModelWriteDouble(stream_, mode, 0);
  ModelWriteChar(stream_, mode, 0);
  // Each float is half its position, so a shifted read shows at once. Vertex 1 has its y at
  // position 4, giving 2.0; the normals start at position 12, so normal 3 has its z at 12 + 9 + 2
  // = 23, giving 11.5.
  for (int i = 0; i < 24; ++i) ModelWriteFloat(stream_, mode, 0.5f * i);
  // The first four numbers are the face's vertex indices and the last four its normal indices,
  // given in opposite order so that the two cannot be confused.
  for (int v : {0, 1, 2, 3, 3, 2, 1, 0}) ModelWriteLong(stream_, mode, v);
  ModelWriteLengthEnd(stream_, mode, field);
  // The returned bytes are not needed; the call is made because it leaves the stream ready to be
  // read from the start.
  Contents();
  MeshClass loaded;
  ASSERT_EQ(loaded.LoadData(stream_, mode), kEntKeep);
  EXPECT_FLOAT_EQ(loaded.Data.Vertices[1].y, 2.f);
  EXPECT_FLOAT_EQ(loaded.Data.Normals[3].z, 11.5f);
  EXPECT_EQ(Normals(loaded.Data.Faces[0]), (std::vector<int>{3, 2, 1, 0}));
}

TEST(MeshArrays, CountOfZeroReadsNothing) {
  MeshData out;
  out.Vertices.resize(3);
  // The normal count is zero, so the function has to return before it touches the stream, which is
  // null here. The three vertices put in beforehand show that it also empties the output.
  EXPECT_FALSE(ReadMeshArrays(nullptr, kModelStreamBinary, 3, 0, 1, &out));
  EXPECT_TRUE(out.Vertices.empty());
}

}  // namespace
