// Bend, twist and stretch features between entities: the continuity each
// number stands for, degrees taken as degrees, and failures that keep the
// target's body and name it in one report.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisWarps.h"
#include "acis_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "testing/log_capture.h"

namespace {

// 2.9 becomes 1.9 and is cut to 1; 99 becomes 98 and is held to 2. Infinity gives 0 like NAN, not
// the upper limit as a large finite number does.
TEST(WarpContinuity, IsTheNumberLessOneTruncatedAndClamped) {
  const struct {
    double number;
    int continuity;
  } rows[] = {{3.0, 2}, {1.0, 0}, {2.9, 1}, {2.0, 1}, {0.0, 0}, {-7.0, 0}, {99.0, 2}, {NAN, 0}, {INFINITY, 0}};
  for (const auto& row : rows) EXPECT_EQ(WarpContinuity(row.number), row.continuity) << row.number;
}

// Fixture with a 10 x 2 x 1 bar as source and a target that starts without a body.
class WarpBridge : public acistest::AcisTest {
 protected:
  void SetUp() override {
    AcisTest::SetUp();
    source_.SetName("Bar");
    target_.SetName("Twist1");
    ReplaceAcisEntity(&source_, Box(10, 2, 1), 1);  // centred on the origin
  }
  // Gives -1 when the volume cannot be measured, so a missing body fails the comparisons.
  static double VolumeOf(EntData& e) {
    double v = -1;
    return GetAcisBodyVolume(GetAcisEntity(&e), &v) ? v : -1;
  }

  SolidClass source_, target_;
};

TEST_F(WarpBridge, DegreesTurnTheFarEndAndTheSourceStaysAsItWas) {
  ASSERT_EQ(AcisTwistSolid(&source_, &target_, {-5, 0, 0}, {5, 0, 0}, 0, 180, 1), 1);
  EXPECT_NEAR(VolumeOf(target_), 20, 0.02);
  EXPECT_NEAR(VolumeOf(source_), 20, 1e-9);
  // The stretch starts again from the source and replaces the twisted body: the length grows from
  // 10 to 15, so the volume is 15 * 2 * 1 = 30.
  ASSERT_EQ(AcisStretchSolid(&source_, &target_, {-5, 0, 0}, {5, 0, 0}, 5, 1), 1);
  EXPECT_NEAR(VolumeOf(target_), 30, 0.03);
}

TEST_F(WarpBridge, AFailureKeepsTheTargetsBodyAndNamesIt) {
  // Gives the target a body first, so that the failing bend has something to keep.
  ASSERT_EQ(AcisStretchSolid(&source_, &target_, {0, 0, 0}, {10, 0, 0}, 5, 1), 1);
  kern::Body* before = GetAcisEntity(&target_);
  zoltest::LogCapture log(Log::Level::Warning);
  // The bend direction is not set here, which is what makes the bend fail; the other values are
  // usable.
  AcisBendParams zeroDirection;
  zeroDirection.neutralAxis = {1, 0, 0};
  zeroDirection.radius = 5;
  zeroDirection.degrees = 90;
  EXPECT_EQ(AcisBendSolid(&source_, &target_, zeroDirection), 0);
  EXPECT_EQ(GetAcisEntity(&target_), before);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("Twist1"), std::string::npos) << log.Lines()[0];
  SolidClass empty;
  EXPECT_EQ(AcisTwistSolid(&empty, &target_, {0, 0, 0}, {1, 0, 0}, 0, 90, 1), 0) << "no body, no report";
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
