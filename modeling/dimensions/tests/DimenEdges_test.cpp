/*
 * Checks how a dimension stays tied to the edges of a solid through edge ids. A dimension is
 * linked to a block and given an edge id; Regenerate then records the shape of that edge, and that
 * record lets a later Regenerate find the edge again after the body was replaced and its ids
 * changed. Further tests create a dimension from picks on an edge and resolve the ends of a sketch
 * dimension to edge curves. The helper EdgeAlong supplies ids by position, so no test depends on
 * how the kernel numbers its edges.
 */
#include "dimensions/DimenEdges.h"

#include <gtest/gtest.h>

#include <cmath>

#include "acis/AcisBinding.h"
#include "acis/EdgeShapes.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/SketchGeometry.h"
#include "dimensions/DimCreation.h"
#include "dimensions/DimenClass.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

constexpr std::uint8_t kEdgesLinkMeasuredCurve = 78;

// The id of the block's straight edge that runs along y at that x and z
// (along x: at that y and z).
int EdgeAlong(EntData* solid, char axis, double at, double z) {
  // Picks the coordinate that stays fixed along the edge: y for an edge along x, x for an edge
  // along y.
  const auto across = [axis](const Pt3D& p) { return axis == 'x' ? p.y : p.x; };
  for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(solid))) {
    const int id = GetTopologyId(edge);
    short type = 0;
    Pt3D a, b, da, db;
    double length = 0;
    int count = 0;
    // Edges without a readable shape and edges that are not straight are passed over.
    if (!GetEdgeShape(solid, id, &type, &a, &b, &da, &db, &length, &count) || type != 1) continue;
    if (std::fabs(across(a) - at) < 1e-9 && std::fabs(across(b) - at) < 1e-9 && std::fabs(a.z - z) < 1e-9 &&
        std::fabs(b.z - z) < 1e-9)
      return id;
  }
  // A result of 0 means that no edge matched, which is why the tests ask for ids above 0.
  return 0;
}

class DimenEdgesTest : public zoltest::KernelDocumentTest {};

TEST_F(DimenEdgesTest, MeasuredEdgesAreFoundAgainOnARebuiltBlock) {
  struct Case {
    const char* name;
    double rebuiltSize;
    bool followed;
  };
  // The larger block has its edge at x = 20 instead of x = 10, so the recorded shape matches
  // nothing there and the dimension must keep its old id instead of taking some other edge.
  const Case cases[] = {{"same block, new ids", 10, true}, {"another block", 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SolidClass* solid = BlockSolid({0, 0, 0}, {10, 10, 10});
    auto* dimension = new DimenClass;
    dimension->Header.SetSubType(77);
    list_.Append(dimension);
    // Regenerate looks for the edge on the linked solid, so the link has to exist before the first
    // call.
    LINK_AddLink(solid, dimension, kEdgesLinkMeasuredCurve, 0, 1);
    const int before = EdgeAlong(solid, 'y', 10, 10);
    ASSERT_GT(before, 0);
    dimension->EdgeId1 = before;
    // This first pass records the edge's shape, and it must run while the old body is still in
    // place.
    ASSERT_TRUE(dimension->Regenerate());
    ASSERT_NE(dimension->EdgeRef1, nullptr) << "the edge's shape is recorded";
    EXPECT_EQ(dimension->EdgeRef1->TopoId, before);

    kern::BodyPtr rebuilt;
    ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{c.rebuiltSize, 10, 10}, rebuilt).ok());
    AssignEntityIds(rebuilt.get(), 1);
    // release hands the body over to the solid, so the local pointer no longer owns it.
    ReplaceAcisEntity(solid, rebuilt.release(), 0);
    const int after = EdgeAlong(solid, 'y', c.rebuiltSize, 10);
    ASSERT_GT(after, 0);
    // With equal ids the dimension would seem to follow the edge even if it had never searched for
    // it.
    ASSERT_NE(after, before) << "the rebuilt body has new ids";
    ASSERT_TRUE(dimension->Regenerate());
    EXPECT_EQ(dimension->EdgeId1, c.followed ? after : before);
  }
}

TEST_F(DimenEdgesTest, AnEdgeIdBelowOneIsClearedAndNothingRecorded) {
  SolidClass* solid = BlockSolid({0, 0, 0}, {10, 10, 10});
  auto* dimension = new DimenClass;
  list_.Append(dimension);
  LINK_AddLink(solid, dimension, kEdgesLinkMeasuredCurve, 0, 1);
  // An id below 1 names no edge, so it is reset to 0 and no shape is stored.
  dimension->EdgeId1 = -1;
  dimension->Regenerate();
  EXPECT_EQ(dimension->EdgeId1, 0);
  EXPECT_EQ(dimension->EdgeRef1, nullptr);
}

// The Smart Dimension tool picks a solid's edge as the solid and the edge
// curve it draws: the dimension measures that edge, and keeps measuring it
// when it is rebuilt.
TEST_F(DimenEdgesTest, ADimensionPickedOnASolidsEdgeMeasuresThatEdge) {
  SolidClass* solid = BlockSolid({0, 0, 0}, {4, 3, 1});
  const int id = EdgeAlong(solid, 'x', 0, 1);
  EntData* edge = FindSolidEdge(solid, id);
  ASSERT_NE(edge, nullptr) << "the block's front top edge";
  // The picks are global state that CreateLinearDim reads; they are emptied here and again at the
  // end so that nothing passes between tests.
  gDimPicks = DimPickState{};
  gDimPicks.Entity[0] = solid;
  gDimPicks.Curve[0] = edge;
  gDimPicks.Point[0] = {2, 0, 1};
  Pt3D ends[2], tangent;
  // Parameters 0 and 1 give the two ends of the edge curve, which become the measured points.
  ASSERT_TRUE(CurveClass::Evaluate(edge, 0, 0, &ends[0], &tangent));
  ASSERT_TRUE(CurveClass::Evaluate(edge, 1, 0, &ends[1], &tangent));
  DimenClass* dimension = CreateLinearDim(77, false, ends, 2, 0);
  ASSERT_NE(dimension, nullptr);
  EXPECT_EQ(dimension->EdgeId1, id);
  // The first pass checks the dimension as created, the second after a regeneration. Both must
  // give 4, the block's length along x.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_NEAR(dimension->GetMeasuredValue(), 4, 1e-9);
    EXPECT_NEAR(Pt3DDistance(dimension->Pts[0], dimension->Pts[1]), 4, 1e-9);
    ASSERT_TRUE(dimension->Regenerate());
  }
  gDimPicks = DimPickState{};
}

// A sketch dimension that ends on a solid's edges resolves each end to the
// edge curve of the id it keeps for that end; the sketch's edges are those.
TEST_F(DimenEdgesTest, ASketchDimensionOnSolidEdgesResolvesThem) {
  SolidClass* solid = BlockSolid({0, 0, 0}, {4, 3, 1});
  const int front = EdgeAlong(solid, 'x', 0, 1), back = EdgeAlong(solid, 'x', 3, 1);
  ASSERT_GT(front, 0);
  ASSERT_GT(back, 0);
  auto* dimension = new DimenClass;
  list_.Append(dimension);
  // Both ends lie on the same solid, so it is linked twice and just the two edge ids tell the ends
  // apart.
  LINK_AddLink(solid, dimension, LINK_DIMENSION, 0, 1);
  LINK_AddLink(solid, dimension, LINK_DIMENSION, 0, 1);
  dimension->EdgeId1 = front;
  dimension->EdgeId2 = back;
  auto* plain = new EntData;  // no dimension: it keeps no edge ids
  list_.Append(plain);
  const struct {
    const char* name;
    EntData* dimension;
    EntData* geometry;
    int end;
    EntData* resolved;
    bool isEdge;
  } cases[] = {
      {"first end on the front edge", dimension, solid, 1, FindSolidEdge(solid, front), true},
      {"second end on the back edge", dimension, solid, 2, FindSolidEdge(solid, back), true},
      {"not a dimension", plain, solid, 1, nullptr, true},
      {"a curve is itself", dimension, FindSolidEdge(solid, front), 1, FindSolidEdge(solid, front), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from the opposite of the expected answer shows that the call really sets the flag.
    bool isEdge = !c.isEdge;
    // The comparison is by pointer, so asking for the same edge twice must give the same curve
    // object.
    EXPECT_EQ(ResolveDimensionEnd(c.dimension, c.geometry, c.end, &isEdge), c.resolved);
    EXPECT_EQ(isEdge, c.isEdge);
  }
  // If no edge curve were found, the rows above would compare null with null and pass, so this
  // makes sure there was one.
  ASSERT_NE(FindSolidEdge(solid, front), nullptr);

  auto* sketch = new EntData;
  sketch->Header.SetKind(EntKind::kSolid);
  sketch->Header.SubType = kSolidSubtypeSketchSolid;
  list_.Append(sketch);
  // The sketch reaches the solid's edges through its linked dimension, not through a link of its
  // own to the solid.
  LINK_AddLink(dimension, sketch, LINK_SKETCH, 0, LinkFlag::kReference);
  EntityList edges;
  CollectSketchDimensionEdges(edges, sketch);
  // The edges come in the order of the dimension's ends, each one once.
  EXPECT_EQ(edges, (EntityList{FindSolidEdge(solid, front), FindSolidEdge(solid, back)}));
}

}  // namespace
