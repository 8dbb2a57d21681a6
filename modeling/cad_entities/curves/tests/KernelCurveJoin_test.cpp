// Curves joined in the kernel into one control-point kernel curve: chains
// keep their length, kinks are refused on request, and the fitted join
// takes over what the kernel cannot join.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CurveFit.h"
#include "cad_entities/curves/KernelCurveJoin.h"
#include "curve_fixtures.h"

namespace {

using curvetest::Arc;
using curvetest::Line;
using curvetest::Owned;

class KernelCurveJoinTest : public curvetest::CurvePairTest {
 protected:
  void SetUp() override {
    CurvePairTest::SetUp();
    if (!globals) {
      context_ = std::make_unique<AppContext>();
      globals = context_.get();
    }
  }
  void TearDown() override {
    if (context_) globals = nullptr;
  }
  // The two curves joined into a new kernel curve; null when refused.
  static std::unique_ptr<ACurveClass> Join(EntData* a, EntData* b, short smoothCheck) {
    auto target = std::make_unique<ACurveClass>();
    zolList pair;
    pair.Add(a);
    pair.Add(b);
    if (!JoinCurveEntities(&pair, target.get(), smoothCheck)) return nullptr;
    return target;
  }
  std::unique_ptr<AppContext> context_;
};

TEST_F(KernelCurveJoinTest, LineArcLineChainBecomesOneCurveOfTheSummedLength) {
  // A line into a quarter arc of radius 2 and on into a line, tangent at
  // both joints.
  Owned lead = Line({-3, 0, 0}, {0, 0, 0});
  Owned arc = Arc({0, 2, 0}, 2, 270, 360);
  Owned tail = Line({2, 2, 0}, {2, 6, 0});
  const double expected = 3 + std::numbers::pi + 4;
  for (short smoothCheck : {short{0}, short{1}}) {
    SCOPED_TRACE(smoothCheck);
    std::unique_ptr<ACurveClass> two = Join(lead.get(), arc.get(), smoothCheck);
    ASSERT_NE(two, nullptr);
    std::unique_ptr<ACurveClass> three = Join(two.get(), tail.get(), smoothCheck);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->Header.SubType, ACurveSubType::kControlPoints);
    ASSERT_NE(three->nurbData, nullptr);
    EXPECT_EQ(three->NumDefPts, static_cast<int>(three->nurbData->controlPoints.size()));
    EXPECT_NEAR(three->GetLength(0, 1), expected, 1e-6);
    Pt3D start, end;
    ASSERT_EQ(three->Evaluate(0, 0, &start, nullptr), 1);
    ASSERT_EQ(three->Evaluate(0, 1, &end, nullptr), 1);
    EXPECT_NEAR(Pt3DDistance(start, {-3, 0, 0}), 0, 1e-9);
    EXPECT_NEAR(Pt3DDistance(end, {2, 6, 0}), 0, 1e-9);
    // The curve regenerates from its own record to the same shape.
    ASSERT_TRUE(three->Regenerate());
    EXPECT_NEAR(three->GetLength(0, 1), expected, 1e-6);
  }
}

TEST_F(KernelCurveJoinTest, KinksGapsAndCountsAreRefused) {
  Owned a = Line({0, 0, 0}, {1, 0, 0});
  Owned corner = Line({1, 0, 0}, {1, 1, 0});
  Owned apart = Line({1.01, 0, 0}, {2, 0, 0});
  EXPECT_EQ(Join(a.get(), corner.get(), 1), nullptr);
  std::unique_ptr<ACurveClass> kinked = Join(a.get(), corner.get(), 0);
  ASSERT_NE(kinked, nullptr);
  EXPECT_NEAR(kinked->GetLength(0, 1), 2, 1e-9);
  EXPECT_EQ(Join(a.get(), apart.get(), 0), nullptr);

  // One or three curves are never joined; the target stays as it was.
  ACurveClass target;
  zolList one, three;
  one.Add(a.get());
  for (EntData* e : {a.get(), corner.get(), apart.get()}) three.Add(e);
  EXPECT_EQ(JoinCurveEntities(&one, &target, 0), 0);
  EXPECT_EQ(JoinCurveEntities(&three, &target, 0), 0);
  EXPECT_EQ(target.kernelEntity, nullptr);
  EXPECT_EQ(target.Header.SubType, ACurveSubType::kKept);
}

TEST_F(KernelCurveJoinTest, TwoCurveJoinTakesTheKernelJoinAndFitsTheRest) {
  Owned a = Line({0, 0, 0}, {4, 0, 0});
  Owned b = Arc({4, 3, 0}, 3, 270, 360);
  EntData* out = nullptr;
  ASSERT_EQ(JoinTwoCurves(a.get(), b.get(), 0.001, &out, 1), 1);
  Owned joined(out);
  EXPECT_EQ(joined->Header.Kind, EntKind::kKernelCurve);
  EXPECT_NEAR(dynamic_cast<CurveClass*>(joined.get())->GetLength(0, 1), 4 + 1.5 * std::numbers::pi, 1e-6);
  // A gap the kernel does not bridge is closed by the fit.
  Owned c = Line({4.0005, 0, 0}, {8, 0, 0});
  out = nullptr;
  ASSERT_EQ(JoinTwoCurves(a.get(), c.get(), 0.001, &out, 0), 1);
  Owned fitted(out);
  EXPECT_NE(fitted->Header.Kind, EntKind::kKernelCurve);
}

}  // namespace
