// Points at fractions of a body's edges, named by their ids.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/EdgeReferencePoints.h"
#include "acis/TopologyIds.h"
#include "acis_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/CurveEval.h"
#include "kernel/ShapeDescriptors.h"

namespace {

class EdgeReferencePoints : public acistest::AcisTest {};

// A block's edges run with and against their curves; fractions count along
// each edge's own direction either way.
TEST_F(EdgeReferencePoints, FractionsRunAlongReversedEdgesToo) {
  SolidClass solid;
  ReplaceAcisEntity(&solid, Box(4, 6, 8), 0);
  const std::vector<int> ids = EdgeIds(solid.data.body);
  ASSERT_EQ(ids.size(), 12u);
  int reversed = 0;
  for (int id : ids) {
    SCOPED_TRACE(id);
    const kern::Ref edge = FindEdgeById(solid.data.body, id, false);
    kern::EdgeDescriptor shape;
    bool against = false;
    ASSERT_TRUE(kern::DescribeEdge(edge, shape).ok());
    ASSERT_TRUE(kern::EdgeRunsAgainstCurve(edge, against).ok());
    reversed += against ? 1 : 0;
    struct Row {
      double fraction;
      kern::Pt expected;
    };
    const kern::Pt& s = shape.start;
    const kern::Pt& e = shape.end;
    for (const Row& row : {Row{0, s}, Row{1, e}, Row{0.25, {s.x + (e.x - s.x) / 4, s.y + (e.y - s.y) / 4,
                                                           s.z + (e.z - s.z) / 4}}}) {
      Pt3D p;
      ASSERT_EQ(EdgePointAtFraction(&solid, id, row.fraction, &p), 1);
      EXPECT_NEAR(std::hypot(p.x - row.expected.x, p.y - row.expected.y, p.z - row.expected.z), 0, 1e-9);
    }
  }
  EXPECT_GT(reversed, 0) << "the block has edges running against their curves";
  // A fraction that is no number gives no point.
  Pt3D p{7, 7, 7};
  EXPECT_EQ(EdgePointAtFraction(&solid, ids[0], std::nan(""), &p), 0);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(EdgePointAtFraction(&solid, 999999, 0.5, &p), 0);
  SolidClass empty;
  EXPECT_EQ(EdgePointAtFraction(&empty, 1, 0.5, &p), 0);
}

}  // namespace
