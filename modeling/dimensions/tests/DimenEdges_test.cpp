#include "dimensions/DimenEdges.h"

#include <gtest/gtest.h>

#include <cmath>

#include "acis/AcisBinding.h"
#include "acis/EdgeShapes.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "dimensions/DimenClass.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

constexpr std::uint8_t kLinkMeasuredCurve = 78;

// The id of the block's edge that runs along y at that x and z.
int EdgeAlongY(EntData* solid, double x, double z) {
  for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(solid))) {
    const int id = GetTopologyId(edge);
    short type = 0;
    Pt3D a, b, da, db;
    double length = 0;
    int count = 0;
    if (!GetEdgeShape(solid, id, &type, &a, &b, &da, &db, &length, &count) || type != 1) continue;
    if (std::fabs(a.x - x) < 1e-9 && std::fabs(b.x - x) < 1e-9 && std::fabs(a.z - z) < 1e-9 &&
        std::fabs(b.z - z) < 1e-9)
      return id;
  }
  return 0;
}

class DimenEdgesTest : public zoltest::KernelDocumentTest {};

TEST_F(DimenEdgesTest, MeasuredEdgesAreFoundAgainOnARebuiltBlock) {
  struct Case {
    const char* name;
    double rebuiltSize;
    bool followed;
  };
  const Case cases[] = {{"same block, new ids", 10, true}, {"another block", 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SolidClass* solid = BlockSolid({0, 0, 0}, {10, 10, 10});
    auto* dimension = new DimenClass;
    dimension->Header.SetSubType(77);
    list_.Append(dimension);
    LINK_AddLink(solid, dimension, kLinkMeasuredCurve, 0, 1);
    const int before = EdgeAlongY(solid, 10, 10);
    ASSERT_GT(before, 0);
    dimension->EdgeId1 = before;
    ASSERT_TRUE(dimension->Regenerate());
    ASSERT_NE(dimension->EdgeRef1, nullptr) << "the edge's shape is recorded";
    EXPECT_EQ(dimension->EdgeRef1->TopoId, before);

    kern::BodyPtr rebuilt;
    ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{c.rebuiltSize, 10, 10}, rebuilt).ok());
    AssignEntityIds(rebuilt.get(), 1);
    ReplaceAcisEntity(solid, rebuilt.release(), 0);
    const int after = EdgeAlongY(solid, c.rebuiltSize, 10);
    ASSERT_GT(after, 0);
    ASSERT_NE(after, before) << "the rebuilt body has new ids";
    ASSERT_TRUE(dimension->Regenerate());
    EXPECT_EQ(dimension->EdgeId1, c.followed ? after : before);
  }
}

TEST_F(DimenEdgesTest, AnEdgeIdBelowOneIsClearedAndNothingRecorded) {
  SolidClass* solid = BlockSolid({0, 0, 0}, {10, 10, 10});
  auto* dimension = new DimenClass;
  list_.Append(dimension);
  LINK_AddLink(solid, dimension, kLinkMeasuredCurve, 0, 1);
  dimension->EdgeId1 = -1;
  dimension->Regenerate();
  EXPECT_EQ(dimension->EdgeId1, 0);
  EXPECT_EQ(dimension->EdgeRef1, nullptr);
}

}  // namespace
