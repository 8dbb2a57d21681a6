#include <gtest/gtest.h>

#include <memory>

#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/tests/display_fixture.h"

namespace {

// A quadrilateral over (0,0)-(4,4) and a triangle (6,0) (9,0) (6,3), all at
// z = 0, seen from the top: model (x, y) is at screen (100 + 10x, 100 - 10y).
// The vertex run 0-1-2-3-4-5-6 is what the vertex test sees; the cases pick
// away from it so that only the faces can answer.
std::unique_ptr<MeshClass> QuadAndTriangle() {
  auto mesh = std::make_unique<MeshClass>();
  const Pt3D v[7] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {6, 0, 0}, {9, 0, 0}, {6, 3, 0}};
  const Pt3D n[1] = {{0, 0, 1}};
  mesh->SetVertices(v, 7);
  mesh->SetNormals(n, 1);
  MeshFace faces[2];
  for (int i = 0; i < 4; ++i) {
    faces[0].vertex[i] = i;
    faces[0].normal[i] = 0;
  }
  for (int i = 0; i < 3; ++i) {
    faces[1].vertex[i] = 4 + i;
    faces[1].normal[i] = 0;
  }
  mesh->SetFaces(faces, 2);
  return mesh;
}

struct FacePickCase {
  const char* what;
  double x, y;  // model point under the cursor
  int face;     // face hit; -1 for none
  double hitX, hitY;
};

class MeshPickTest : public DisplayTest, public ::testing::WithParamInterface<FacePickCase> {};

TEST_P(MeshPickTest, FacesAnswerInsideAndNearTheirEdges) {
  const FacePickCase& c = GetParam();
  auto mesh = QuadAndTriangle();
  SelectRequest request;
  request.X = static_cast<short>(100 + 10 * c.x);
  request.Y = static_cast<short>(100 - 10 * c.y);
  PickResult result;
  const short hit = PickMesh(mesh.get(), &request, 0, &result);
  if (c.face < 0) {
    EXPECT_EQ(hit, 0) << c.what;
    EXPECT_EQ(result.entity, nullptr) << c.what;
    return;
  }
  ASSERT_EQ(hit, 1) << c.what;
  EXPECT_EQ(result.entity, mesh.get());
  EXPECT_EQ(result.index, c.face) << c.what;
  EXPECT_NEAR(result.point.x, c.hitX, 1e-9) << c.what;
  EXPECT_NEAR(result.point.y, c.hitY, 1e-9) << c.what;
  EXPECT_NEAR(result.point.z, 0, 1e-9);
  // The entity's own pick reaches the face test too.
  PickResult whole;
  EXPECT_EQ(mesh->Pick(&request, 0, &whole), 1) << c.what;
  EXPECT_EQ(whole.index, c.face) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeshPickTest,
    ::testing::Values(FacePickCase{"inside the quadrilateral", 1, 2, 0, 1, 2},
                      FacePickCase{"inside the quadrilateral's second half", 3, 3.5, 0, 3, 3.5},
                      FacePickCase{"inside the triangle", 6.5, 0.8, 1, 6.5, 0.8},
                      FacePickCase{"just outside an edge the vertex run does not draw", -0.3, 2, 0, 0, 2},
                      FacePickCase{"beside the triangle's long side, out of reach", 8, 2, -1, 0, 0},
                      FacePickCase{"far from every face", -5, -5, -1, 0, 0}));

TEST_F(DisplayTest, MeshFaceWithAnIndexOutsideTheVerticesIsPassedOver) {
  auto mesh = QuadAndTriangle();
  mesh->Data.Faces[0].vertex[2] = 99;
  mesh->Data.Faces[1].vertex[0] = -3;
  SelectRequest request;
  request.X = 110;
  request.Y = 80;  // inside the quadrilateral
  PickResult result;
  EXPECT_EQ(PickMesh(mesh.get(), &request, 0, &result), 0);
  EXPECT_EQ(PickMesh(nullptr, &request, 5, &result), 5);
}

TEST_F(DisplayTest, FacetPickRefusesTooFewCorners) {
  EntData e;
  const Pt3D corners[2] = {{0, 0, 0}, {4, 4, 0}};
  SelectRequest request;
  request.X = 120;
  request.Y = 80;
  EXPECT_EQ(PickFacet(&e, &request, corners, 2, 0, 0, nullptr), 0);
}


// A mesh whose vertices are still to be built keeps only its defining points
// (a grid's corners, say): the lines between consecutive ones answer, with
// the segment's first point as index; a single point answers by itself.
TEST_F(DisplayTest, MeshWithoutFacesIsHitOnTheLinesBetweenItsDefiningPoints) {
  struct Case {
    const char* what;
    int points;
    double x, y;  // model point under the cursor
    int index;    // -1: no hit
    double hitX, hitY;
  };
  const Pt3D path[3] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};
  const Case cases[] = {
      {"middle of the first segment", 3, 2, 0.1, 0, 2, 0},
      {"middle of the second segment", 3, 4.2, 2, 1, 4, 2},
      {"beyond the last point", 3, 4, 6, -1, 0, 0},
      {"across the gap the path does not close", 3, 2, 2, -1, 0, 0},
      {"on a single point", 1, 0.2, 0, 0, 0, 0},
      {"beside a single point", 1, 2, 0, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeshClass mesh;
    mesh.AssignPoints(path, c.points);
    SelectRequest request;
    request.X = static_cast<short>(100 + 10 * c.x);
    request.Y = static_cast<short>(100 - 10 * c.y);
    PickResult result;
    const short hit = mesh.Pick(&request, 0, &result);
    if (c.index < 0) {
      EXPECT_EQ(hit, 0);
      continue;
    }
    ASSERT_EQ(hit, 1);
    EXPECT_EQ(result.index, c.index);
    EXPECT_NEAR(result.point.x, c.hitX, 1e-9);
    EXPECT_NEAR(result.point.y, c.hitY, 1e-9);
  }
  EntData none;
  SelectRequest request;
  EXPECT_EQ(PickEntSegments(&none, &request, 7, nullptr), 7) << "no defining points";
}

}  // namespace
