// The face loft tool on two blocks: a loft from two picked faces, a loft
// the kernel cannot build leaving nothing behind, typed magnitudes that
// fail bringing the one in force back to the bar, and one that bends a loft
// to a curved face.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidSkins.h"
#include "cad_entities/solids/tools/FaceLoftTool.h"
#include "kernel/Attributes.h"
#include "kernel/EdgeMakers.h"
#include "kernel/FaceQueries.h"
#include "kernel/FacetBodies.h"
#include "kernel/Primitives.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint8_t kFaceLoftToolFaceHit = 6;

double FaceLoftToolVolume(EntData* e) {
  double v = -1;
  kern::Body* body = e ? GetAcisEntity(e) : nullptr;
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

// The id of the solid's face lying flat at the height.
int FlatFaceAt(EntData* solid, double z) {
  for (const kern::Ref& face : kern::Faces(*GetAcisEntity(solid))) {
    kern::Box box;
    if (kern::ItemBox(face, true, box).ok() && std::fabs(box.low.z - z) < 1e-6 && std::fabs(box.high.z - z) < 1e-6)
      return kern::GetId(face);
  }
  return 0;
}

PickRecord FacePick(EntData* solid, int face) {
  PickRecord r;
  r.Entity = solid;
  r.Kind = kFaceLoftToolFaceHit;
  r.Hits[0] = face;
  r.HitCount = 1;
  return r;
}

class FaceLoftToolTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    gUndo = &undo_;
    CreateDataEntryBar();
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
    low = BlockSolid({0, 0, 0}, {1, 1, 1});
    high = BlockSolid({0, 0, 3}, {1, 1, 4});
    vault = Vault(3);
    picks = {FacePick(low, FlatFaceAt(low, 1)), FacePick(high, FlatFaceAt(high, 3))};
    toVault = {picks[0], FacePick(vault, UndersideOf(vault))};
    post = Post(3);
    toPost = {picks[0], FacePick(post, SideOf(post))};
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    DestroyDataEntryBar();
    FaceLoftMagnitude() = 1.0;
    SolidRebuildGroupsTable() = saved_;
    gUndo = nullptr;
    undo_.ClearAll();
    KernelDocumentTest::TearDown();
  }
  int LiveLofts() const {
    int n = 0;
    for (EntListElement* e = list_.Head(); e; e = e->Next())
      n += e->GetEnt()->Header.SubType == kFaceLoftSubtype && !e->GetEnt()->Header.Deleted;
    return n;
  }
  void Type(const char* text, std::int16_t pending = 0) {
    DataEntryTexts texts{};
    std::strncpy(texts[0], text, kDataEntryTextSize - 1);
    FaceLoftTool_OnValues(texts, nullptr, 0, pending);
  }

  // A listed vault over the unit square from the height up: its underside
  // a half cylinder along x, bulging down to the height.
  SolidClass* Vault(double z) {
    kern::BodyPtr arc, line, outline, sheet, body;
    EXPECT_TRUE(kern::ArcThroughPoints({0, 0, z + 0.5}, {0, 0.5, z}, {0, 1, z + 0.5}, arc).ok());
    EXPECT_TRUE(kern::LineEdge({0, 1, z + 0.5}, {0, 0, z + 0.5}, line).ok());
    EXPECT_TRUE(kern::JoinWires({arc.get(), line.get()}, outline).ok());
    EXPECT_TRUE(kern::CoverWireFacing(*outline, {-1, 0, 0}, sheet).ok());
    EXPECT_TRUE(kern::ExtrudeFace(kern::Faces(*sheet).front(), {1, 0, 0}, 0, body).ok());
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, body.release(), 1);
    list_.Append(solid);
    return solid;
  }
  // A listed round post over the unit square from the height up: its side
  // runs round along its seam.
  SolidClass* Post(double z) {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::CylinderCone({0.5, 0.5, z}, {0.5, 0.5, z + 1}, 0.5, 1, 0.5, nullptr, body).ok());
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, body.release(), 1);
    list_.Append(solid);
    return solid;
  }
  // The post's round side.
  static int SideOf(EntData* post) {
    for (const kern::Ref& face : kern::Faces(*GetAcisEntity(post))) {
      kern::Box box;
      if (kern::ItemBox(face, true, box).ok() && box.high.z - box.low.z > 0.5) return kern::GetId(face);
    }
    return 0;
  }
  // The vault's curved underside.
  static int UndersideOf(EntData* vault) {
    for (const kern::Ref& face : kern::Faces(*GetAcisEntity(vault))) {
      kern::Box box;
      if (kern::ItemBox(face, true, box).ok() && box.high.x - box.low.x > 0.5 && box.high.z - box.low.z > 0.4)
        return kern::GetId(face);
    }
    return 0;
  }

  UndoManager undo_;
  SolidRebuildGroups saved_;
  SolidClass* low = nullptr;
  SolidClass* high = nullptr;
  SolidClass* vault = nullptr;
  SolidClass* post = nullptr;
  // From the lower block's top to the upper block's bottom, to the vault's
  // curved underside, or to the post's side (no tangent loft reaches its
  // two circles from the square's four edges).
  std::vector<PickRecord> picks, toVault, toPost;
  std::vector<std::string> boxes;
};

TEST_F(FaceLoftToolTest, TwoFacesMakeOneLoftLinkedToBothSolids) {
  SolidClass* loft = MakeFaceLoft(picks);
  ASSERT_NE(loft, nullptr);
  EXPECT_NEAR(FaceLoftToolVolume(loft), 2.0, 1e-6);
  EntData* source = nullptr;
  ASSERT_TRUE(LINK_GetPLink(loft->Links, LINK_SOLID_LOFT, 1, &source));
  EXPECT_EQ(source, low);
  ASSERT_TRUE(LINK_GetPLink(loft->Links, LINK_SOLID_LOFT, 2, &source));
  EXPECT_EQ(source, high);
  EXPECT_EQ(loft->data.auxIndex, picks[0].Hits[0]);
  EXPECT_EQ(loft->data.auxValue, picks[1].Hits[0]);
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(FaceLoftToolTest, ALoftTheKernelCannotHonourLeavesNothing) {
  EXPECT_EQ(MakeFaceLoft(toPost), nullptr);
  EXPECT_EQ(LiveLofts(), 0);
  EXPECT_EQ(undo_.CountUndoGroups(), 0);
  EXPECT_NEAR(FaceLoftToolVolume(low), 1.0, 1e-9);
  EXPECT_EQ(MakeFaceLoft(std::span<const PickRecord>(picks.data(), 1)), nullptr);
}

// The post's side lofted to the bottom of a post standing at z = 6: its
// top circle joined to the disc, its bottom circle closed by a cone up to
// z = 4.5, so the solid is the cylinder of radius 0.5 from 3 to 6 less that
// cone.
TEST_F(FaceLoftToolTest, ASideOfTwoCirclesLoftsToADisc) {
  FaceLoftMagnitude() = 0;
  SolidClass* top = Post(6);
  const std::vector<PickRecord> toDisc{FacePick(post, SideOf(post)), FacePick(top, FlatFaceAt(top, 6))};
  SolidClass* loft = MakeFaceLoft(toDisc);
  ASSERT_NE(loft, nullptr);
  const double volume = std::numbers::pi * 0.25 * (3 - 0.5);
  EXPECT_NEAR(FaceLoftToolVolume(loft), volume, 1e-6 * volume);
  EXPECT_EQ(LiveLofts(), 1);
  EXPECT_TRUE(boxes.empty());
}

struct TypedRow {
  const char* name;
  bool toVault;
  const char* text;
  double magnitude;  // in force afterwards, on the loft and remembered
  bool reshaped = false;  // the magnitude bends the loft (between faces not straight above each other)
};

class FaceLoftTyped : public FaceLoftToolTest, public testing::WithParamInterface<TypedRow> {};

TEST_P(FaceLoftTyped, TheBarShowsTheMagnitudeInForce) {
  FaceLoftMagnitude() = 0;
  SolidClass* loft = MakeFaceLoft(GetParam().toVault ? toVault : picks);
  ASSERT_NE(loft, nullptr);
  const double volume = FaceLoftToolVolume(loft);
  Type(GetParam().text);
  EXPECT_EQ(loft->data.params[0], GetParam().magnitude);
  EXPECT_EQ(loft->data.params[1], GetParam().magnitude);
  EXPECT_EQ(FaceLoftMagnitude(), GetParam().magnitude);
  if (GetParam().reshaped) {
    EXPECT_GT(std::fabs(FaceLoftToolVolume(loft) - volume), 1e-3);
  } else {
    EXPECT_NEAR(FaceLoftToolVolume(loft), volume, 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, FaceLoftTyped,
                         testing::Values(TypedRow{"Built", false, "2", 2}, TypedRow{"Half", false, "0.5", 0.5},
                                         TypedRow{"Curved", true, "2", 2, true}, TypedRow{"Zero", true, "0", 0},
                                         TypedRow{"NoNumber", false, "abc", 0}),
                         [](const testing::TestParamInfo<TypedRow>& info) { return info.param.name; });

TEST_F(FaceLoftToolTest, APendingValueIsOnlyRemembered) {
  FaceLoftMagnitude() = 0;
  SolidClass* loft = MakeFaceLoft(picks);
  ASSERT_NE(loft, nullptr);
  Type("3", 1);
  EXPECT_EQ(FaceLoftMagnitude(), 3);
  EXPECT_EQ(loft->data.params[0], 0);
}

}  // namespace
