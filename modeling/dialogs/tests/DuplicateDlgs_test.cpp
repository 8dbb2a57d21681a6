#include "dialogs/DuplicateDlgs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::uint32_t> gShown;

class DuplicateDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDuplicateDlgSettings();
    gShown.clear();
    SetDuplicateRefusal([](std::uint32_t id) { gShown.push_back(id); });
  }
  void TearDown() override {
    SetPolarDupDlgAnswerer({});
    SetLinearDupDlgAnswerer({});
    SetCylinDupDlgAnswerer({});
    SetSpherDupDlgAnswerer({});
    SetDuplicateRefusal(nullptr);
  }
};

TEST_F(DuplicateDlgTest, StartValues) {
  const PolarDupValues& p = PolarDupDlgSettings();
  EXPECT_EQ(p.numCopies, 10);
  EXPECT_EQ(p.rotateDups, 1);
  EXPECT_EQ(p.angle, 360.0);
  EXPECT_EQ(p.angleAsTotal, 1);
  EXPECT_EQ(p.assocDups, 0);
  EXPECT_EQ(p.numRings, 1);
  EXPECT_EQ(p.spacing, 2.0);
  EXPECT_EQ(p.doGrid, 0);

  const CylinDupValues& c = CylinDupDlgSettings();
  EXPECT_EQ(c.numCopies, 10);
  EXPECT_EQ(c.angle, 360.0);
  EXPECT_EQ(c.turnAngle, 0.0);
  EXPECT_EQ(c.angleAsTotal, 1);
  EXPECT_EQ(c.numRings, 1);
  EXPECT_EQ(c.spacing, 2.0);
  EXPECT_EQ(c.doGrid, 0);

  const SpherDupValues& s = SpherDupDlgSettings();
  EXPECT_EQ(s.verNumCopies, 10);
  EXPECT_EQ(s.horNumCopies, 10);
  EXPECT_EQ(s.verAngle, 360.0);
  EXPECT_EQ(s.horAngle, 360.0);
  EXPECT_EQ(s.verAngleAsTotal, 1);
  EXPECT_EQ(s.horAngleAsTotal, 1);
  EXPECT_EQ(CheckSpherDupValues(s), 0u) << "the start points make a sphere";

  const LinearDupValues linear;
  EXPECT_EQ(linear.count1, 5);
  EXPECT_EQ(linear.count2, 3);
  EXPECT_EQ(linear.linked, 0);
}

TEST_F(DuplicateDlgTest, WithoutAnAnswererNothingRunsAndNothingChanges) {
  PolarDupValues values;
  values.numCopies = 3;
  EXPECT_EQ(RunPolarDupDlg(values, {}), 0);
  EXPECT_EQ(values.numCopies, 3);
  EXPECT_TRUE(gShown.empty());
}

TEST_F(DuplicateDlgTest, RefusedValuesAreReportedAndNotTaken) {
  struct Case {
    const char* what;
    void (*edit)(PolarDupValues&);
    std::uint32_t refusal;
  } cases[] = {
      {"no copies", [](PolarDupValues& v) { v.numCopies = 0; }, DuplicateText::kCountTooSmall},
      {"no rings", [](PolarDupValues& v) { v.numRings = -1; }, DuplicateText::kCountTooSmall},
      {"zero spacing", [](PolarDupValues& v) { v.spacing = 0; }, DuplicateText::kSpacingNotPositive},
      {"angle", [](PolarDupValues& v) { v.angle = -720; }, DuplicateText::kAngleOutOfRange},
      {"memory", [](PolarDupValues& v) { v.numCopies = v.numRings = 100000; }, DuplicateText::kTooManyCopies},
      {"accepted", [](PolarDupValues& v) { v.numCopies = 7; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gShown.clear();
    static void (*edit)(PolarDupValues&) = nullptr;
    edit = c.edit;
    SetPolarDupDlgAnswerer([](PolarDupValues& v, const DuplicateDlgOptions&) {
      edit(v);
      return std::int16_t{1};
    });
    PolarDupValues values;
    const std::int16_t ok = RunPolarDupDlg(values, {});
    EXPECT_EQ(ok != 0, c.refusal == 0);
    EXPECT_EQ(values.numCopies, c.refusal ? 10 : 7);
    EXPECT_EQ(gShown, c.refusal ? std::vector<std::uint32_t>{c.refusal} : std::vector<std::uint32_t>{});
  }
}

TEST_F(DuplicateDlgTest, DisabledFieldsKeepTheCallersValues) {
  SetPolarDupDlgAnswerer([](PolarDupValues& v, const DuplicateDlgOptions&) {
    v.assocDups = 1;
    v.rotCenter = {9, 9, 9};
    return std::int16_t{1};
  });
  PolarDupValues values;
  values.rotCenter = {1, 2, 3};
  DuplicateDlgOptions options;
  options.linkedEnabled = false;
  options.centreEnabled = false;
  ASSERT_NE(RunPolarDupDlg(values, options), 0);
  EXPECT_EQ(values.assocDups, 0);
  EXPECT_EQ(values.rotCenter.x, 1);

  SetLinearDupDlgAnswerer([](LinearDupValues& v, const DuplicateDlgOptions&) {
    v.linked = 1;
    v.vector1 = {1, 0, 0};
    v.vector2 = {0, 1, 0};
    return std::int16_t{1};
  });
  LinearDupValues linear;
  ASSERT_NE(RunLinearDupDlg(linear, options), 0);
  EXPECT_EQ(linear.linked, 0);
}

}  // namespace
