// Posts added to a block: height, draft and a rounded foot by the volume
// they add, several placements, and refusals that keep the old body.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/solids/BossFeature.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "kernel/Primitives.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBlockVolume = 1000;

// Gives -1 when there is no body or the measuring fails, a value no real solid can have.
double Volume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

// The end radii a and b can be given in either order, and equal ones give the cylinder's pi h a
// squared.
double Frustum(double h, double a, double b) { return kPi * h / 3 * (a * a + a * b + b * b); }

// The ring a concave round of radius r adds at the foot of a post of radius R.
double FootRound(double R, double r) {
  // Pappus's theorem: the section's area times the path of its centroid. The section is a square
  // of side r less a quarter disc, and its centroid lies about 0.223 r out from the post's wall.
  // For R 1 and r 0.5 the area is about 0.0537 and the ring about 0.375.
  const double area = r * r * (1 - kPi / 4);
  const double centroid = r * (10 - 3 * kPi) / (3 * (4 - kPi));
  return 2 * kPi * (R + centroid) * area;
}

class BossFeatureTest : public zoltest::KernelDocumentTest {
 protected:
  // The values go in as radius, height, foot round and draft in degrees. The boss has no placement
  // yet; Place adds them.
  SolidClass* Boss(EntData* parent, double radius, double height, double round, double draft) {
    auto* boss = new SolidClass;
    boss->Header.SubType = 215;
    boss->data.params[0] = radius;
    boss->data.params[1] = height;
    boss->data.params[2] = round;
    boss->data.params[3] = draft;
    list_.Append(boss);
    LINK_AddLink(parent, boss, LINK_SOLID_BOSS, 0, 4);
    return boss;
  }
  void Place(SolidClass* boss, const Pt3D& at) {
    // The assertion needs a void function and, on failure, leaves only this helper; the calling
    // test runs on.
    PointClass* point = PointClass::ConstructAt(at);
    ASSERT_NE(point, nullptr);
    list_.Append(point);
    LINK_AddLink(point, boss, LINK_SOLID_FEATURE_INSTANCE, 0, 2);
  }
};

// With a draft of 10 degrees one end keeps radius 1 and the other grows to about 1.529 over the
// height of 3, adding about 15.29 against 9.42 for the straight post.
TEST_F(BossFeatureTest, PostsAddTheirVolume) {
  struct Case {
    const char* name;
    double round, draft, added;
  };
  const Case cases[] = {
      {"straight", 0, 0, 3 * kPi},
      {"drafted", 0, 10, Frustum(3, 1 + std::tan(10 * kPi / 180) * 3, 1)},
      {"rounded foot", 0.5, 0, 3 * kPi + FootRound(1, 0.5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SolidClass* block = BlockSolid({0, 0, 0}, {10, 10, 10});
    SolidClass* boss = Boss(block, 1, 3, c.round, c.draft);
    // The point floats 0.2 above the block on purpose: the rebuild must bring the foot down onto
    // the face, which the check of definition point 0 confirms.
    Place(boss, {5, 5, 10.2});
    ASSERT_EQ(RebuildBossFeature(boss), 1);
    EXPECT_NEAR(Volume(boss) - kBlockVolume, c.added, 2e-3 * c.added);
    Pt3D foot;
    boss->GetPts(&foot, 0);
    EXPECT_NEAR(foot.z, 10, 1e-9);
  }
}

TEST_F(BossFeatureTest, OnACurvedFaceThePostReachesDownToIt) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 10}, 5, 1, 5, nullptr, body).ok());
  auto* drum = new SolidClass;
  ReplaceAcisEntity(drum, body.release(), 1);
  list_.Append(drum);
  const double before = Volume(drum);
  SolidClass* boss = Boss(drum, 1, 2, 0, 0);
  Place(boss, {7, 0, 5});
  ASSERT_EQ(RebuildBossFeature(boss), 1);
  // Two units of post above the drum, and the sliver between its face and
  // the drum's curve (a tenth of y squared on average over the foot).
  const double added = Volume(boss) - before;
  EXPECT_GT(added, 2 * kPi);
  // The drum falls away from the post's flat foot by about y squared over 10. Averaged over a foot
  // of radius 1 that is 1/40, so the sliver holds about 0.079, within the 0.1 allowed.
  EXPECT_LT(added, 2 * kPi + 0.1);
}

TEST_F(BossFeatureTest, TwoPlacementsAndRefusals) {
  SolidClass* block = BlockSolid({0, 0, 0}, {10, 10, 10});
  SolidClass* boss = Boss(block, 1, 2, 0, 0);
  Place(boss, {2.5, 2.5, 10});
  Place(boss, {7.5, 7.5, 10});
  ASSERT_EQ(RebuildBossFeature(boss), 1);
  EXPECT_NEAR(Volume(boss) - kBlockVolume, 4 * kPi, 1e-3);
  EXPECT_EQ(boss->GetNumDefPoints(), 2);
  const double good = Volume(boss);
  // A draft of 90 degrees, a radius of 0 and a negative height are tried one at a time; the good
  // value is put back after each, so a refusal can only come from the value under test.
  for (auto [param, value] : {std::pair{3, 90.0}, std::pair{0, 0.0}, std::pair{1, -1.0}}) {
    SCOPED_TRACE(param);
    const double kept = boss->data.params[param];
    boss->data.params[param] = value;
    EXPECT_EQ(RebuildBossFeature(boss), 0);
    EXPECT_NEAR(Volume(boss), good, 1e-9);
    boss->data.params[param] = kept;
  }
  // This boss has the subtype but neither a parent nor a placement.
  auto* orphan = new SolidClass;
  orphan->Header.SubType = 215;
  list_.Append(orphan);
  EXPECT_EQ(RebuildBossFeature(orphan), 0);
}

}  // namespace
