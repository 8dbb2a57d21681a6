// The Verify menu's small dialogs built on the toolkit: the three-point
// angle and the distance deltas from scripted picks, shown deltas, and the
// curvature settings' accepted ranges.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/AppContext.h"
#include "dialogs/ObjectCounts.h"
#include "dialogs/zolCurvatureOptsDlgC.h"
#include "dialogs/zolDistanceDeltasDlgC.h"
#include "dialogs/zolVerify3PtAngleDlgC.h"
#include "dialogs/zolVerifyAreaDlgC.h"
#include "dialogs/zolVerifyXYZDlgC.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEditControl.h"
#include "ui/zolInputSets.h"

namespace {

// The script of picks: each inner list holds the points of one pick, and picks are used up from
// the front.
std::deque<std::vector<Pt3D>> gPicks;

// Replaces the user's picking. It copies at most count points, so a longer list cannot overrun
// out, but returns the length of the scripted pick. With no picks left it returns 0.
int ScriptedPoints(int count, Pt3D* out) {
  if (gPicks.empty()) return 0;
  const std::vector<Pt3D> pick = gPicks.front();
  gPicks.pop_front();
  for (int i = 0; i < count && i < static_cast<int>(pick.size()); ++i) out[i] = pick[static_cast<std::size_t>(i)];
  return static_cast<int>(pick.size());
}

class VerifyDialogsTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    InputSetHooks hooks;
    hooks.readPoints = ScriptedPoints;
    SetInputSetHooks(hooks);
    gPicks.clear();
    Unit(kUnitInch);
  }
  // The published preferences hold a pointer to the fixture's units, so they are withdrawn before
  // the fixture is destroyed.
  void TearDown() override {
    SetInputSetHooks({});
    PublishFoundationPrefs({});
    ToolkitTest::TearDown();
  }
  // The group pointed to is a member while prefs is local, so the published pointer stays valid
  // for the whole test. It is called before a dialog is built, so that the dialog starts in the
  // new unit.
  void Unit(LengthUnit unit) {
    units.UnitType = unit;
    FoundationPrefs prefs;
    prefs.unit = &units;
    PublishFoundationPrefs(prefs);
  }
  // The cast is not checked, so id must name a float field. The -999 is a value no test expects,
  // which makes a field that gives no number stand out.
  static double Value(zolDialog& dialog, std::int32_t id) {
    double v = -999;
    static_cast<zolFloatControl*>(dialog.FindControlById(id))->GetDouble(&v);
    return v;
  }
  zolUnitPrefsGroup units;
};

TEST_F(VerifyDialogsTest, ThreePickedPointsGiveTheAngleAndItsComplement) {
  zolVerify3PtAngleDlgC dialog(0, kDlgModal | kDlgNoOwner);
  ASSERT_TRUE(dialog.GetSysObj());
  ASSERT_NE(dialog.InputSet(), nullptr);
  // The middle point is the corner. The arms to (1,0,0) and (0,1,0) make 90 degrees, and the first
  // field shows the rest of the circle, 360 - 90 = 270.
  gPicks = {{{1, 0, 0}, {0, 0, 0}, {0, 1, 0}}};
  ASSERT_EQ(dialog.InputSet()->Pick(), 1);
  EXPECT_NEAR(Value(dialog, zolVerify3PtAngleDlgC::kFirst), 270, 1e-9);
  EXPECT_NEAR(Value(dialog, zolVerify3PtAngleDlgC::kSecond), 90, 1e-9);
  // The first point now equals the corner, so one arm has no length and no direction. The pick is
  // refused.
  gPicks = {{{1, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
  EXPECT_EQ(dialog.InputSet()->Pick(), 0);
  EXPECT_NEAR(Value(dialog, zolVerify3PtAngleDlgC::kSecond), 90, 1e-9) << "a refused pick keeps the fields";
}

TEST_F(VerifyDialogsTest, PickedDeltasFollowTheDocumentUnit) {
  struct Case {
    LengthUnit unit;
    // From (1,1,2) to (4,5,2) the deltas are 3, 4 and 0 and the distance is 5. Points are in
    // inches, so in millimetres each is multiplied by 25.4: 127, 76.2, 101.6 and 0.
    double expected[4];
  } cases[] = {{kUnitInch, {5, 3, 4, 0}}, {kUnitMillimetre, {127, 76.2, 101.6, 0}}};
  const std::int32_t ids[] = {zolDistanceDeltasDlgC::kDistance, zolDistanceDeltasDlgC::kX, zolDistanceDeltasDlgC::kY,
                              zolDistanceDeltasDlgC::kZ};
  for (const Case& c : cases) {
    Unit(c.unit);
    zolDistanceDeltasDlgC dialog(nullptr, 0, kDlgModal | kDlgNoOwner);
    ASSERT_NE(dialog.InputSet(), nullptr);
    gPicks = {{{1, 1, 2}, {4, 5, 2}}};
    ASSERT_EQ(dialog.InputSet()->Pick(), 1);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Value(dialog, ids[i]), c.expected[i], 1e-9) << c.unit << " " << i;
  }
}

TEST_F(VerifyDialogsTest, HandedDeltasAreShownWithoutPicking) {
  zolDistanceDeltasDlgC dialog("Minimum", 1, kDlgModal | kDlgNoOwner);
  EXPECT_EQ(dialog.InputSet(), nullptr);
  // Given as distance, x, y, z. The distance is displayed as handed over and not worked out again:
  // deltas of -1, 0.5 and 2 would give about 2.29, not 2.5. Signs are kept too.
  dialog.SetDeltas({2.5, -1, 0.5, 2});
  EXPECT_DOUBLE_EQ(Value(dialog, zolDistanceDeltasDlgC::kDistance), 2.5);
  EXPECT_DOUBLE_EQ(Value(dialog, zolDistanceDeltasDlgC::kX), -1);
  EXPECT_DOUBLE_EQ(Value(dialog, zolDistanceDeltasDlgC::kZ), 2);
  EXPECT_EQ(ShowDistanceDeltas(nullptr), 0);
}

TEST_F(VerifyDialogsTest, XyzFieldsShowAndWriteTheDocumentUnit) {
  Unit(kUnitMillimetre);
  // The coordinates are in inches whatever the document unit, so 1 shows as 25.4 and 3 as 76.2.
  Pt3D point{1, 2, 3};
  zolVerifyXYZDlgC dialog(&point, "Point 7", 0, kDlgModal | kDlgNoOwner);
  ASSERT_TRUE(dialog.GetSysObj());
  EXPECT_NEAR(Value(dialog, zolVerifyXYZDlgC::kX), 25.4, 1e-9);
  EXPECT_NEAR(Value(dialog, zolVerifyXYZDlgC::kZ), 76.2, 1e-9);
}

TEST_F(VerifyDialogsTest, XyzOkNeedsEveryFieldAndKeepsUntouchedCoordinatesExactly) {
  Unit(kUnitMillimetre);
  // A third of an inch is 8.4666... mm and cannot be shown in full. Reading the field back would
  // shift the coordinate slightly, which is what makes this a good test value for an untouched
  // field.
  const Pt3D start{1.0 / 3, 2, 3};
  // "50,8" with a comma reads as 50.8 mm and is stored as 2 inches; "25.4" is stored as 1. In the
  // last two rows x is good but y is not, and the whole entry is refused, so x stays as it was
  // too.
  struct Case {
    const char* x;  // null: left as shown
    const char* y;
    bool accepted;
    Pt3D after;
  } const cases[] = {
      {nullptr, nullptr, true, start},
      {"50,8", nullptr, true, {2, 2, 3}},
      {nullptr, "25.4", true, {1.0 / 3, 1, 3}},
      {"50.8", "", false, start},
      {"50.8", "abc", false, start},
  };
  for (const Case& c : cases) {
    Pt3D point = start;
    zolVerifyXYZDlgC dialog(&point, "Point 7", 0, kDlgModal | kDlgNoOwner);
    ASSERT_TRUE(dialog.GetSysObj());
    if (c.x) dialog.FindControlById(zolVerifyXYZDlgC::kX)->SetText(c.x);
    if (c.y) dialog.FindControlById(zolVerifyXYZDlgC::kY)->SetText(c.y);
    EXPECT_EQ(dialog.AllFieldsRead(), c.accepted) << (c.x ? c.x : "-") << " " << (c.y ? c.y : "-");
    EXPECT_EQ(dialog.Accept(), c.accepted);
    // A change is reported only if the entry was accepted and something was typed. OK on untouched
    // fields is accepted but changes nothing.
    EXPECT_EQ(dialog.IsChanged(), c.accepted && (c.x || c.y));
    // Exactly: a third of an inch shows rounded in millimetres.
    EXPECT_DOUBLE_EQ(point.x, c.after.x);
    EXPECT_DOUBLE_EQ(point.y, c.after.y);
    EXPECT_DOUBLE_EQ(point.z, c.after.z);
  }
}

TEST_F(VerifyDialogsTest, AreaRowsWithPlaceHoldersForMissingTexts) {
  zolVerifyAreaDlgC dialog(0, kDlgModal | kDlgNoOwner);
  ASSERT_TRUE(dialog.GetSysObj());
  VerifyAreaReport report;
  // Only units and values are filled in, and the second unit is left empty. The group text
  // therefore falls back to its own placeholder, and the empty unit shows as question marks.
  report.units = {"in2", "", "yd2"};
  report.values = {1296, 9, 1};
  dialog.Show(report);
  auto text = [&](std::int32_t id) {
    char buffer[80] = {};
    dialog.GetControlText(id, buffer, sizeof buffer);
    return std::string(buffer);
  };
  EXPECT_EQ(text(zolVerifyAreaDlgC::kGroup), "* unknown *");
  EXPECT_EQ(text(zolVerifyAreaDlgC::kFirstUnit + 1), "???");
  EXPECT_EQ(text(zolVerifyAreaDlgC::kFirstUnit + 2), "yd2");
  // Searching backwards from position 0 tests for a beginning, so the number of decimals after
  // 1296 does not matter.
  EXPECT_EQ(text(zolVerifyAreaDlgC::kFirstValue).rfind("1296", 0), 0u) << text(zolVerifyAreaDlgC::kFirstValue);
}

TEST(CurvatureSettings, FieldTextsAndLimits) {
  // Both ends of each range are valid: 10 to 4000 samples and a scale of 0.0001 to 1000000. The
  // texts are expressions, so "2*500" gives 1000. The sample count loses its sign and its
  // fraction: "-20" gives 20 and "40.9" gives 40.
  struct Case {
    const char* samples;
    const char* scale;
    bool valid;
    double readSamples;
  } cases[] = {{"10", "0.0001", true, 10},      {"4000", "1000000", true, 4000}, {"9", "1", false, 9},
               {"4001", "1", false, 4001},      {"2*500", "1", true, 1000},      {"40", "0.00009", false, 40},
               {"40", "1000001", false, 40},    {"-20", "1", true, 20},          {"40.9", "1,5", true, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.samples);
    CurvatureCombSettings s;
    // Reading has to succeed even for values out of range; it is Valid that rejects them
    // afterwards.
    ASSERT_TRUE(ReadCombSamples(c.samples, &s.samples));
    ASSERT_TRUE(ReadCombScale(c.scale, &s.scale));
    EXPECT_EQ(s.samples, c.readSamples);
    EXPECT_EQ(s.Valid(), c.valid);
  }
  // A text that cannot be read leaves the caller's number alone. "1e30" is a proper number but too
  // large for a count, so it is refused while reading.
  double unread = 7;
  EXPECT_FALSE(ReadCombSamples("", &unread));
  EXPECT_FALSE(ReadCombScale("abc", &unread));
  EXPECT_FALSE(ReadCombSamples("1e30", &unread));
  EXPECT_EQ(unread, 7);
}

TEST(CurvatureSettings, OkAppliesOnlyValidValues) {
  AppContext context;
  AppContext* saved = globals;
  // The test swaps in a local context, so the old pointer has to be restored at the end, before
  // that context is gone.
  globals = &context;
  // The density carries over from case to case. "100" is applied; "5" is confirmed but lies below
  // 10, so 100 stays; "300" is valid but cancelled; "250" is applied.
  struct Case {
    const char* samples;
    std::int16_t result;
    double density;
  } cases[] = {{"100", 1, 100}, {"5", 1, 100}, {"300", 0, 100}, {"250", 1, 250}};
  // The answerer takes the place of the window: it receives the field texts, may change them, and
  // returns the dialog's result. This first one only checks the starting text and cancels.
  SetCurvatureOptsAnswerer([](CurvatureFieldTexts& texts) {
    EXPECT_EQ(texts.samples, "40") << "a whole count";
    return std::int16_t{0};
  });
  RunCurvatureOptsDlg();
  for (const Case& c : cases) {
    // Captures the current case by reference, so it is set anew in each round and used within it.
    SetCurvatureOptsAnswerer([&](CurvatureFieldTexts& texts) {
      texts.samples = c.samples;
      texts.scale = "2";
      return c.result;
    });
    EXPECT_EQ(RunCurvatureOptsDlg(), c.result);
    EXPECT_EQ(context.CurvatureDensity, c.density) << c.samples;
  }
  EXPECT_EQ(context.CurvatureScale, 2);
  SetCurvatureOptsAnswerer({});
  globals = saved;
}

// The number is padded to five characters with one decimal: 3000 / 1024 = 2.93 shows as "  2.9 K".
// Megabytes begin at 2097152, twice 1024 * 1024; one byte less is still in K and rounds to 2048.0.
// The count is added in brackets unless it is 0.
TEST(ObjectCounts, MemorySizesInBytesKiloAndMega) {
  struct Case {
    std::int64_t bytes, count;
    const char* text;
  } cases[] = {{512, 0, "512.0 Bytes"},       {3000, 7, "  2.9 K(7)"},      {0, 0, "  0.0 Bytes"},
               {2097151, 0, "2048.0 K"},      {2097152, 3, "  2.0 M(3)"},   {1023, 0, "1023.0 Bytes"}};
  for (const Case& c : cases) EXPECT_EQ(FormatMemorySize(c.bytes, c.count), c.text) << c.bytes;
}

}  // namespace
