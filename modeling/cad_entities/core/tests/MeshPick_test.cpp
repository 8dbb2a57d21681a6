#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/MeshClass.h"
#include "math/FaceList.h"
#include "cad_entities/core/tests/display_fixture.h"

namespace {

// A quadrilateral over (0,0)-(4,4) and a triangle (6,0) (9,0) (6,3), all at
// z = 0, seen from the top: model (x, y) is at screen (100 + 10x, 100 - 10y).
// The facets are picked by the ray under the centre of the pick square.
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
  bool hit;
};

class MeshPickTest : public DisplayTest, public ::testing::WithParamInterface<FacePickCase> {
 protected:
  static void RectAt(double x, double y, double rect[4]) {
    PickRectAt(gCurView, static_cast<short>(std::lround(100 + 10 * x)), static_cast<short>(std::lround(100 - 10 * y)),
               8, rect);
  }
};

// A mesh's face list holds every facet twice, as faces 0 and 1: a hit
// names both, each at the point under the cursor.
TEST_P(MeshPickTest, FacetsAnswerUnderTheCentre) {
  const FacePickCase& c = GetParam();
  auto mesh = QuadAndTriangle();
  SelectRequest request;
  double rect[4];
  RectAt(c.x, c.y, rect);
  PickRecord record;
  const short hit = PickMesh(mesh.get(), &request, rect, &record);
  if (!c.hit) {
    EXPECT_EQ(hit, 0) << c.what;
    EXPECT_EQ(record.Entity, nullptr) << c.what;
    EXPECT_EQ(record.HitCount, 0) << c.what;
    return;
  }
  ASSERT_EQ(hit, 1) << c.what;
  EXPECT_EQ(record.Entity, mesh.get());
  EXPECT_EQ(record.Kind, 6);
  ASSERT_EQ(record.HitCount, 2) << c.what;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(record.Hits[static_cast<std::size_t>(i)], i) << c.what;
    EXPECT_NEAR(record.HitPoints[i].x, c.x, 1e-9) << c.what;
    EXPECT_NEAR(record.HitPoints[i].y, c.y, 1e-9) << c.what;
    EXPECT_NEAR(record.HitPoints[i].z, 0, 1e-9);
  }
  EXPECT_EQ(record.HitParams[0], 0.5);
  // The entity's own pick reaches the face test too.
  PickRecord whole;
  EXPECT_EQ(mesh->Pick(&request, rect, &whole), 1) << c.what;
  EXPECT_EQ(whole.Kind, 6) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, MeshPickTest,
                         ::testing::Values(FacePickCase{"inside the quadrilateral", 1, 2, true},
                                           FacePickCase{"inside the quadrilateral's second half", 3, 3.5, true},
                                           FacePickCase{"inside the triangle", 6.5, 0.8, true},
                                           FacePickCase{"just outside an edge", -0.3, 2, false},
                                           FacePickCase{"beside the triangle's long side", 8, 2, false},
                                           FacePickCase{"far from every face", -5, -5, false}));

TEST_F(DisplayTest, MeshFaceWithAnIndexOutsideTheVerticesIsPassedOver) {
  auto mesh = QuadAndTriangle();
  mesh->Data.Faces[0].vertex[2] = 99;
  mesh->Data.Faces[1].vertex[0] = -3;
  mesh->Data.Faces[1].vertex[3] = 7;  // a fourth corner just past the nodes
  SelectRequest request;
  double rect[4];
  PickRectAt(gCurView, 110, 80, 8, rect);  // inside the quadrilateral
  PickRecord record;
  EXPECT_EQ(PickMesh(mesh.get(), &request, rect, &record), 0);
  PickRectAt(gCurView, 165, 92, 8, rect);  // inside the triangle
  EXPECT_EQ(PickMesh(mesh.get(), &request, rect, &record), 0);
  EXPECT_EQ(PickMesh(nullptr, &request, rect, &record), 0);
}

// The second face indexes the nodes from the end; a triangle's missing
// fourth corner must stay missing rather than become the node count.
TEST_F(DisplayTest, MeshFaceListKeepsTrianglesTriangles) {
  auto mesh = QuadAndTriangle();
  std::unique_ptr<FaceListClass> faces(MeshToFaceList(mesh.get()));
  ASSERT_TRUE(faces);
  ASSERT_EQ(faces->GetCount(), 2);
  for (int f = 0; f < 2; ++f) {
    const FaceRecord& face = faces->Face(static_cast<std::size_t>(f));
    EXPECT_EQ(face.faceId, f);
    ASSERT_EQ(face.vertices.size(), 7u);
    ASSERT_EQ(face.facets.size(), 2u);
    const FacetRecord& triangle = face.facets[1];
    EXPECT_EQ(triangle.vertex[3], -1) << "face " << f;
    for (int k = 0; k < 3; ++k) {
      const DPt3D& v = face.vertices[static_cast<std::size_t>(triangle.vertex[k])];
      const DPt3D& expected = mesh->Data.Vertices[static_cast<std::size_t>(4 + k)];
      EXPECT_EQ(v.x, expected.x) << "face " << f << " corner " << k;
      EXPECT_EQ(v.y, expected.y) << "face " << f << " corner " << k;
    }
  }
}

// A mesh whose vertices are still to be built keeps only its defining points
// (a grid's corners, say): the lines between consecutive ones answer at the
// middle of the part inside the pick square; a single point answers by
// itself.
TEST_F(DisplayTest, MeshWithoutFacesIsHitOnTheLinesBetweenItsDefiningPoints) {
  struct Case {
    const char* what;
    int points;
    double x, y;  // model point under the cursor
    int index;    // -2: no hit
    double hitX, hitY;
  };
  const Pt3D path[3] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};
  const Case cases[] = {
      {"middle of the first segment", 3, 2, 0.1, -1, 2, 0},
      {"middle of the second segment", 3, 4.2, 2, -1, 4, 2},
      {"beyond the last point", 3, 4, 6, -2, 0, 0},
      {"across the gap the path does not close", 3, 2, 2, -2, 0, 0},
      {"on a single point", 1, 0.2, 0, 0, 0, 0},
      {"beside a single point", 1, 2, 0, -2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeshClass mesh;
    mesh.AssignPoints(path, c.points);
    SelectRequest request;
    double rect[4];
    PickRectAt(gCurView, static_cast<short>(std::lround(100 + 10 * c.x)), static_cast<short>(std::lround(100 - 10 * c.y)),
               8, rect);
    PickRecord record;
    const short hit = mesh.Pick(&request, rect, &record);
    if (c.index < -1) {
      EXPECT_EQ(hit, 0);
      continue;
    }
    ASSERT_EQ(hit, 1);
    EXPECT_EQ(record.Hits[0], c.index);
    EXPECT_NEAR(record.HitPoints[0].x, c.hitX, 1e-9);
    EXPECT_NEAR(record.HitPoints[0].y, c.hitY, 1e-9);
  }
  EntData none;
  SelectRequest request;
  const double rect[4] = {-1, -1, 1, 1};
  PickRecord record;
  EXPECT_EQ(PickEntSegments(&none, &request, rect, &record), 0) << "no defining points";
}

}  // namespace
