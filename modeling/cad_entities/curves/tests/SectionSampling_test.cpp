// The section sampling engine on a family of straight sections from
// (v, 0, lift(v)) to (v, 1, 0): equal steps, adaptive refinement where the
// section starts leave the rails, its bounds, the user's abort and the
// retries for a missing seed.
#include "cad_entities/curves/SectionSampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cad_entities/curves/SectionBuilders.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

using namespace curvetest;

// Lines that count how many of them are alive.
class CountedLine : public LineClass {
 public:
  explicit CountedLine(const Pt3D (&points)[2]) : LineClass(points, 2) { ++alive; }
  ~CountedLine() override { --alive; }
  // Reset in SetUp and expected to be zero again in TearDown, so a section the sampler loses fails
  // the test that lost it.
  static inline int alive = 0;
};

// Settings and call counter of the generator below, kept in a global that the generator reads and
// SetUp resets for each test.
struct Family {
  double (*lift)(double v) = [](double) { return 0.0; };
  // No section below this parameter.
  double from = 0;
  // The user aborts at this call.
  int abortAt = -1;
  // Counts the calls that return no section as well.
  int calls = 0;
};
Family family;

EntData* SectionSamplingStraight(double v, SectionContext*) {
  // Compares the count from before this call, so abortAt 4 raises the interrupt during the fifth
  // call and the default -1 never matches. The call itself still returns its section.
  if (family.calls++ == family.abortAt) globals->ErrorCode = kErrorInterrupted;
  if (v < family.from) return nullptr;
  const Pt3D points[2] = {{v, 0, family.lift(v)}, {v, 1, 0}};
  auto* line = new CountedLine(points);
  line->Regenerate();
  return line;
}

// A lift no spline through earlier samples follows.
double Noise(double v) {
  // Keeps the fraction of a strongly magnified sine, so the lift jumps between 0 and 10 even for
  // neighbouring parameters.
  const double x = std::sin(v * 12345.678) * 43758.5453;
  return 10 * (x - std::floor(x));
}

class SectionSamplingTest : public KernelContextTest {
 protected:
  void SetUp() override {
    KernelContextTest::SetUp();
    family = Family{};
    CountedLine::alive = 0;
    context_.tolerance = kDefaultSectionTolerance;
    set_.context = &context_;
    set_.generator = SectionSamplingStraight;
  }
  void TearDown() override {
    // The set and its rails are freed before the count of living lines is checked. The error code
    // is cleared afterwards, so an abort does not reach the next test.
    FreeSectionSet(&set_);
    FreeSectionRails(&set_);
    EXPECT_EQ(CountedLine::alive, 0);
    globals->ErrorCode = kErrorNone;
    KernelContextTest::TearDown();
  }
  double SmallestGap() const {
    // Stays infinite for fewer than two sections, which passes any lower bound.
    double gap = std::numeric_limits<double>::infinity();
    for (int i = 1; i < set_.count; ++i) gap = std::min(gap, set_.params[i] - set_.params[i - 1]);
    return gap;
  }
  SectionContext context_;
  SectionSet set_;
};

TEST_F(SectionSamplingTest, EqualStepsStoreEachStepOnceWithinTheLimit) {
  struct Case {
    int steps;
    int count;
    int divisor;
  };
  // N steps give N + 1 sections. Requests below 2, negative ones included, are raised to 2 steps
  // and so 3 sections; 1000 is cut to 198 steps and 199 sections.
  const Case cases[] = {{50, 51, 50}, {4, 5, 4}, {2, 3, 2}, {1, 3, 2}, {0, 3, 2}, {-7, 3, 2},
                        {198, 199, 198}, {1000, 199, 198}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    set_.fixedMode = 1;
    set_.fixedCount = c.steps;
    SampleSections(&set_);
    ASSERT_EQ(set_.count, c.count);
    // Sets of three are compared at their ends only, larger ones at each step: 4 steps must give
    // 0, 0.25, 0.5, 0.75 and 1.
    const int stored = c.count > 3 ? set_.count : 0;
    for (int i = 0; i < stored; ++i) EXPECT_NEAR(set_.params[i], static_cast<double>(i) / c.divisor, 1e-12);
    EXPECT_EQ(set_.params[0], 0);
    EXPECT_EQ(set_.params[set_.count - 1], 1);
    FreeSectionSet(&set_);
  }
}

TEST_F(SectionSamplingTest, AdaptiveSamplingRefinesOnlyWhereSectionsLeaveTheRails) {
  struct Case {
    const char* what;
    double (*lift)(double);
    int least, most;
  };
  // Starts that stay on the rails need nothing beyond the three seeds. The step is a bump only
  // 0.06 wide, which must add sections without filling the set, while noise asks for refinement
  // everywhere and is held back by the smallest gap and the size limit.
  const Case cases[] = {
      {"on the rails", [](double) { return 0.0; }, 3, 3},
      {"a step", [](double v) { return v > 0.35 && v < 0.41 ? 0.2 : 0.0; }, 4, 100},
      {"noise", Noise, 100, kMaxSections},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    family.lift = c.lift;
    SampleSections(&set_);
    EXPECT_GE(set_.count, c.least);
    EXPECT_LE(set_.count, c.most);
    EXPECT_GE(SmallestGap(), kMinSectionGap);
    EXPECT_EQ(set_.params[0], 0);
    EXPECT_EQ(set_.params[set_.count - 1], 1);
    FreeSectionSet(&set_);
  }
}

TEST_F(SectionSamplingTest, AFullSetTakesNoFurtherSection) {
  set_.fixedMode = 1;
  set_.fixedCount = kMaxSections - 1;
  SampleSections(&set_);
  ASSERT_EQ(set_.count, kMaxSections);
  // Lies inside the first step, so neither order nor range stands in its way. Both calls refuse
  // it, so it remains the test's own to free.
  Owned extra(SectionSamplingStraight(0.0025, &context_));
  EXPECT_FALSE(TryAddSection(0.0025, extra.get(), &set_));
  EXPECT_FALSE(set_.Insert(0.0025, extra.get()));
  EXPECT_EQ(set_.count, kMaxSections);
}

TEST_F(SectionSamplingTest, AbortDuringRefinementEmptiesTheSet) {
  family.lift = Noise;
  // Noise keeps refinement going long enough to reach this call. The lines made before it must be
  // freed by the sampler itself, as the count is checked ahead of TearDown.
  family.abortAt = 20;
  SampleSections(&set_);
  EXPECT_EQ(set_.count, 0);
  EXPECT_EQ(CountedLine::alive, 0);
}

TEST_F(SectionSamplingTest, EqualStepsCompleteDespiteAnAbortAfterTheSeeds) {
  // The three seeds are done by then, and with equal steps the interrupt does not stop the rest:
  // 10 steps still give 11 sections.
  family.abortAt = 4;
  set_.fixedMode = 1;
  set_.fixedCount = 10;
  SampleSections(&set_);
  EXPECT_EQ(set_.count, 11);
}

TEST_F(SectionSamplingTest, AMissingFirstSeedIsTakenATenthOfTheToleranceOn) {
  family.from = 0.0004;
  set_.fixedMode = 1;
  set_.fixedCount = 1;
  SampleSections(&set_);
  ASSERT_EQ(set_.count, 3);
  EXPECT_EQ(set_.params[0], 0);
  Pt3D start, tangent;
  ASSERT_TRUE(CurveClass::Evaluate(set_.sections[0], 0, 2, &start, &tangent));
  // The first seed fails at 0 and is made again at a tenth of the tolerance, 0.0005, which is past
  // the family's start at 0.0004. It is still stored under parameter 0. That costs two calls, and
  // the other two seeds cost one each.
  EXPECT_NEAR(start.x, 0.0005, 1e-12);
  EXPECT_EQ(family.calls, 2 + 2);
}

TEST_F(SectionSamplingTest, NoSeedLeavesTheSetEmpty) {
  // Lies beyond the whole range, so every call returns nothing and the retries have to end by
  // themselves, after 200 calls in all.
  family.from = 2;
  EXPECT_FALSE(SampleSections(&set_));
  EXPECT_EQ(set_.count, 0);
  EXPECT_EQ(family.calls, 200);
}

TEST(SectionTolerance, SmallOrMissingTolerancesGiveTheDefault) {
  const struct {
    double stored, used;
  } cases[] = {{1e-6, 0.005}, {0.00001, 0.00001}, {0.02, 0.02}, {-1, 0.005}, {std::nan(""), 0.005}};
  for (const auto& c : cases) {
    ASurfClass surface;
    surface.RealParams[6] = c.stored;
    EXPECT_EQ(SectionTolerance(&surface), c.used) << c.stored;
  }
  // An entity that is no surface has no stored tolerance to read and gets the default too.
  EntData plain;
  EXPECT_EQ(SectionTolerance(&plain), 0.005);
}

TEST(BuildSectionSet, TypesWithoutSectionsBuildNothingAndUnbuiltOnesAreRefused) {
  const struct {
    std::uint8_t type;
    bool built;
  } cases[] = {{11, true}, {0, true}, {17, false}, {15, false}, {65, false}, {23, false}};
  for (const auto& c : cases) {
    ASurfClass surface;
    surface.Header.SubType = c.type;
    SectionSet set;
    // A leftover count, to show that the call resets the set both when it succeeds and when it
    // refuses.
    set.count = 5;
    EXPECT_EQ(BuildSectionSet(&surface, &set), c.built) << int(c.type);
    EXPECT_EQ(set.count, 0);
  }
  ASurfClass surface;
  EXPECT_FALSE(BuildSectionSet(&surface, nullptr));
}

}  // namespace
