// The two-distance and corner blend tools on a block: the records a face
// pick writes, the side flip as one undo step (undone when the rebuild
// fails), the distances typed for a bound blend (undone whole, refused ones
// taken back), the corner blend and the values typed into the bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/EdgeFaceIds.h"
#include "acis/TopologyIds.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/tools/TwoDistanceBlendTool.h"
#include "kernel/Booleans.h"
#include "kernel/FaceQueries.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"
#include "undo/UndoManager.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"
#include "kernel/tests/ellipse_bands.h"

namespace {

using zoltest::EdgeIdAt;
using zoltest::Volume;
using zoltest::Pick;

// Hit kinds the picks carry: the tests pass 5 with an edge id, or with -1 and a point, and 6 with
// a face id.
constexpr std::uint8_t kTwoDistanceBlendToolEdgeHit = 5;
constexpr std::uint8_t kTwoDistanceBlendToolFaceHit = 6;
// Share of a d1 x d2 rectangle that a quarter ellipse leaves outside it. Rounding a right-angled
// edge takes kQuarter * d1 * d2 per unit of length: distances 1 and 2 over a length of 10 take
// about 4.29.
const double kQuarter = 1 - std::numbers::pi / 4;

// Id of the face nearest the point. A failed search marks the test as failed but does not stop it;
// the caller then goes on with -1.
int FaceIdAt(EntData* e, const kern::Pt& point) {
  kern::Ref face;
  kern::Pt nearest;
  double u = 0, v = 0;
  if (kern::NearestFace(*GetAcisEntity(e), point, face, nearest, u, v).ok()) return GetTopologyId(face);
  ADD_FAILURE() << "no face there";
  return -1;
}

// Gives each test a 10 x 10 x 10 block, distances 1 and 2 and an undo manager of its own. The
// rebuild table, gUndo and the tool settings are global, so SetUp sets them anew for each test,
// whatever an earlier one left there.
class TwoDistanceToolTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    gUndo = &undo_;
    SolidTools().chainDist = 1;
    SolidTools().chainDist2 = 2;
    SolidTools().smoothChain = 0;
    block = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
  }
  void TearDown() override {
    SolidRebuildGroupsTable() = saved_;
    // The global pointer is dropped first because it points at a member of this fixture; the
    // history is emptied before the base class tears the document down.
    gUndo = nullptr;
    undo_.ClearAll();
    KernelDocumentTest::TearDown();
  }
  // The match latest in list order, or null. Deleted solids are skipped because an undone or
  // refused feature may still be in the list.
  SolidClass* Last(std::uint8_t subtype) {
    SolidClass* found = nullptr;
    for (EntListElement* e = list_.Head(); e; e = e->Next())
      if (auto* s = dynamic_cast<SolidClass*>(e->GetEnt()); s && s != block && !s->Header.Deleted &&
                                                             s->Header.SubType == subtype)
        found = s;
    return found;
  }

  UndoManager undo_;
  SolidRebuildGroups saved_;
  SolidClass* block = nullptr;
};

TEST_F(TwoDistanceToolTest, AFacePickWritesOneRecordPerEdgeInIdOrder) {
  // The point is the middle of the top face, whose four edges should give four records.
  const std::vector<PickRecord> picks{Pick(block, kTwoDistanceBlendToolFaceHit, FaceIdAt(block, {5, 5, 10}))};
  ASSERT_EQ(CreateTwoDistanceBlend(picks), 1);
  SolidClass* feature = Last(235);
  ASSERT_NE(feature, nullptr);
  // With the distances 1 and 2 set in SetUp, 0.5 equals the first over the second.
  EXPECT_EQ(feature->data.params[2], 0.5);
  EXPECT_EQ(feature->data.params[0], 1);
  ASSERT_EQ(feature->data.features.size(), 4u);
  std::vector<int> ids;
  for (const SolidFeature& record : feature->data.features) {
    ids.push_back(record.featureId);
    EXPECT_EQ(record.value1, 1);
    EXPECT_EQ(record.value2, 2);
    int f1 = 0, f2 = 0;
    // The face ids are asked of the source block, not of the feature, and their order counts: int3
    // holds the first, int4 the second.
    ASSERT_EQ(GetEntityEdgeFaceIds(block, record.featureId, &f1, &f2), 1);
    EXPECT_EQ(record.int3, f1);
    EXPECT_EQ(record.int4, f2);
  }
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  // Each edge is counted for only 8 of its 10 units, since the bands run into each other at the
  // corners: at least 13.7 must be gone.
  EXPECT_LT(Volume(feature), 1000 - 4 * kQuarter * 2 * 8);
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
}

TEST_F(TwoDistanceToolTest, TheSideFlipIsOneUndoStepAndAFailedOneIsTakenBack) {
  const std::vector<PickRecord> picks{Pick(block, kTwoDistanceBlendToolEdgeHit, EdgeIdAt(block, {10, 10, 5}))};
  ASSERT_EQ(CreateTwoDistanceBlend(picks), 1);
  SolidClass* feature = Last(235);
  ASSERT_NE(feature, nullptr);
  // Swapping the distances leaves this volume the same, so it cannot show a flip; the probe below
  // does that.
  EXPECT_NEAR(Volume(feature), 1000 - kQuarter * 2 * 10, 1e-2);
  // Tells which distance lies on the face x = 10. A distance of 1 there puts the blend's border at
  // y = 9, so an edge has its middle at (10, 9, 5); a distance of 2 puts it at y = 8.
  auto sideAt9 = [&] {
    for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(feature))) {
      kern::Pt p;
      if (kern::EdgePointAt(edge, 0.5, p).ok() && std::hypot(p.x - 10, p.y - 9, p.z - 5) < 1e-6) return true;
    }
    return false;
  };
  // Either side is accepted at first; only the change from it is checked.
  const bool before = sideAt9();
  const int groups = undo_.CountUndoGroups();
  ASSERT_EQ(FlipBlendSides(feature), 1);
  EXPECT_EQ(feature->data.params[6], 1);
  EXPECT_EQ(sideAt9(), !before);
  EXPECT_EQ(undo_.CountUndoGroups(), groups + 1);
  ASSERT_EQ(FlipBlendSides(feature), 1);
  EXPECT_EQ(feature->data.params[6], 0);
  EXPECT_EQ(sideAt9(), before);

  // Without its parent the rebuild fails: the flip is taken back, no step stays.
  LINK_RemoveLinks(feature, false, false);
  // Counted after the links are gone, so that the comparison covers the flip alone.
  const int now = undo_.CountUndoGroups();
  EXPECT_EQ(FlipBlendSides(feature), 0);
  EXPECT_EQ(feature->data.params[6], 0);
  EXPECT_EQ(undo_.CountUndoGroups(), now);
}

// Distances typed for the bound blend: taken as one undo step that undo
// takes back whole (the records' distances with the feature's); distances the
// block cannot take are refused once, the blend left as it was.
TEST_F(TwoDistanceToolTest, NewDistancesAreOneUndoStepAndRefusedOnesAreTakenBackWhole) {
  int boxes = 0;
  // Answers each message box at once and counts it, so the refusal can be checked to report
  // exactly once.
  SetMessageBoxDlgAnswerer([&boxes](const char*, const char*, int) {
    ++boxes;
    return 1;
  });
  const std::vector<PickRecord> picks{Pick(block, kTwoDistanceBlendToolEdgeHit, EdgeIdAt(block, {10, 10, 5}))};
  ASSERT_EQ(CreateTwoDistanceBlend(picks), 1);
  SolidClass* feature = Last(235);
  ASSERT_NE(feature, nullptr);
  const auto distances = [&] {
    std::vector<double> out;
    for (const SolidFeature& record : feature->data.features) out.insert(out.end(), {record.value1, record.value2});
    return out;
  };
  const double made = Volume(feature);
  EXPECT_NEAR(made, 1000 - kQuarter * 2 * 10, 1e-2);
  const int groups = undo_.CountUndoGroups();
  ASSERT_EQ(SetTwoDistances(feature, 3, 4), 1);
  EXPECT_EQ(distances(), (std::vector<double>{3, 4}));
  // 3 x 4 gives 12 per unit of length before the factor, so about 25.75 is taken.
  EXPECT_NEAR(Volume(feature), 1000 - kQuarter * 12 * 10, 1e-2);
  EXPECT_EQ(undo_.CountUndoGroups(), groups + 1);
  undo_.PerformUndo(0);
  EXPECT_EQ(distances(), (std::vector<double>{1, 2}));
  // The shape is built again from the restored distances before its volume is compared.
  ASSERT_TRUE(feature->Rebuild());
  EXPECT_NEAR(Volume(feature), made, 1e-6);

  // 15 is more than the block's side of 10, so neither face has room for it.
  EXPECT_EQ(SetTwoDistances(feature, 15, 15), 0);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(distances(), (std::vector<double>{1, 2}));
  EXPECT_NEAR(Volume(feature), made, 1e-6);
  // The undo above brought the count back to this number, and the refused change adds nothing.
  EXPECT_EQ(undo_.CountUndoGroups(), groups);
  SetMessageBoxDlgAnswerer({});
}

TEST_F(TwoDistanceToolTest, TheCornerBlendTakesTheEdgesAtTheNearestCorner) {
  // No edge is named (-1), so the point alone chooses the corner: (10, 10, 10) is about 0.37 away,
  // and three edges meet there.
  const std::vector<PickRecord> picks{Pick(block, kTwoDistanceBlendToolEdgeHit, -1, Pt3D{9.8, 9.9, 9.7})};
  ASSERT_EQ(CreateCornerBlend(picks), 1);
  SolidClass* feature = Last(222);
  ASSERT_NE(feature, nullptr);
  ASSERT_EQ(feature->data.features.size(), 3u);
  for (const SolidFeature& record : feature->data.features) {
    // Corner records hold no face ids, unlike those of the two-distance blend.
    EXPECT_EQ(record.int3, -1);
    EXPECT_EQ(record.int4, -1);
  }
  EXPECT_LT(Volume(feature), 1000);
}

// Half an upright elliptic cylinder (semi-axes 5 along x and 2.5, 10
// high, the side x >= 0), its top's half ellipse picked with 1.5 on both
// sides: past the bend of 1.25 at the end of the major axis, the blend
// takes half the whole rim's band, ending flush with the flat side.
TEST_F(TwoDistanceToolTest, AnOpenEdgeBlendsPastItsBend) {
  kern::BodyPtr oval, cut;
  const kern::Pt towards{-1, 0, 0};
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 10}, 5, 0.5, 5, &towards, oval).ok());
  // The cutter reaches 1 beyond both ends of the cylinder, so no face of it coincides with the top
  // or bottom.
  ASSERT_TRUE(kern::Block({-20, -20, -1}, {0, 20, 11}, cut).ok());
  ASSERT_TRUE(kern::Subtract(*cut, *oval).ok());
  auto* half = new SolidClass;
  ReplaceAcisEntity(half, oval.release(), 1);
  list_.Append(half);
  // Replaces the 1 and 2 of SetUp before the blend is made.
  SolidTools().chainDist = SolidTools().chainDist2 = 1.5;
  const std::vector<PickRecord> picks{Pick(half, kTwoDistanceBlendToolEdgeHit, EdgeIdAt(half, {5, 0, 10}))};
  ASSERT_EQ(CreateTwoDistanceBlend(picks), 1);
  SolidClass* feature = Last(235);
  ASSERT_NE(feature, nullptr);
  double after = 0;
  // Measured far more finely than the check needs, because the band is compared to a millionth of
  // itself.
  ASSERT_TRUE(kern::Volume(*GetAcisEntity(feature), 1e-12, after).ok());
  const double band = kerntest::EllipticRimBlend(5, 2.5, 1.5, 1.5) / 2;
  // The half cylinder holds pi * 5 * 2.5 * 10 / 2, about 196.35, before the blend.
  EXPECT_NEAR(std::numbers::pi * 5 * 2.5 * 5 - after, band, 1e-6 * band);
}

TEST_F(TwoDistanceToolTest, BarValuesAreMadePositiveAndTinyOnesIgnored) {
  struct Row {
    const char* first;
    const char* second;
    double wantFirst, wantSecond;
  };
  // The rows run in order and share the settings. The last two are refused for their first text
  // and must leave the 5 and 6 of the second row, so their valid 7 and 8 are not taken either.
  const Row rows[] = {{"3", "4", 3, 4}, {"-5", "6", 5, 6}, {"0.0000001", "7", 5, 6}, {"x", "8", 5, 6}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.first);
    DataEntryTexts texts{};
    // The array starts zeroed and the copy stops one short of its size, so the text stays
    // terminated.
    std::strncpy(texts[0], row.first, sizeof texts[0] - 1);
    std::strncpy(texts[1], row.second, sizeof texts[1] - 1);
    TwoDistanceBarHandler(texts, nullptr, 0, 1);
    EXPECT_EQ(SolidTools().chainDist, row.wantFirst);
    EXPECT_EQ(SolidTools().chainDist2, row.wantSecond);
  }
}

}  // namespace
