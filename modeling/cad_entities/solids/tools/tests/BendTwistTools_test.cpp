// The bend and twist tools on a bar: what they create and where the bent or
// twisted bar lies, the undo group it lands in, the line a bend reuses or
// makes, refusals that leave nothing behind, and typed values and flips that
// rebuild the bend or are undone at once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisTransforms.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidWarps.h"
#include "cad_entities/solids/tools/BendTool.h"
#include "cad_entities/solids/tools/SolidDispatch.h"
#include "cad_entities/solids/tools/TwistTool.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "kernel/FaceQueries.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "undo/UndoManager.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kFit = 2e-3;

double BendTwistToolsVolume(EntData* e) {
  double v = -1;
  kern::Body* body = e ? GetAcisEntity(e) : nullptr;
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

struct Bounds {
  Pt3D low, high;
};

Bounds BoxOf(EntData* e) {
  Bounds b{{1e30, 1e30, 1e30}, {-1e30, -1e30, -1e30}};
  EXPECT_EQ(AddAcisEntityBounds(e, 0, &b.low, &b.high), 1);
  return b;
}

void ExpectNear(const Pt3D& got, const Pt3D& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, kFit) << what;
  EXPECT_NEAR(got.y, want.y, kFit) << what;
  EXPECT_NEAR(got.z, want.z, kFit) << what;
}

class BendTwistToolTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    // 10 long along x, 2 wide, 1 thick; its top face at z = 1.
    kern::BodyPtr body;
    ASSERT_TRUE(kern::Block({0, -1, 0}, {10, 1, 1}, body).ok());
    bar = new SolidClass;
    ReplaceAcisEntity(bar, body.release(), 1);
    bar->Header.SubType = 120;
    bar->SyncAttachedLists(0);
    gEntList->Append(bar);
    BendToolValues() = {5.0, 90.0};
    TwistToolAngles() = {0.0, 90.0};
    LastTwistSelected = 1;
  }
  void TearDown() override {
    SolidRebuildGroupsTable() = saved_;
    SolidToolTest::TearDown();
  }
  std::vector<SolidClass*> OfSubtype(std::uint8_t subtype) const {
    std::vector<SolidClass*> out;
    for (SolidClass* s : Solids())
      if (s->Header.SubType == subtype) out.push_back(s);
    return out;
  }
  int Lines() const {
    int count = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (e->GetEnt()->Header.IsType(EntKind::kLine) && !e->GetEnt()->Header.Deleted) ++count;
    return count;
  }
  // The bend about the line along the top face from x = 2 to x = 8.
  SolidClass* BendAlongTop() { return CreateBend(bar, {2, 0, 1}, {8, 0, 1}, {5, 0, 1}, 0); }
  static void Type(const char* radius, const char* angle, DataEntryTexts& texts) {
    std::memset(texts, 0, sizeof texts);
    std::strncpy(texts[0], radius, kDataEntryTextSize - 1);
    std::strncpy(texts[1], angle, kDataEntryTextSize - 1);
  }

  SolidRebuildGroups saved_;
  SolidClass* bar = nullptr;
};

// Bent up by a quarter turn of radius 5 from x = 2: the neutral top face
// keeps its length, the region is 2.5 pi long and what lies beyond it
// (0.146) stands upright; the bottom, 1 further out, bends at radius 6.
const double kPast = 8 - 2.5 * kPi;
const Bounds kBentBar{{0, -1, 0}, {8, 1, 6 + kPast}};
// The region's volume grows by the mean of (r - h) / r = 1.1 over its depth.
const double kBentVolume = 20 + 2 * 2.5 * kPi * 0.1;

TEST_F(BendTwistToolTest, ABendAboutALineLandsWhereTheRadiusSaysInOneUndoStep) {
  SolidClass* bend = BendAlongTop();
  ASSERT_NE(bend, nullptr);
  EXPECT_EQ(bend->Header.SubType, WarpSubtype::kBend);
  EXPECT_EQ(bend->data.params[0], 5.0);
  EXPECT_EQ(bend->data.params[1], 90.0);
  ExpectNear(bend->data.xDir, {1, 0, 0}, "neutral axis");
  ExpectNear(bend->data.yDir, {0, 0, 1}, "the top face's normal");
  EXPECT_NEAR(BendTwistToolsVolume(bend), kBentVolume, 1e-3 * kBentVolume);
  const Bounds box = BoxOf(bend);
  ExpectNear(box.low, kBentBar.low, "low");
  ExpectNear(box.high, kBentBar.high, "high");
  EXPECT_EQ(Lines(), 1) << "a line made for the bend";
  EXPECT_TRUE(boxes.empty());
  gUndo->PerformUndo(0);
  EXPECT_TRUE(OfSubtype(WarpSubtype::kBend).empty());
  EXPECT_EQ(Lines(), 0) << "one undo takes the line too";
  EXPECT_TRUE(gUndo->IsUndoEmpty());
}

TEST_F(BendTwistToolTest, ALineThatHoldsBothPointsIsReusedAndKeptByUndo) {
  LineClass* line = LineClass::ConstructFromTwoPoints({0, 0, 1}, {10, 0, 1});
  gEntList->Append(line);
  ASSERT_NE(BendAlongTop(), nullptr);
  EXPECT_EQ(Lines(), 1);
  gUndo->PerformUndo(0);
  EXPECT_EQ(Lines(), 1);
  EXPECT_FALSE(line->Header.Deleted);
}

TEST_F(BendTwistToolTest, RefusedBendsLeaveNothingBehind) {
  const struct {
    const char* name;
    BendValues values;
    Pt3D l0, l1;
  } rows[] = {
      {"zero radius", {0, 90}, {2, 0, 1}, {8, 0, 1}},
      {"line points coincide", {5, 90}, {2, 0, 1}, {2, 0, 1}},
      {"line along the face normal", {5, 90}, {2, 0, 1}, {2, 0, 3}},
  };
  for (const auto& row : rows) {
    boxes.clear();
    BendToolValues() = row.values;
    EXPECT_EQ(CreateBend(bar, row.l0, row.l1, {5, 0, 1}, 0), nullptr) << row.name;
    EXPECT_EQ(boxes.size(), 1u) << row.name << ": the rebuild reports why";
    EXPECT_TRUE(OfSubtype(WarpSubtype::kBend).empty()) << row.name;
    EXPECT_EQ(Lines(), 0) << row.name;
    EXPECT_TRUE(gUndo->IsUndoEmpty()) << row.name;
  }
  EXPECT_EQ(CreateBend(bar, {2, 0, 30}, {8, 0, 30}, {50, 50, 50}, 0), nullptr) << "no face near";
}

TEST_F(BendTwistToolTest, TypedValuesRebuildTheSelectedBendOrAreUndoneAtOnce) {
  SolidClass* bend = BendAlongTop();
  ASSERT_NE(bend, nullptr);
  DataEntryBar_Update(bend);
  bend->Header.Selected = 1;
  const double bentVolume = BendTwistToolsVolume(bend);
  const struct {
    const char* radius;
    const char* angle;
    std::int16_t noApply;
    double toolRadius;  // the tool's values afterwards
    double radiusKept;  // the bend's
    double angleKept;
  } rows[] = {
      {"0", "90", 0, 0, 5, 90},       // cannot be built: undone at once
      {"abc", "45", 1, 0, 5, 90},     // stored only; no number keeps the radius
      {"-2", "90", 0, -2, 5, 90},     // cannot be built
      {"6", "60", 0, 6, 6, 60},       // rebuilt
  };
  for (const auto& row : rows) {
    boxes.clear();
    DataEntryTexts texts;
    Type(row.radius, row.angle, texts);
    OnBendValuesChanged(texts, nullptr, 0, row.noApply);
    EXPECT_EQ(BendToolValues().radius, row.toolRadius) << row.radius;
    EXPECT_EQ(bend->data.params[0], row.radiusKept) << row.radius;
    EXPECT_EQ(bend->data.params[1], row.angleKept) << row.radius;
    EXPECT_NE(bend->data.body, nullptr) << row.radius;
  }
  gUndo->PerformUndo(0);
  EXPECT_EQ(bend->data.params[0], 5.0) << "the typed change is one undo step";
  EXPECT_EQ(bend->data.params[1], 90.0);
  bend->Header.OutOfDate = 1;
  ASSERT_TRUE(bend->Rebuild());
  EXPECT_NEAR(BendTwistToolsVolume(bend), bentVolume, 1e-6 * bentVolume);
}

TEST_F(BendTwistToolTest, FlippingMovesTheRootToTheLinesOtherEndAndKeepsTheLine) {
  SolidClass* bend = BendAlongTop();
  ASSERT_NE(bend, nullptr);
  ASSERT_EQ(FlipBend(bend), 1);
  Pt3D root;
  bend->GetPts(&root, 0);
  ExpectNear(root, {8, 0, 1}, "root");
  ExpectNear(bend->data.xDir, {-1, 0, 0}, "axis");
  EXPECT_EQ(bend->data.params[1], 90.0) << "an uncentred bend keeps its angle";
  // Mirrored about x = 5: the part before x = 8 now stands up.
  const Bounds box = BoxOf(bend);
  ExpectNear(box.low, {10 - kBentBar.high.x, -1, 0}, "low");
  ExpectNear(box.high, {10, 1, kBentBar.high.z}, "high");
  EntData* line = nullptr;
  ASSERT_TRUE(LINK_GetPLink(bend->Links, LINK_SOLID_BEND, 2, &line));
  Pt3D first;
  line->GetPts(&first, 0);
  ExpectNear(first, {2, 0, 1}, "the user's line is left as drawn");
  gUndo->PerformUndo(0);
  bend->GetPts(&root, 0);
  ExpectNear(root, {2, 0, 1}, "undone");

  bend->data.S1 = 1;
  ASSERT_EQ(FlipBend(bend), 1);
  EXPECT_EQ(bend->data.params[1], -90.0) << "a centred bend turns its angle round";
}

TEST_F(BendTwistToolTest, ATwistTurnsTheFarEndAndKeepsTheVolume) {
  TwistToolAngles() = {0, 90};
  LastTwistSelected = 3;
  SolidClass* twist = CreateTwist(bar, {0, 0, 0.5}, {10, 0, 0.5});
  ASSERT_NE(twist, nullptr);
  EXPECT_EQ(twist->Header.SubType, WarpSubtype::kTwist);
  EXPECT_EQ(twist->data.params[2], 3.0);
  EXPECT_NEAR(BendTwistToolsVolume(twist), 20, 1e-3 * 20);
  // On the way to the quarter turn every corner swings through the widest
  // place, sqrt(1.25) from the axis at z = 0.5, in y and in z.
  const double reach = std::sqrt(1.25);
  const Bounds box = BoxOf(twist);
  ExpectNear(box.low, {0, -reach, 0.5 - reach}, "low");
  ExpectNear(box.high, {10, reach, 0.5 + reach}, "high");
  DataEntryTexts texts;
  std::memset(texts, 0, sizeof texts);
  std::strncpy(texts[0], "10", kDataEntryTextSize - 1);
  std::strncpy(texts[1], "x", kDataEntryTextSize - 1);
  OnTwistValuesChanged(texts, nullptr, 0, 0);
  EXPECT_EQ(TwistToolAngles().start, 10);
  EXPECT_EQ(TwistToolAngles().end, 90) << "no number keeps the angle";
  EXPECT_EQ(twist->data.params[0], 0) << "a twist made is not changed";
  gUndo->PerformUndo(0);
  EXPECT_TRUE(OfSubtype(WarpSubtype::kTwist).empty());
}

TEST_F(BendTwistToolTest, ATwistWithoutAnAxisIsReportedAndLeavesNothing) {
  EXPECT_EQ(CreateTwist(bar, {1, 0, 0.5}, {1, 0, 0.5}), nullptr);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(OfSubtype(WarpSubtype::kTwist).empty());
  EXPECT_TRUE(gUndo->IsUndoEmpty());
}

TEST_F(BendTwistToolTest, ABarLaidAlongACircleKeepsItsVolumeAndAParallelSecondLineIsRefused) {
  // A kernel curve: the base circle, radius 10, of a cylinder.
  kern::BodyPtr cylinder, circle;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 1}, 10, 1, 10, nullptr, cylinder).ok());
  for (const kern::Ref& edge : kern::Edges(*cylinder)) {
    kern::Pt start, end;
    // The seam runs up the side; the base circle stays at z = 0.
    if (kern::EdgePointAt(edge, 0, start).ok() && kern::EdgePointAt(edge, 0.5, end).ok() && start.z == 0 &&
        end.z == 0 && kern::PieceBody(edge, circle).ok())
      break;
  }
  ASSERT_NE(circle, nullptr);
  EntData* curve = NewEntityOfKind(EntKind::kKernelCurve);
  ASSERT_NE(curve, nullptr);
  ReplaceAcisEntity(curve, circle.release(), 0);
  gEntList->Append(curve);
  // The bar's middle line, and a line across it in +y.
  const Pt3D lines[4] = {{0, 0, 0.5}, {10, 0, 0.5}, {5, 0, 0.5}, {5, 1, 0.5}};
  SolidClass* bent = CreateBendToCurve(bar, curve, lines);
  ASSERT_NE(bent, nullptr);
  EXPECT_EQ(bent->Header.SubType, WarpSubtype::kBendToCurve);
  EXPECT_NEAR(BendTwistToolsVolume(bent), 20, 0.005 * 20);
  EXPECT_TRUE(boxes.empty());
  gUndo->PerformUndo(0);
  EXPECT_TRUE(OfSubtype(WarpSubtype::kBendToCurve).empty());

  const Pt3D parallel[4] = {{0, 0, 0.5}, {10, 0, 0.5}, {0, 1, 0.5}, {10, 1, 0.5}};
  EXPECT_EQ(CreateBendToCurve(bar, curve, parallel), nullptr);
  EXPECT_EQ(boxes.size(), 1u) << "a zero bend direction is reported";
  EXPECT_TRUE(OfSubtype(WarpSubtype::kBendToCurve).empty());
  EXPECT_TRUE(gUndo->IsUndoEmpty());
}

TEST_F(BendTwistToolTest, BendAndTwistAreItemsFiveAndSixOfTheFeaturesPalette) {
  EXPECT_EQ(SolidToolFor(SolidFamily::Features, 5), &BendTool);
  EXPECT_EQ(SolidToolFor(SolidFamily::Features, 6), &TwistTool);
}

}  // namespace
