// Curves of solid and surface edges: made linked to their body, found again
// by id or, after the body's ids changed, by shape; kept across records with
// and without the body; turned free when cut off from the body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CurveEdgeBuilders.h"
#include "cad_entities/curves/EdgeCurveFromEntity.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "files/stream/ModelStream.h"
#include "files/stream/ModelTextCodec.h"
#include "kernel/Attributes.h"
#include "kernel/Primitives.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"

namespace {

struct SolidEdgeCurvesForm {
  short kind;
  const char* name;
};
constexpr SolidEdgeCurvesForm kSolidEdgeCurvesForms[] = {{kModelStreamBinary, "binary"}, {kModelStreamText, "text"}};

Pt3D SolidEdgeCurvesAt(ACurveClass& curve, double t) {
  Pt3D p;
  EXPECT_EQ(curve.Evaluate(0, t, &p, nullptr), 1) << t;
  return p;
}

class SolidEdgeCurvesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(KernelStart(), 1);
    ModelTextResetLevel();
    if (!globals) {
      context_ = std::make_unique<AppContext>();
      globals = context_.get();
    }
    SetBlock({0, 0, 0}, {4, 2, 1});
    GetEntityTopologyIds(&surface_, kIdEdges, edgeIds_);
    ASSERT_EQ(edgeIds_.size(), 12u);
  }
  void TearDown() override {
    LINK_RemoveLinks(&surface_, false, false);
    if (context_) globals = nullptr;
  }

  // The surface takes a block between the corners, its items numbered.
  void SetBlock(const kern::Pt& a, const kern::Pt& b) {
    kern::BodyPtr block;
    ASSERT_TRUE(kern::Block(a, b, block).ok());
    ASSERT_TRUE(ReplaceAcisEntity(&surface_, block.release(), 1));
  }
  // Gives every edge of the surface's body the id it had plus the shift.
  void ShiftEdgeIds(int shift) {
    for (const kern::Ref& edge : kern::Edges(*surface_.Body))
      ASSERT_TRUE(kern::SetId(edge, kern::GetId(edge) + shift).ok());
  }
  std::unique_ptr<ACurveClass> EdgeCurve(std::int32_t id) {
    return std::unique_ptr<ACurveClass>(dynamic_cast<ACurveClass*>(MakeSolidEdgeCurve(&surface_, id)));
  }
  static std::unique_ptr<ACurveClass> RoundTrip(ACurveClass& curve, short kind, short fileVersion) {
    std::FILE* f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    EXPECT_EQ(curve.SaveData(f, kind, fileVersion), kEntKeep);
    std::rewind(f);
    auto read = std::make_unique<ACurveClass>();
    read->Header.SetSubType(curve.Header.SubType);
    EXPECT_EQ(read->LoadData(f, kind), kEntKeep);
    std::fclose(f);
    return read;
  }

  std::unique_ptr<AppContext> context_;
  ASurfClass surface_;
  std::vector<int> edgeIds_;
};

TEST_F(SolidEdgeCurvesTest, EdgeCurvesAreMadeOnlyFromBodiesThatHaveTheEdge) {
  const std::int32_t id = edgeIds_[3];
  std::unique_ptr<ACurveClass> curve = EdgeCurve(id);
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->Header.SubType, ACurveSubType::kSolidEdge);
  EXPECT_EQ(curve->PId, id);
  EXPECT_EQ(curve->edgeId, id);
  EXPECT_NE(LINK_FindLink(&surface_, curve.get(), LINK_EDGE_SURF), nullptr);
  EXPECT_GT(curve->GetLength(0, 1), 0.5);

  EXPECT_EQ(EdgeCurve(9999), nullptr);
  ACurveClass notABody;
  EXPECT_EQ(MakeSolidEdgeCurve(&notABody, id), nullptr);
  EXPECT_EQ(MakeSolidEdgeCurve(nullptr, id), nullptr);

  // A free curve of the edge's kind: the same shape, linked to nothing.
  EntData* out = nullptr;
  ASSERT_EQ(CurveEntityFromEdgeId(&surface_, id, &out), 1);
  std::unique_ptr<CurveClass> copy(dynamic_cast<CurveClass*>(out));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Links, nullptr);
  EXPECT_NEAR(copy->GetLength(0, 1), curve->GetLength(0, 1), 1e-9);
  Pt3D start;
  ASSERT_EQ(copy->Evaluate(0, 0, &start, nullptr), 1);
  EXPECT_NEAR(Pt3DDistance(start, SolidEdgeCurvesAt(*curve, 0)), 0, 1e-9);
  EXPECT_EQ(CurveEntityFromEdgeId(&surface_, 9999, &out), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(CurveEntityFromEdgeId(&notABody, id, &out), 0);
}

TEST_F(SolidEdgeCurvesTest, EdgeCurveKeepsItsEdgeIdAcrossSaveAndLoad) {
  const std::int32_t id = edgeIds_[5];
  std::unique_ptr<ACurveClass> curve = EdgeCurve(id);
  ASSERT_NE(curve, nullptr);
  const Pt3D start = SolidEdgeCurvesAt(*curve, 0), end = SolidEdgeCurvesAt(*curve, 1);
  for (const SolidEdgeCurvesForm& form : kSolidEdgeCurvesForms) {
    for (short fileVersion : {short{5}, short{6}}) {
      SCOPED_TRACE(std::string(form.name) + " version " + std::to_string(fileVersion));
      std::unique_ptr<ACurveClass> read = RoundTrip(*curve, form.kind, fileVersion);
      EXPECT_EQ(read->PId, id);
      if (fileVersion >= 6) {
        // The stored body comes back with the id on its edge.
        ASSERT_NE(read->kernelEntity, nullptr);
        EXPECT_EQ(kern::GetId(kern::Edges(*read->kernelEntity).front()), id);
      } else {
        EXPECT_EQ(read->kernelEntity, nullptr);
      }
      // Linked again to its body, the curve finds its edge by the id as
      // soon as it is drawn.
      LINK_AddLink(&surface_, read.get(), LINK_EDGE_SURF, 0, 1);
      read->BuildDisplayPoints(1, 0, 0);
      ASSERT_NE(read->kernelEntity, nullptr);
      EXPECT_EQ(kern::GetId(kern::Edges(*read->kernelEntity).front()), id);
      ASSERT_TRUE(read->Regenerate());
      EXPECT_EQ(read->Header.SubType, ACurveSubType::kSolidEdge);
      EXPECT_EQ(read->PId, id);
      EXPECT_NEAR(Pt3DDistance(SolidEdgeCurvesAt(*read, 0), start), 0, 1e-9);
      EXPECT_NEAR(Pt3DDistance(SolidEdgeCurvesAt(*read, 1), end), 0, 1e-9);
      LINK_Unlink(&surface_, read.get());
    }
  }
}

TEST_F(SolidEdgeCurvesTest, RebuiltBodyWithNewIdsGivesTheEdgeOfTheSameShape) {
  const std::int32_t id = edgeIds_[7];
  std::unique_ptr<ACurveClass> curve = EdgeCurve(id);
  ASSERT_NE(curve, nullptr);
  const Pt3D start = SolidEdgeCurvesAt(*curve, 0);
  ShiftEdgeIds(1000);
  EXPECT_EQ(curve->RestoreEdgeId(), 1);
  EXPECT_EQ(curve->PId, id + 1000);
  ASSERT_TRUE(curve->Regenerate());
  EXPECT_EQ(curve->edgeId, id + 1000);
  EXPECT_NEAR(Pt3DDistance(SolidEdgeCurvesAt(*curve, 0), start), 0, 1e-9);

  // A body moved away keeps its ids: the curve follows its edge there.
  SetBlock({0, 0, 5}, {4, 2, 6});
  GetEntityTopologyIds(&surface_, kIdEdges, edgeIds_);
  const bool idKept = std::find(edgeIds_.begin(), edgeIds_.end(), curve->PId) != edgeIds_.end();
  ASSERT_TRUE(idKept);
  ASSERT_TRUE(curve->Regenerate());
  EXPECT_NEAR(SolidEdgeCurvesAt(*curve, 0).z - start.z, 5, 1e-9);

  // No edge of that id nor of that shape: the regeneration fails and the
  // curve keeps what it held.
  ShiftEdgeIds(5000);
  SetBlock({0, 0, 0}, {9, 9, 9});
  const Pt3D held = SolidEdgeCurvesAt(*curve, 0);
  curve->PId = 77777;
  EXPECT_EQ(curve->RestoreEdgeId(), 0);
  EXPECT_FALSE(curve->Regenerate());
  EXPECT_NEAR(Pt3DDistance(SolidEdgeCurvesAt(*curve, 0), held), 0, 1e-12);
}

// The builder hands out a free copy of the linked body's edge PId (its wire
// only when asked), and nothing once the body has no edge of that id.
TEST_F(SolidEdgeCurvesTest, TheBuilderCopiesTheLinkedEdgeWhileItsIdLives) {
  const std::int32_t id = edgeIds_[3];
  std::unique_ptr<ACurveClass> curve = EdgeCurve(id);
  ASSERT_NE(curve, nullptr);
  const kern::Ref source = FindEdgeById(surface_.Body, id, false);
  kern::EdgeDescriptor want, got;
  ASSERT_TRUE(kern::DescribeEdge(source, want).ok());
  for (const short makeWire : {0, 1}) {
    kern::BodyPtr edge, wire;
    EXPECT_EQ(MakeAcisKernelCurveEdge(curve.get(), makeWire, edge, wire), 1);
    ASSERT_TRUE(edge);
    EXPECT_EQ(static_cast<bool>(wire), makeWire == 1);
    EXPECT_NE(edge.get(), surface_.Body);
    ASSERT_TRUE(kern::DescribeEdge(kern::Edges(*edge).front(), got).ok());
    EXPECT_NEAR(got.length, want.length, 1e-12);
    EXPECT_NEAR(got.start.x, want.start.x, 1e-12);
    EXPECT_NEAR(got.end.y, want.end.y, 1e-12);
  }
  curve->PId = 77777;
  kern::BodyPtr edge, wire;
  EXPECT_EQ(MakeAcisKernelCurveEdge(curve.get(), 1, edge, wire), 0);
  EXPECT_FALSE(edge || wire);
}

TEST_F(SolidEdgeCurvesTest, CurveCutOffFromItsBodyTurnsFreeUnlessKeptLinked) {
  std::unique_ptr<ACurveClass> free = EdgeCurve(edgeIds_[0]);
  std::unique_ptr<ACurveClass> kept = EdgeCurve(edgeIds_[1]);
  ASSERT_NE(free, nullptr);
  ASSERT_NE(kept, nullptr);
  kept->S4 = 1;
  const double length = free->GetLength(0, 1);
  free->Relink(false, true);
  EXPECT_EQ(free->Header.SubType, ACurveSubType::kControlPoints);
  ASSERT_NE(free->nurbData, nullptr);
  EXPECT_EQ(free->NumDefPts, static_cast<int>(free->nurbData->controlPoints.size()));
  ASSERT_TRUE(free->Regenerate());
  EXPECT_NEAR(free->GetLength(0, 1), length, 1e-9);

  // Kept linked, it stays an edge curve and reports the lost body.
  LINK_Unlink(&surface_, kept.get());
  EXPECT_FALSE(kept->Regenerate());
  EXPECT_EQ(kept->Header.SubType, ACurveSubType::kSolidEdge);
  // Failing again, it takes the edge it holds as a free curve.
  EXPECT_TRUE(kept->Regenerate());
  EXPECT_EQ(kept->Header.SubType, ACurveSubType::kControlPoints);
}

}  // namespace
