// Holes cut into a block: the forms and ends by the volume they take, the
// ids a rebuild keeps, several placements, and failures that keep the old
// body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/ViewClipRange.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/solids/HoleClass.h"
#include "cad_entities/solids/HoleFeature.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "kernel/Booleans.h"
#include "kernel/FaceQueries.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

constexpr double kHoleFeaturePi = std::numbers::pi;
constexpr std::uint8_t kStateLink = 4;
constexpr std::uint8_t kPlacementLink = 2;
constexpr double kHoleFeatureBlockVolume = 1000;

double HoleFeatureVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

// A frustum of height h between radii a and b.
double HoleFeatureFrustum(double h, double a, double b) { return kHoleFeaturePi * h / 3 * (a * a + a * b + b * b); }

struct HoleCase {
  const char* name;
  std::uint8_t form;
  std::int16_t innerEnd;
  double taper;
  double removed;
};

class HoleFeatureTest : public zoltest::KernelDocumentTest {
 protected:
  // A hole of radius 1 and depth 4 (counter radius 2, counterbore depth 1,
  // countersink 45 degrees) on the block of side 10 at the corner origin.
  HoleClass* Hole(std::uint8_t form, std::int16_t innerEnd, EntData* parent) {
    auto* hole = new HoleClass(form, innerEnd, 0);
    hole->data.params[0] = 1;
    hole->data.params[1] = 4;
    hole->data.params[3] = 2;
    hole->data.params[4] = form == 214 ? 45 : 1;
    list_.Append(hole);
    LINK_AddLink(parent, hole, LINK_SOLID_HOLE, 0, kStateLink);
    return hole;
  }
  void Place(HoleClass* hole, const Pt3D& at) {
    PointClass* point = PointClass::ConstructAt(at);
    ASSERT_NE(point, nullptr);
    list_.Append(point);
    LINK_AddLink(point, hole, LINK_SOLID_FEATURE_INSTANCE, 0, kPlacementLink);
  }
  SolidClass* Block() { return BlockSolid({0, 0, 0}, {10, 10, 10}); }
};

TEST_F(HoleFeatureTest, FormsAndEndsTakeTheirVolume) {
  const double cbore = 3 * kHoleFeaturePi;                     // the wider ring above the hole
  const double csink = HoleFeatureFrustum(1, 2, 1) - kHoleFeaturePi;      // 45 degrees: as deep as the radii differ
  const double tapered = HoleFeatureFrustum(4, 1, 1 - std::tan(10 * kHoleFeaturePi / 180) * 4);
  const HoleCase cases[] = {
      {"plain blind", 212, 0, 0, 4 * kHoleFeaturePi},
      {"plain through", 212, 1, 0, 10 * kHoleFeaturePi},
      {"plain up to next", 212, 2, 0, 10 * kHoleFeaturePi},
      {"counterbored blind", 213, 0, 0, 4 * kHoleFeaturePi + cbore},
      {"counterbored through", 213, 1, 0, 10 * kHoleFeaturePi + cbore},
      {"counterbored up to next", 213, 2, 0, 10 * kHoleFeaturePi + cbore},
      {"countersunk blind", 214, 0, 0, 4 * kHoleFeaturePi + csink},
      {"countersunk through", 214, 1, 0, 10 * kHoleFeaturePi + csink},
      {"countersunk up to next", 214, 2, 0, 10 * kHoleFeaturePi + csink},
      {"tapered blind", 212, 0, 10, tapered},
      {"taper closing before the depth", 212, 0, 45, HoleFeatureFrustum(1, 1, 0.001)},
      {"steep taper", 212, 0, 30, HoleFeatureFrustum(1 / std::tan(30 * kHoleFeaturePi / 180), 1, 0.001)},
  };
  for (const HoleCase& c : cases) {
    SCOPED_TRACE(c.name);
    SolidClass* block = Block();
    HoleClass* hole = Hole(c.form, c.innerEnd, block);
    hole->data.params[2] = c.taper;
    Place(hole, {5, 5, 10.5});
    ASSERT_EQ(RebuildHoleFeature(hole), 1);
    EXPECT_NEAR(kHoleFeatureBlockVolume - HoleFeatureVolume(hole), c.removed, 1e-3 * c.removed);
    EXPECT_NEAR(HoleFeatureVolume(block), kHoleFeatureBlockVolume, 1e-6);
    Pt3D foot;
    hole->GetPts(&foot, 0);
    EXPECT_NEAR(foot.z, 10, 1e-9);
  }
}

TEST_F(HoleFeatureTest, AtThePointItselfMovedByTheStartOffset) {
  struct Case {
    double offset, outerDepth;
    std::int16_t outerEnd;
    double removed;
  };
  const Case cases[] = {
      {2, 0, 0, 4 * kHoleFeaturePi},  // starts on the top face: nothing outside
      {3, 1, 0, 5 * kHoleFeaturePi},  // one unit down, the outer piece back up to the face
      {3, 0, 2, 5 * kHoleFeaturePi},  // the outer piece up to the next face: the top
      {3, 0, 0, 4 * kHoleFeaturePi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset * 10 + c.outerEnd);
    SolidClass* block = Block();
    HoleClass* hole = Hole(212, 0, block);
    hole->data.S6 = 1;
    hole->data.params[7] = c.offset;
    hole->data.params[8] = c.outerDepth;
    hole->data.S3 = c.outerEnd;
    Place(hole, {5, 5, 12});
    ASSERT_EQ(RebuildHoleFeature(hole), 1);
    EXPECT_NEAR(kHoleFeatureBlockVolume - HoleFeatureVolume(hole), c.removed, 1e-3);
  }
}

TEST_F(HoleFeatureTest, UpToNextStopsAtTheCavity) {
  kern::BodyPtr outer, cavity;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 10, 10}, outer).ok());
  ASSERT_TRUE(kern::Block({2, 2, 2}, {8, 8, 8}, cavity).ok());
  ASSERT_TRUE(kern::Subtract(*cavity, *outer).ok());
  auto* hollow = new SolidClass;
  ReplaceAcisEntity(hollow, outer.release(), 1);
  list_.Append(hollow);
  const double start = HoleFeatureVolume(hollow);
  for (std::int16_t end : {1, 2}) {
    HoleClass* hole = Hole(212, end, hollow);
    Place(hole, {5, 5, 10});
    ASSERT_EQ(RebuildHoleFeature(hole), 1);
    EXPECT_NEAR(start - HoleFeatureVolume(hole), end == 2 ? 2 * kHoleFeaturePi : 4 * kHoleFeaturePi, 1e-3) << "end " << end;
  }
}

TEST_F(HoleFeatureTest, UpToAFaceAndAMissingFace) {
  SolidClass* block = Block();
  int bottom = -1;
  for (const kern::Ref& face : kern::Faces(*GetAcisEntity(block))) {
    kern::Box box;
    if (kern::ItemBox(face, true, box).ok() && std::fabs(box.high.z) < 1e-9) bottom = GetTopologyId(face);
  }
  ASSERT_GE(bottom, 0);
  HoleClass* hole = Hole(212, 3, block);
  hole->data.auxValue = bottom;
  Place(hole, {5, 5, 10});
  ASSERT_EQ(RebuildHoleFeature(hole), 1);
  EXPECT_NEAR(kHoleFeatureBlockVolume - HoleFeatureVolume(hole), 10 * kHoleFeaturePi, 1e-3);
  hole->data.auxValue = 999999;  // gone: the stored depth
  ASSERT_EQ(RebuildHoleFeature(hole), 1);
  EXPECT_NEAR(kHoleFeatureBlockVolume - HoleFeatureVolume(hole), 4 * kHoleFeaturePi, 1e-3);
}

TEST_F(HoleFeatureTest, PlacementsCutInTurnAndARebuildKeepsTheHoleFaceIds) {
  SolidClass* block = Block();
  HoleClass* hole = Hole(213, 0, block);
  Place(hole, {2.5, 2.5, 10});
  Place(hole, {7.5, 7.5, 11});
  ASSERT_EQ(RebuildHoleFeature(hole), 1);
  EXPECT_NEAR(kHoleFeatureBlockVolume - HoleFeatureVolume(hole), 2 * 7 * kHoleFeaturePi, 1e-3);
  ASSERT_EQ(hole->GetNumDefPoints(), 2);
  Pt3D second;
  hole->GetPts(&second, 1);
  EXPECT_NEAR(second.x, 7.5, 1e-9);
  EXPECT_NEAR(second.z, 10, 1e-9);

  std::vector<int> before, after;
  GetEntityTopologyIds(hole, kIdFaces, before);
  ASSERT_EQ(RebuildHoleFeature(hole), 1);
  GetEntityTopologyIds(hole, kIdFaces, after);
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(before, after);
  EXPECT_EQ(std::count(after.begin(), after.end(), -1), 0);
}

// The first picture after the cut is drawn in the depth range of this box.
TEST_F(HoleFeatureTest, TheModelBoxRightAfterTheCutHoldsTheWholeBody) {
  SolidClass* block = Block();
  HoleClass* hole = Hole(214, 1, block);
  Place(hole, {5, 5, 10});
  block->Header.Member = 1;
  ASSERT_GT(hole->Rebuild(), 0);
  globals->ModelBoundsValid = 0;
  RefreshModelBox();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(globals->ModelBoundsMin[i], 0, 1e-6);
    EXPECT_NEAR(globals->ModelBoundsMax[i], 10, 1e-6);
  }
}

TEST_F(HoleFeatureTest, FailuresKeepTheFormerBodyAndData) {
  struct Bad {
    const char* name;
    std::uint8_t form;
    int param;
    double value;
  };
  const Bad cases[] = {
      {"countersink at a right angle", 214, 4, 90},
      {"countersink angle of zero", 214, 4, 0},
      {"countersink narrower than the hole", 214, 3, 0.5},
      {"taper at a right angle", 212, 2, 90},
      {"negative taper", 212, 2, -5},
      {"no depth", 212, 1, 0},
      {"no radius", 212, 0, 0},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    SolidClass* block = Block();
    HoleClass* hole = Hole(c.form, 0, block);
    Place(hole, {5, 5, 10});
    ASSERT_EQ(RebuildHoleFeature(hole), 1);
    const double good = HoleFeatureVolume(hole);
    const int faceCount = static_cast<int>(kern::Faces(*GetAcisEntity(hole)).size());
    hole->data.params[c.param] = c.value;
    EXPECT_EQ(RebuildHoleFeature(hole), 0);
    EXPECT_NEAR(HoleFeatureVolume(hole), good, 1e-9);
    EXPECT_EQ(static_cast<int>(kern::Faces(*GetAcisEntity(hole)).size()), faceCount);
    EXPECT_EQ(hole->GetNumDefPoints(), 1);
  }
}

TEST_F(HoleFeatureTest, ThroughAllReachesAcrossABodyLargerThanItsDepth) {
  SolidClass* slab = BlockSolid({0, 0, 0}, {10, 10, 800});
  HoleClass* hole = Hole(212, 1, slab);
  Place(hole, {5, 5, 800});
  ASSERT_EQ(RebuildHoleFeature(hole), 1);
  EXPECT_NEAR(10 * 10 * 800 - HoleFeatureVolume(hole), 800 * kHoleFeaturePi, 1e-2);
}

TEST_F(HoleFeatureTest, TheRebuildNeedsAParentAndDistinctFaces) {
  auto* orphan = new HoleClass(212, 0, 0);
  list_.Append(orphan);
  EXPECT_EQ(RebuildHoleFeature(orphan), 0);
  SolidClass* block = Block();
  HoleClass* hole = Hole(212, 0, block);
  Place(hole, {5, 5, 10});
  hole->data.auxIndex = 7;
  hole->data.auxValue = 7;
  EXPECT_EQ(RebuildHoleFeature(hole), 0);
  EXPECT_EQ(GetAcisEntity(hole), nullptr);
  EXPECT_TRUE(SolidOperationAvailable(213));
}

}  // namespace
