// Spline conversion, areas, edge and face checks, edge ids at a point and the
// per-edge records of bound entities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "acis/AcisBinding.h"
#include "acis/AcisBodyOps.h"
#include "acis/AcisItemCheck.h"
#include "acis/EdgeFaceIds.h"
#include "acis_fixture.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Attributes.h"
#include "kernel/Pieces.h"
#include "kernel/Transform.h"

namespace {

using kern::ItemFault;

class BodyOps : public acistest::AcisTest {
 protected:
  // Radius 2 and height 3, the numbers the expected area below is worked out from.
  static kern::Body* Cylinder() {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 2, 1, 2, nullptr, body).ok());
    return body.release();
  }
  // Takes over the body and deletes it once the piece is made. The item refers into that body, so
  // the deletion has to come last, and the caller must not use the body or its items afterwards.
  static kern::Body* Piece(kern::Body* body, const kern::Ref& item) {
    kern::BodyPtr piece;
    EXPECT_TRUE(kern::PieceBody(item, piece).ok());
    delete body;
    return piece.release();
  }
};

TEST_F(BodyOps, SplineConversionKeepsIdsAndArea) {
  SolidClass solid;
  // A solid without a body is answered with 0 and left unconverted.
  EXPECT_EQ(ConvertAcisEntityToSpline(&solid), 0);
  ReplaceAcisEntity(&solid, Cylinder(), 0);
  const std::vector<int> faces = FaceIds(solid.data.body), edges = EdgeIds(solid.data.body);
  const kern::Body* before = solid.data.body;
  ASSERT_EQ(ConvertAcisEntityToSpline(&solid), 1);
  // The conversion binds a new body, so pointers and refs into the old one do not carry over; only
  // the ids do. The old pointer is compared here, never followed.
  EXPECT_NE(solid.data.body, before);
  EXPECT_EQ(FaceIds(solid.data.body), faces);
  EXPECT_EQ(EdgeIds(solid.data.body), edges);
  double area = 0;
  ASSERT_EQ(GetAcisEntityArea(solid.data.body, &area), 1);
  // The side is 2π * 2 * 3 = 12π and the two caps are 2π * 4 = 8π, together 20π or about 62.83.
  // The converted surfaces may differ from that by a thousandth, about 0.063.
  const double expected = 2 * std::numbers::pi * 2 * 3 + 2 * std::numbers::pi * 4;
  EXPECT_NEAR(area, expected, expected * 0.001);
}

TEST_F(BodyOps, AreaOfABoxFace) {
  kern::BodyPtr box(Box(4, 3, 2));
  double area = -1;
  EXPECT_EQ(GetAcisEntityArea(nullptr, &area), 0);
  // A refused call leaves the caller's value untouched.
  EXPECT_EQ(area, -1);
  std::multiset<long> areas;
  for (const kern::Ref& face : kern::Faces(*box)) {
    ASSERT_EQ(GetAcisEntityArea(face, &area), 1);
    // Rounding lets the areas be compared as whole numbers in whatever order the faces come; the
    // next check keeps the rounding from hiding a real error. A 4 by 3 by 2 box has two faces each
    // of 12, 8 and 6.
    areas.insert(std::lround(area));
    EXPECT_NEAR(area, static_cast<double>(std::lround(area)), 0.012);
  }
  EXPECT_EQ(areas, (std::multiset<long>{6, 6, 8, 8, 12, 12}));
}

// Order decides, not gravity: NoGeometry grades 2 and Irregular 3, so the pair gives 3 or 2
// depending on which comes last. Faults without a grade, such as SelfIntersecting, are passed
// over, so BadDegeneracy followed by two of them still gives 5, and one of them alone gives 1 like
// an empty list.
TEST_F(BodyOps, CheckSeverityIsThatOfTheLastGradedFault) {
  struct Case {
    std::vector<ItemFault> faults;
    short severity;
  };
  const Case cases[] = {
      {{}, 1},
      {{ItemFault::NoGeometry, ItemFault::Irregular}, 3},
      {{ItemFault::Irregular, ItemFault::NoGeometry}, 2},
      {{ItemFault::CoincidentPoints, ItemFault::BadDegeneracy}, 5},
      {{ItemFault::BadDegeneracy, ItemFault::SelfIntersecting, ItemFault::NotClosed}, 5},
      {{ItemFault::SelfIntersecting}, 1},
      {{ItemFault::NotG1}, 7},
      {{ItemFault::NotC1}, 8},
      {{ItemFault::BadRange}, 9},
      {{ItemFault::NotSameParameter, ItemFault::CoincidentPoints}, 4},
  };
  for (const Case& c : cases) {
    std::string message = "old";
    EXPECT_EQ(GradeItemFaults(c.faults, &message), c.severity);
    // The old text must be cleared when nothing was graded, so that a caller reusing the string
    // does not show a stale message.
    EXPECT_EQ(message.empty(), c.severity == 1);
    EXPECT_EQ(GradeItemFaults(c.faults, nullptr), c.severity);
  }
}

TEST_F(BodyOps, CurveAndFaceChecksOfBoundEntities) {
  ACurveClass curve;
  SolidClass solid;
  std::string message = "old";
  // 0 means there was nothing to check, which is distinct from 1 for a check that found no fault.
  EXPECT_EQ(CheckCurveEntity(&curve, &message), 0);
  EXPECT_EQ(CheckFaceEntity(&solid, &message), 0);
  EXPECT_EQ(CheckCurveEntity(nullptr, nullptr), 0);

  kern::Body* box = Box();
  // The helper deletes the box, so the second entity below gets a box of its own.
  ReplaceAcisEntity(&curve, Piece(box, kern::Edges(*box)[0]), 0);
  ReplaceAcisEntity(&solid, Box(), 0);
  EXPECT_EQ(CheckCurveEntity(&curve, &message), 1);
  EXPECT_EQ(message, "");
  EXPECT_EQ(CheckFaceEntity(&solid, nullptr), 1);
  // A body of edges only has no face to check.
  EXPECT_EQ(CheckFaceEntity(&curve, nullptr), 0);
}

TEST_F(BodyOps, EdgesAtACornerOfAMovedBox) {
  SolidClass solid;
  std::vector<int> ids;
  EXPECT_EQ(CollectEdgeIdsAtPoint(&solid, Pt3D(0, 0, 0), ids), 0);
  kern::Body* box = Box(100, 60, 40);
  kern::Xform move;
  // The box is centred on the origin, so this takes its corner from (50, 30, 20) to (60, 30, 20)
  // and its x range to -40 through 60.
  move.t = {10, 0, 0};
  ASSERT_TRUE(kern::Transform(*box, move).ok());
  ReplaceAcisEntity(&solid, box, 0);

  ASSERT_EQ(CollectEdgeIdsAtPoint(&solid, Pt3D(60, 30, 20), ids), 1);
  ASSERT_EQ(ids.size(), 3u);
  const std::vector<int> all = EdgeIds(solid.data.body);
  for (int id : ids) EXPECT_NE(std::find(all.begin(), all.end(), id), all.end());
  // Three edges meet at a box corner, and none may be listed twice.
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3u);
  // Appends; the unmoved corner and a point just outside the tolerance add nothing.
  EXPECT_EQ(CollectEdgeIdsAtPoint(&solid, Pt3D(50, 30, 20), ids), 1);
  EXPECT_EQ(CollectEdgeIdsAtPoint(&solid, Pt3D(60, 30, 20 + 2e-6), ids), 1);
  // The point (50, 30, 20) now lies inside the edge running along x from -40 to 60 and still adds
  // nothing, so only an edge's ends count. Both calls answer 1 all the same: the answer tells that
  // a body was searched, not that edges were found.
  EXPECT_EQ(ids.size(), 3u);
  // Edges without an id are left out.
  for (const kern::Ref& edge : kern::Edges(*solid.data.body)) {
    // Relies on the ids of the first search, so the list may only be cleared after this loop.
    if (GetTopologyId(edge) == ids[0]) {
      ASSERT_TRUE(kern::SetId(edge, kern::NoId).ok());
    }
  }
  ids.clear();
  CollectEdgeIdsAtPoint(&solid, Pt3D(60, 30, 20), ids);
  EXPECT_EQ(ids.size(), 2u);
}

TEST_F(BodyOps, EdgeRecordsFilledOnlyWhenTheCountsMatch) {
  SolidClass solid;
  ReplaceAcisEntity(&solid, Box(), 0);
  const std::vector<int> faces = FaceIds(solid.data.body), edges = EdgeIds(solid.data.body);
  // Eleven records for twelve edges: nothing is filled, because records are matched to edges by
  // position and a wrong count would pair them wrongly. The call still answers 1.
  solid.data.features.resize(edges.size() - 1);
  EXPECT_EQ(RecordEdgeFaceIds(&solid), 1);
  for (const SolidFeature& record : solid.data.features) EXPECT_EQ(record.featureId, -1);

  solid.data.features.resize(edges.size());
  EXPECT_EQ(RecordEdgeFaceIds(&solid), 1);
  for (size_t i = 0; i < edges.size(); ++i) {
    const SolidFeature& record = solid.data.features[i];
    // Record i belongs to the edge at position i of the id list, and int3 and int4 hold the ids of
    // the two different faces that meet there.
    EXPECT_EQ(record.featureId, edges[i]);
    EXPECT_NE(std::find(faces.begin(), faces.end(), record.int3), faces.end());
    EXPECT_NE(std::find(faces.begin(), faces.end(), record.int4), faces.end());
    EXPECT_NE(record.int3, record.int4);
  }

  // A one-face sheet: every edge has a single face.
  ASurfClass surface;
  kern::Body* box = Box();
  ReplaceAcisEntity(&surface, Piece(box, kern::Faces(*box)[0]), 0);
  // The rectangular face has four edges, so the counts match and the records are filled; 0 in int4
  // stands for the absent second face.
  surface.Features.resize(4);
  EXPECT_EQ(RecordEdgeFaceIds(&surface), 1);
  const int face = FaceIds(surface.Body)[0];
  for (const SolidFeature& record : surface.Features) {
    EXPECT_EQ(record.int3, face);
    EXPECT_EQ(record.int4, 0);
  }
}

}  // namespace
