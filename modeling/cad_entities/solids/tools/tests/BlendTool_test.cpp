// The constant-radius blend tool on a block: what each set of picks builds
// or refuses (with the tool's messages), the Blend loop's choice of tool,
// and the values typed into its bar.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/EdgeFaceIds.h"
#include "acis/TopologyIds.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/tools/BlendPicks.h"
#include "cad_entities/solids/tools/BlendTool.h"
#include "kernel/FaceQueries.h"
#include "kernel/Topology.h"
#include "undo/UndoManager.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"

namespace {

using zoltest::EdgeIdAt;
using zoltest::Volume;

// Values for PickRecord.Kind: with 5 the hits of a record are edge ids, with 6 they are face ids.
constexpr std::uint8_t kEdgeHit = 5;
constexpr std::uint8_t kFaceHit = 6;

// Makes the record a pick on the screen would give, without a view. One record can carry several
// hits of the same kind, such as all six faces of a block.
PickRecord Pick(EntData* entity, std::uint8_t kind, const std::vector<int>& hits) {
  PickRecord r;
  r.Entity = entity;
  r.Kind = kind;
  // Room is reserved before the loop writes into Hits, and HitCount is set separately afterwards.
  r.ReserveHits(hits.size());
  for (std::size_t i = 0; i < hits.size(); ++i) r.Hits[i] = hits[i];
  r.HitCount = static_cast<std::int32_t>(hits.size());
  return r;
}

// Picks are handed straight to the build functions here, so no input is played. The block is made
// anew for each test, while the tool settings are globals that SetUp brings to known values.
class BlendToolTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    // The undo manager is a member, so TearDown clears gUndo before the fixture goes away.
    gUndo = &undo_;
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
    // These settings outlive a test, so one that changes them cannot disturb the next. blendCurve
    // is not among them; a test that sets it must clear it itself.
    SolidTools().chainDist = 1;
    SolidTools().setback = 0;
    SolidTools().smoothChain = 0;
    BlendLoop().Reset();
    // A cube of side 10 and volume 1000, the figure the volume checks start from. Making it adds
    // no undo group, so the tests count groups from 0.
    block = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    SolidRebuildGroupsTable() = saved_;
    gUndo = nullptr;
    undo_.ClearAll();
    KernelDocumentTest::TearDown();
  }
  // Finds solids of SubType 235 only. The face blends below make other subtypes (221 and 236), so
  // their tests search the list themselves.
  std::vector<SolidClass*> Features() {
    std::vector<SolidClass*> out;
    for (EntListElement* e = list_.Head(); e; e = e->Next())
      if (auto* s = dynamic_cast<SolidClass*>(e->GetEnt()); s && s != block && !s->Header.Deleted &&
                                                             s->Header.SubType == 235)
        out.push_back(s);
    return out;
  }
  // The ids are read from the block's body at each call, so they are those of its present
  // topology.
  std::vector<int> FaceIds() {
    std::vector<int> ids;
    CollectTopologyIds(GetAcisEntity(block), kIdFaces, ids);
    return ids;
  }

  UndoManager undo_;
  SolidRebuildGroups saved_;
  SolidClass* block = nullptr;
  std::vector<std::string> boxes;
};

TEST_F(BlendToolTest, ThreePickedEdgesBuildOneFeatureWithTheirFaces) {
  // The middles of the three edges that meet at the corner (10, 10, 10).
  const kern::Pt middles[] = {{10, 10, 5}, {5, 10, 10}, {10, 5, 10}};
  std::vector<PickRecord> picks;
  for (const kern::Pt& m : middles) picks.push_back(Pick(block, kEdgeHit, {EdgeIdAt(block, m)}));
  // Edge picks need no point on the faces, so no callback for one is passed.
  ASSERT_EQ(BuildBlendFromPicks(picks, nullptr), 1);
  const std::vector<SolidClass*> made = Features();
  ASSERT_EQ(made.size(), 1u);
  SolidClass* feature = made[0];
  ASSERT_EQ(feature->data.features.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const SolidFeature& record = feature->data.features[i];
    // The records keep the order of the picks, which lets each be compared with the pick of the
    // same index.
    EXPECT_EQ(record.featureId, picks[i].Hits[0]);
    int f1 = 0, f2 = 0;
    // The face ids are asked of the block, not of the feature, since the picked edge belongs to
    // the block's body.
    ASSERT_EQ(GetEntityEdgeFaceIds(block, record.featureId, &f1, &f2), 1);
    EXPECT_EQ(record.int3, f1);
    EXPECT_EQ(record.int4, f2);
    EXPECT_EQ(record.value1, 1);
  }
  EXPECT_EQ(feature->data.S4, 22);
  // Six block faces, three rounds along the edges and one patch at the corner where they meet make
  // 10.
  EXPECT_EQ(kern::Faces(*GetAcisEntity(feature)).size(), 10u);
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
  EXPECT_EQ(LastBlendFeature(), feature);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(BlendToolTest, EveryFaceOfTheBlockRoundsAllTwelveEdges) {
  const std::vector<PickRecord> picks{Pick(block, kFaceHit, FaceIds())};
  ASSERT_EQ(BuildBlendFromPicks(picks, nullptr), 1);
  ASSERT_EQ(Features().size(), 1u);
  SolidClass* feature = Features()[0];
  // Each edge borders two of the picked faces, so the six faces name 24 edges in all; 12 records
  // show that an edge reached twice is kept once.
  EXPECT_EQ(feature->data.features.size(), 12u);
  // Six faces, twelve edge rounds and eight corner patches make 26.
  EXPECT_EQ(kern::Faces(*GetAcisEntity(feature)).size(), 26u);
  EXPECT_LT(Volume(feature), 1000);
}

TEST_F(BlendToolTest, PicksThatFitNoBlendAreRefusedWithTheirMessage) {
  SolidClass* other = BlockSolid({20, 0, 0}, {30, 10, 10}, 120);
  const int edge = EdgeIdAt(block, {10, 10, 5});
  const int face = FaceIds()[0];
  struct Case {
    const char* what;
    std::vector<PickRecord> picks;
    // The number of message boxes the refusal shows. It is 0 for the two faces, where the point is
    // simply not given and the build ends quietly.
    int messages;
  } const cases[] = {
      {"edges of two solids", {Pick(block, kEdgeHit, {edge}), Pick(other, kEdgeHit, {EdgeIdAt(other, {30, 10, 5})})}, 1},
      {"a face then an edge", {Pick(block, kFaceHit, {face}), Pick(block, kEdgeHit, {edge})}, 1},
      {"an edge that is not on the solid", {Pick(block, kEdgeHit, {987654})}, 1},
      {"two faces without a point", {Pick(block, kFaceHit, {face}), Pick(block, kFaceHit, {FaceIds()[1]})}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    // The callback returns 0 and leaves the point alone, which stands for a user who gives none.
    EXPECT_EQ(BuildBlendFromPicks(c.picks, [](Pt3D&) -> short { return 0; }), 0);
    EXPECT_EQ(static_cast<int>(boxes.size()), c.messages);
    EXPECT_TRUE(Features().empty());
    EXPECT_EQ(undo_.CountUndoGroups(), 0);
  }
}

TEST_F(BlendToolTest, AnEdgeBetweenTangentFacesIsRefused) {
  const std::vector<PickRecord> first{Pick(block, kEdgeHit, {EdgeIdAt(block, {10, 10, 5})})};
  ASSERT_EQ(BuildBlendFromPicks(first, nullptr), 1);
  SolidClass* rounded = Features()[0];
  // The round of radius 1 on the edge at (10, 10) touches the face y = 10 along x = 9, so the edge
  // through (9, 10, 5) lies between two faces that meet smoothly and has no corner to round.
  const std::vector<PickRecord> tangent{Pick(rounded, kEdgeHit, {EdgeIdAt(rounded, {9, 10, 5})})};
  EXPECT_EQ(BuildBlendFromPicks(tangent, nullptr), 0);
  EXPECT_EQ(boxes.size(), 1u);
  // The one feature left is the first blend; the refused one adds nothing.
  EXPECT_EQ(Features().size(), 1u);
}

TEST_F(BlendToolTest, AFeatureThatCannotBeRoundedLeavesNothing) {
  // A radius of 40 cannot fit on a block of side 10, so the picks are accepted and the rounding
  // itself fails.
  SolidTools().chainDist = 40;
  const std::vector<PickRecord> picks{Pick(block, kEdgeHit, {EdgeIdAt(block, {10, 10, 5})})};
  EXPECT_EQ(BuildBlendFromPicks(picks, nullptr), 0);
  EXPECT_TRUE(Features().empty());
  EXPECT_EQ(undo_.CountUndoGroups(), 0);
  EXPECT_EQ(boxes.size(), 1u) << "one report of the failed rounding";
  EXPECT_NEAR(Volume(block), 1000, 1e-9);
}

TEST_F(BlendToolTest, ACurveGuidedBlendWithoutItsCurveBuildsNothing) {
  SolidTools().blendCurve = 1;
  const std::vector<PickRecord> picks{Pick(block, kEdgeHit, {EdgeIdAt(block, {10, 10, 5})})};
  EXPECT_EQ(BuildBlendFromPicks(picks, nullptr), 0);
  // Cleared before the checks because SetUp does not reset it, and the next tests would otherwise
  // ask for a curve too.
  SolidTools().blendCurve = 0;
  EXPECT_TRUE(Features().empty());
  EXPECT_EQ(undo_.CountUndoGroups(), 0);
}

TEST_F(BlendToolTest, APickedFaceRoundsItsSharpEdges) {
  const std::vector<PickRecord> picks{Pick(block, kFaceHit, {FaceIds()[0]})};
  ASSERT_EQ(CreateFaceEdgesBlend(picks), 1);
  SolidClass* feature = nullptr;
  for (EntListElement* e = list_.Head(); e; e = e->Next())
    if (auto* s = dynamic_cast<SolidClass*>(e->GetEnt()); s && !s->Header.Deleted && s->Header.SubType == 221)
      feature = s;
  ASSERT_NE(feature, nullptr);
  // A round of radius 1 removes 1 - pi/4, about 0.215, per unit of edge. Four edges, counted over
  // only 8 of their 10 units to leave out the corners, give about 6.87, so the volume must fall
  // below 993.13.
  EXPECT_LT(Volume(feature), 1000 - 4 * 8 * (1 - 3.14159 / 4));
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
}

TEST_F(BlendToolTest, TheLoopClampsTheToolNumberOfEachCategory) {
  struct Case {
    std::uint8_t field;
    double number;
    std::uint8_t category;
    std::int16_t constant, variable, type;
  } const cases[] = {
      {2, 9, 0, 2, 0, 2},  {2, 0, 0, 0, 0, 0},     {2, 2.7, 0, 1, 0, 1}, {1, 0, 1, 1, 0, 256},
      {2, 9, 1, 1, 4, 260}, {2, -5, 1, 1, 0, 256}, {0, 0, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    // Nothing is reset between the cases, so each starts from the state the one before left. That
    // is how the later rows show that the tool number of the other category is kept.
    ApplyBlendStatusChoice(c.field, c.number);
    EXPECT_EQ(BlendLoop().lastFilletSelect, c.category);
    EXPECT_EQ(BlendLoop().constFilletType, c.constant);
    EXPECT_EQ(BlendLoop().varFilletType, c.variable);
    // In category 0 the type is the constant tool number itself; in category 1 it is 256 plus the
    // variable one, so tool 4 gives 260. Typed numbers count from one and lose their fraction: 2.7
    // gives tool 1.
    EXPECT_EQ(BlendLoop().filletType, c.type);
  }
}

TEST_F(BlendToolTest, TypedValuesAreMadePositiveAndTinyOrBadOnesIgnored) {
  struct Case {
    const char* radius;
    const char* setback;
    // Expected values carry over from row to row. A refused radius also stops the setback beside
    // it: "0" with "3" leaves 2 and 0.5. A refused setback does not stop the radius: " 1.5 " with
    // "x" gives 1.5 and 0.5.
    double expectRadius, expectSetback;
  } const cases[] = {
      {"-2", "0.5", 2, 0.5}, {"0", "3", 2, 0.5}, {"abc", "1", 2, 0.5}, {" 1.5 ", "x", 1.5, 0.5}, {"3", "-1", 3, 1},
  };
  DataEntryTexts texts{};
  // A start value that no row expects, so the first row passes only if the handler really writes
  // the radius.
  SolidTools().chainDist = 7;
  for (const Case& c : cases) {
    std::snprintf(texts[0], sizeof texts[0], "%s", c.radius);
    std::snprintf(texts[1], sizeof texts[1], "%s", c.setback);
    ConstBlendBarHandler(texts, nullptr, 0, 1);
    EXPECT_EQ(SolidTools().chainDist, c.expectRadius) << c.radius;
    EXPECT_EQ(SolidTools().setback, c.expectSetback) << c.setback;
  }
}

TEST_F(BlendToolTest, TwoPickedFacesThatMeetAreRoundedWhereTheyMeet) {
  // The faces x = 10 and y = 10 of the block meet along its edge at (10, 10).
  auto faceOn = [&](int axis) {
    for (const kern::Ref& face : kern::Faces(*GetAcisEntity(block))) {
      kern::Box box;
      if (!kern::ItemBox(face, true, box).ok()) continue;
      const double low = axis == 0 ? box.low.x : box.low.y, high = axis == 0 ? box.high.x : box.high.y;
      // A face lies in the plane at 10 when its box has no thickness along the axis and sits at
      // 10; the other faces span 0 to 10 or lie at 0.
      if (std::fabs(low - 10) < 1e-9 && std::fabs(high - 10) < 1e-9) return GetTopologyId(face);
    }
    return -1;
  };
  const std::vector<PickRecord> picks{Pick(block, kFaceHit, {faceOn(0)}), Pick(block, kFaceHit, {faceOn(1)})};
  // The point is the middle of the edge the two faces share.
  ASSERT_EQ(CreateFaceFaceBlend(picks, Pt3D{10, 10, 5}), 1);
  SolidClass* feature = nullptr;
  for (EntListElement* e = list_.Head(); e; e = e->Next())
    if (auto* f = dynamic_cast<SolidClass*>(e->GetEnt()); f && !f->Header.Deleted && f->Header.SubType == 236)
      feature = f;
  ASSERT_NE(feature, nullptr);
  // A round of radius 1 along the whole edge of length 10 removes (1 - pi/4) * 10, about 2.146,
  // which leaves about 997.854.
  EXPECT_NEAR(Volume(feature), 1000 - (1 - 3.14159265358979 / 4) * 10, 1e-6);
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(BlendToolTest, AFilletOfFacesOfTwoSolidsHidesBothBehindIt) {
  // A step beside the block: its top face z = 5 meets the block's face x = 10.
  SolidClass* step = BlockSolid({10, 0, 0}, {20, 10, 5}, 120);
  // Finds a face flat in x or in z at the given place, by the same box test as above but on either
  // solid.
  auto faceAt = [](EntData* e, bool onX, double at) {
    for (const kern::Ref& face : kern::Faces(*GetAcisEntity(e))) {
      kern::Box box;
      if (!kern::ItemBox(face, true, box).ok()) continue;
      const double low = onX ? box.low.x : box.low.z, high = onX ? box.high.x : box.high.z;
      if (std::fabs(low - at) < 1e-9 && std::fabs(high - at) < 1e-9) return GetTopologyId(face);
    }
    return -1;
  };
  const std::vector<PickRecord> picks{Pick(block, kFaceHit, {faceAt(block, true, 10)}),
                                      Pick(step, kFaceHit, {faceAt(step, false, 5)})};
  // The point (10, 5, 5) is the middle of the line where the top of the step runs into the side of
  // the block.
  ASSERT_EQ(CreateFaceFaceBlend(picks, Pt3D{10, 5, 5}), 1);
  // Member is 1 while a solid is hidden behind a feature built from it, and 0 when it stands on
  // its own.
  EXPECT_EQ(block->Header.Member, 1);
  EXPECT_EQ(step->Header.Member, 1);
  gUndo->PerformUndo(0);
  EXPECT_EQ(block->Header.Member, 0);
  EXPECT_EQ(step->Header.Member, 0) << "one undo shows both again";
}

}  // namespace
