// The polar, cylindrical and spherical duplicate dialogs: what OK takes from
// the typed fields (step and total angles, the limits), the centre a caller
// locks, and the settings they keep between runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "dialogs/DuplicateDlgs.h"
#include "base/MessageBoxDlg.h"
#include "dialogs/zolInputStrDlgC.h"
#include "dialogs/zolLinearDupDlgC.h"
#include "dialogs/zolCylinDupDlgC.h"
#include "dialogs/zolPolarDupDlgC.h"
#include "dialogs/zolSpherDupDlgC.h"
#include "plat/window.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"

namespace {

std::vector<std::uint32_t> gShown;

class DuplicateDlgTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    settings_ = (std::filesystem::temp_directory_path() /
                 ("duplicate-dialogs-" + std::to_string(::getpid()) + ".ini"))
                    .string();
    std::filesystem::remove(settings_);
    UseDialogSettingsFile(settings_);
    gShown.clear();
    SetDuplicateRefusal([](std::uint32_t id) { gShown.push_back(id); });
  }
  void TearDown() override {
    SetDuplicateRefusal(nullptr);
    UseDialogSettingsFile("");
    std::filesystem::remove(settings_);
    ToolkitTest::TearDown();
  }

  static void Type(zolDialog& d, std::int32_t id, const char* text) { d.SetControlText(id, text); }
  static void Check(zolDialog& d, std::int32_t id, bool on) {
    static_cast<zolCheckBtnControl*>(d.FindControlById(id))->SetChecked(on ? 1 : 0);
  }
  static std::string Text(zolDialog& d, std::int32_t id) {
    char text[128] = {};
    d.GetControlText(id, text, sizeof text);
    return text;
  }
  static double Number(zolDialog& d, std::int32_t id) {
    double value = -1e300;
    EXPECT_TRUE(ReadInputValue(Text(d, id).c_str(), &value)) << Text(d, id);
    return value;
  }
  static bool Enabled(zolDialog& d, std::int32_t id) {
    return plat::IsWindowEnabled(d.FindControlById(id)->GetSysObj());
  }
  // The press of a button as the dialog's handler sees it.
  static void Press(zolDialog& d, std::int32_t id) {
    zolEvent press(BTN_CLICKED, 0, nullptr);
    d.DoDialog(id, &press);
  }

  std::string settings_;
};

// The linear dialog as the tool builds it, opened over a fresh settings file.
class LinearDupDlgTest : public DuplicateDlgTest {
 protected:
  void SetUp() override {
    DuplicateDlgTest::SetUp();
    SetMessageBoxDlgAnswerer([this](const char*, const char*, int) {
      ++messages_;
      return 1;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    DuplicateDlgTest::TearDown();
  }
  std::unique_ptr<zolLinearDupDlgC> OpenLinear() {
    auto d = std::make_unique<zolLinearDupDlgC>(5, Pt3D{2, 0, 0}, 3, Pt3D{0, 2, 0}, 0, 0, kDlgModal | kDlgNoOwner);
    zolEventDlg opened(DLG_OPENED);
    d->DispatchEvent(kIdDialog, &opened);
    return d;
  }
  // Typing: the text and the program's own notice of it, then the change as
  // the user's.
  static void Edit(zolDialog& d, std::int32_t id, const char* text) {
    d.SetControlText(id, text);
    uitest::Drain();
    zolEvent changed(EDIT_TEXTCHANGE, 0, nullptr);
    d.DoDialog(id, &changed);
  }
  static void Choose(zolDialog& d, std::int32_t id) {
    zolEvent clicked(RADIO_CLICKED, 0, nullptr);
    d.DoDialog(id, &clicked);
  }
  static bool Radio(zolDialog& d, std::int32_t id) { return d.FindControlById(id)->GetRadioCheck() != 0; }

  int messages_ = 0;
};

TEST_F(DuplicateDlgTest, OkGivesTheStepAndTotalOfTheTypedAngle) {
  struct Case {
    const char *copies, *angle;
    bool asTotal;
    double step, total;
  } const cases[] = {
      {"6", "360", true, 60, 360},    // a closed circle: 360 / 6
      {"4", "180", true, 60, 180},    // an open arc: 180 / 3
      {"4", "90", false, 90, 270},    // a step: 3 x 90
      {"4", "-360", true, -90, -360},
      {"1", "90", true, 90, 90},      // one position: the angle itself
      {"3", "100+20", true, 60, 120},  // fields take expressions
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.copies) + " " + c.angle);
    zolPolarDupDlgC polar(0, kDlgModal | kDlgNoOwner, 1);
    zolCylinDupDlgC cylin(0, kDlgModal | kDlgNoOwner, 1);
    ASSERT_TRUE(polar.GetSysObj() && cylin.GetSysObj());
    Type(polar, zolPolarDupDlgC::kNumCopies, c.copies);
    Type(polar, zolPolarDupDlgC::kAngle, c.angle);
    Check(polar, zolPolarDupDlgC::kAngleAsTotal, c.asTotal);
    Type(cylin, zolCylinDupDlgC::kNumCopies, c.copies);
    Type(cylin, zolCylinDupDlgC::kAngle, c.angle);
    Check(cylin, zolCylinDupDlgC::kAngleAsTotal, c.asTotal);
    Press(polar, kIdOk);
    Press(cylin, kIdOk);
    ASSERT_TRUE(polar.Accepted() && cylin.Accepted());
    EXPECT_DOUBLE_EQ(polar.StepAngle(), c.step);
    EXPECT_DOUBLE_EQ(polar.TotalAngle(), c.total);
    EXPECT_DOUBLE_EQ(cylin.StepAngle(), c.step);
    EXPECT_DOUBLE_EQ(cylin.TotalAngle(), c.total);
  }
  // Rows and positions of a row follow the same rule.
  zolSpherDupDlgC spher(0, kDlgModal | kDlgNoOwner, 1);
  Type(spher, zolSpherDupDlgC::kVerNumCopies, "3");
  Type(spher, zolSpherDupDlgC::kVerAngle, "90");
  Check(spher, zolSpherDupDlgC::kVerAngleAsTotal, false);
  Type(spher, zolSpherDupDlgC::kHorNumCopies, "4");
  Type(spher, zolSpherDupDlgC::kHorAngle, "360");
  Press(spher, kIdOk);
  ASSERT_TRUE(spher.Accepted());
  EXPECT_DOUBLE_EQ(spher.VerStepAngle(), 90);
  EXPECT_DOUBLE_EQ(spher.HorStepAngle(), 90);
  EXPECT_TRUE(gShown.empty());
}

TEST_F(DuplicateDlgTest, ValuesBeyondTheLimitsAreRefusedAndTheDialogStaysOpen) {
  struct Case {
    const char* what;
    std::int32_t field;
    const char* text;
    std::vector<std::uint32_t> shown;
  } const cases[] = {
      {"angle above 360", zolPolarDupDlgC::kAngle, "361", {DuplicateText::kAngleOutOfRange}},
      {"angle below -360", zolPolarDupDlgC::kAngle, "-360.5", {DuplicateText::kAngleOutOfRange}},
      {"no ring", zolPolarDupDlgC::kNumRings, "0", {DuplicateText::kCountTooSmall}},
      {"no copy", zolPolarDupDlgC::kNumCopies, "0", {DuplicateText::kCountTooSmall}},
      {"zero spacing", zolPolarDupDlgC::kSpacing, "0", {DuplicateText::kSpacingNotPositive}},
      {"count not whole", zolPolarDupDlgC::kNumCopies, "2.5", {}},
      {"no number", zolPolarDupDlgC::kRotRef + 1, "abc", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gShown.clear();
    zolPolarDupDlgC dialog(0, kDlgModal | kDlgNoOwner, 1);
    Type(dialog, zolPolarDupDlgC::kNumRings, "3");
    Type(dialog, c.field, c.text);
    Press(dialog, kIdOk);
    EXPECT_FALSE(dialog.Accepted());
    EXPECT_EQ(dialog.IsDone(), 0) << "the dialog stays open";
    EXPECT_EQ(gShown, c.shown);
    EXPECT_EQ(dialog.GetValues().numRings, 1) << "nothing is taken";
  }
  zolCylinDupDlgC cylin(0, kDlgModal | kDlgNoOwner, 1);
  Type(cylin, zolCylinDupDlgC::kTurnAngle, "-400");
  Press(cylin, kIdOk);
  EXPECT_FALSE(cylin.Accepted());
  // Points on one line are the spherical tool's to refuse, after OK.
  zolSpherDupDlgC spher(0, kDlgModal | kDlgNoOwner, 1);
  Type(spher, zolSpherDupDlgC::kRotMer, "0");
  Type(spher, zolSpherDupDlgC::kRotMer + 2, "5");
  Press(spher, kIdOk);
  EXPECT_TRUE(spher.Accepted());
}

TEST_F(DuplicateDlgTest, EachDialogKeepsItsValuesBetweenRuns) {
  {
    zolPolarDupDlgC first(0, kDlgModal | kDlgNoOwner, 1);
    EXPECT_EQ(Text(first, zolPolarDupDlgC::kNumCopies), "10");
    EXPECT_EQ(Number(first, zolPolarDupDlgC::kAngle), 360);
    EXPECT_EQ(Number(first, zolPolarDupDlgC::kSpacing), 2);
    Type(first, zolPolarDupDlgC::kNumCopies, "6");
    Type(first, zolPolarDupDlgC::kRotRef, "2.5");
    Check(first, zolPolarDupDlgC::kDoGrid, true);
    Press(first, kIdOk);
    ASSERT_TRUE(first.Accepted());
    zolCylinDupDlgC cylin(0, kDlgModal | kDlgNoOwner, 1);
    Type(cylin, zolCylinDupDlgC::kTurnAngle, "15");
    Type(cylin, zolCylinDupDlgC::kNumRings, "3");
    Press(cylin, kIdOk);
    zolSpherDupDlgC spher(0, kDlgModal | kDlgNoOwner, 1);
    Type(spher, zolSpherDupDlgC::kHorNumCopies, "7");
    Check(spher, zolSpherDupDlgC::kHorAngleAsTotal, false);
    Press(spher, kIdOk);
    // A cancelled run keeps nothing.
    zolPolarDupDlgC cancelled(0, kDlgModal | kDlgNoOwner, 1);
    Type(cancelled, zolPolarDupDlgC::kNumCopies, "99");
    Press(cancelled, kIdCancel);
    EXPECT_FALSE(cancelled.Accepted());
  }
  zolPolarDupDlgC polar(0, kDlgModal | kDlgNoOwner, 1);
  EXPECT_EQ(Text(polar, zolPolarDupDlgC::kNumCopies), "6");
  EXPECT_EQ(Number(polar, zolPolarDupDlgC::kRotRef), 2.5);
  EXPECT_EQ(polar.GetValues().numCopies, 6);
  EXPECT_EQ(polar.GetValues().doGrid, 1);
  EXPECT_EQ(polar.GetValues().rotRef.x, 2.5);
  zolCylinDupDlgC cylin(0, kDlgModal | kDlgNoOwner, 1);
  EXPECT_EQ(cylin.GetValues().turnAngle, 15);
  EXPECT_EQ(cylin.GetValues().numRings, 3);
  zolSpherDupDlgC spher(0, kDlgModal | kDlgNoOwner, 1);
  EXPECT_EQ(spher.GetValues().horNumCopies, 7);
  EXPECT_EQ(spher.GetValues().horAngleAsTotal, 0);

  // Under the keys of the fields; damaged values give the start values.
  {
    IniFile file(settings_);
    EXPECT_EQ(file.GetINT32("Polar Duplicate", "NumCopies", 0), 6);
    EXPECT_TRUE(file.GetBool("Polar Duplicate", "DoGrid", false));
    EXPECT_EQ(file.GetDFLOAT("Cylindrical Duplicate", "TurnAngle", 0.0), 15.0);
    EXPECT_EQ(file.GetINT32("Spherical Duplicate", "HorNumCopies", 0), 7);
    file.SetDFLOAT("Polar Duplicate", "Angle", 720.0);
  }
  zolPolarDupDlgC damaged(0, kDlgModal | kDlgNoOwner, 1);
  EXPECT_EQ(damaged.GetValues().numCopies, 10);
  EXPECT_EQ(damaged.GetValues().angle, 360.0);
}

TEST_F(DuplicateDlgTest, ALockedCentreAndLinkedSwitchKeepTheirValues) {
  zolPolarDupDlgC dialog(0, kDlgModal | kDlgNoOwner, 0);
  dialog.SetCenter({1, 2, 3});
  dialog.EnableCenter(0);
  EXPECT_EQ(Number(dialog, zolPolarDupDlgC::kRotCenter + 1), 2);
  for (std::int32_t id : {zolPolarDupDlgC::kRotCenter, zolPolarDupDlgC::kRotCenter + 2, zolPolarDupDlgC::kAssocDups})
    EXPECT_FALSE(Enabled(dialog, id)) << id;
  EXPECT_TRUE(Enabled(dialog, zolPolarDupDlgC::kRotRef));
  PolarDupValues typed = dialog.GetValues();
  typed.rotCenter = {9, 9, 9};
  typed.assocDups = 1;
  ASSERT_TRUE(dialog.Accept(typed));
  EXPECT_EQ(dialog.GetValues().rotCenter.y, 2);
  EXPECT_EQ(dialog.GetValues().assocDups, 0);
}

TEST_F(LinearDupDlgTest, OkEnablesExactlyForAGridTheToolCanMake) {
  const struct {
    const char *cols, *rows, *colX;
    bool ok, colFields;
  } cases[] = {
      {"5", "3", "2", true, true},
      {"1", "1", "2", false, false},  // one copy is no duplicate
      {"1", "4", "2", true, false},
      {"-6", "3", "2", false, false},  // negative counts are refused, not turned
      {"0", "3", "2", false, false},
      {"1e12", "3", "2", false, false},
      {"4294967296", "3", "2", false, false},  // would wrap to 0
      {"1001", "1000", "2", false, true},      // more copies than one run makes
      {"5", "3", "abc", false, true},
  };
  for (const auto& c : cases) {
    auto d = OpenLinear();
    EXPECT_TRUE(Enabled(*d, kIdOk)) << "the start values may run";
    Edit(*d, zolLinearDupDlgC::kColX, c.colX);
    Edit(*d, zolLinearDupDlgC::kNumCols, c.cols);
    Edit(*d, zolLinearDupDlgC::kNumRows, c.rows);
    EXPECT_EQ(Enabled(*d, kIdOk), c.ok) << c.cols << " x " << c.rows << " " << c.colX;
    EXPECT_EQ(Enabled(*d, zolLinearDupDlgC::kColX), c.colFields) << c.cols;
    Press(*d, kIdOk);
    EXPECT_EQ(d->IsDone() != 0, c.ok) << "a disabled OK cannot end the dialog";
  }
  EXPECT_EQ(messages_, 0) << "entries are never refused in words";
}

TEST_F(LinearDupDlgTest, OkHandsBackPerCopyVectorsAndReopensWithWhatWasTyped) {
  const struct {
    const char *cols, *colX, *colY, *colZ;
    std::int32_t colChoice;
    const char *rows, *space;
    std::int32_t rowChoice;
    Pt3D deltaCol, deltaRow;
  } cases[] = {
      {"5", "100", "0", "0", zolLinearDupDlgC::kColTotal, "3", "10", zolLinearDupDlgC::kRowTotal, {25, 0, 0}, {0, 5, 0}},
      {"4", "0", "3", "0", zolLinearDupDlgC::kColPerCopy, "2", "-2", zolLinearDupDlgC::kRowPerCopy, {0, 3, 0},
       {0, -2, 0}},
      // A zero total offset stays zero: it is no direction out of the plane.
      {"5", "0", "0", "0", zolLinearDupDlgC::kColTotal, "3", "4", zolLinearDupDlgC::kRowTotal, {0, 0, 0}, {0, 2, 0}},
  };
  for (const auto& c : cases) {
    {
      auto d = OpenLinear();
      Edit(*d, zolLinearDupDlgC::kNumCols, c.cols);
      Type(*d, zolLinearDupDlgC::kColX, c.colX);
      Type(*d, zolLinearDupDlgC::kColY, c.colY);
      Type(*d, zolLinearDupDlgC::kColZ, c.colZ);
      Choose(*d, c.colChoice);
      Edit(*d, zolLinearDupDlgC::kNumRows, c.rows);
      Type(*d, zolLinearDupDlgC::kRowSpace, c.space);
      Choose(*d, c.rowChoice);
      Press(*d, kIdOk);
      ASSERT_EQ(d->GetResult(), 1) << c.colX;
      EXPECT_NEAR(d->DeltaCol.x, c.deltaCol.x, 1e-12) << c.colX;
      EXPECT_NEAR(d->DeltaCol.y, c.deltaCol.y, 1e-12) << c.colX;
      EXPECT_NEAR(d->DeltaCol.z, c.deltaCol.z, 1e-12) << c.colX;
      EXPECT_NEAR(d->DeltaRow.y, c.deltaRow.y, 1e-12) << c.space;
    }
    auto again = OpenLinear();
    EXPECT_EQ(Text(*again, zolLinearDupDlgC::kNumCols), c.cols);
    EXPECT_NEAR(Number(*again, zolLinearDupDlgC::kColX), std::strtod(c.colX, nullptr), 1e-9);
    EXPECT_NEAR(Number(*again, zolLinearDupDlgC::kColY), std::strtod(c.colY, nullptr), 1e-9);
    EXPECT_NEAR(Number(*again, zolLinearDupDlgC::kRowSpace), std::strtod(c.space, nullptr), 1e-9);
    EXPECT_NEAR(Number(*again, zolLinearDupDlgC::kRowDirY), std::fabs(std::strtod(c.space, nullptr)), 1e-9)
        << "the hidden direction is that of a positive spacing";
    EXPECT_TRUE(Radio(*again, c.colChoice));
    EXPECT_TRUE(Radio(*again, c.rowChoice));
  }
  IniFile file(settings_);
  EXPECT_TRUE(file.GetBool("Linear Duplicate", "ColOffsetAsTotal", false));
  EXPECT_EQ(file.GetUINT32("Linear Duplicate", "NumCols", 0u), 5u);
}

TEST_F(LinearDupDlgTest, AnOffsetOutOfTheWorkPlaneIsRefusedAndNothingIsKept) {
  IniFile(settings_).SetDFLOAT3("Linear Duplicate", "DeltaCol", 1, 1, 0);
  {
    auto d = OpenLinear();
    Type(*d, zolLinearDupDlgC::kColX, "10");
    Type(*d, zolLinearDupDlgC::kColZ, "5");
    Press(*d, kIdOk);
    EXPECT_FALSE(d->IsDone());
    EXPECT_EQ(messages_, 1);
    Pt3D kept;
    ASSERT_TRUE(IniFile(settings_).GetDFLOAT3("Linear Duplicate", "DeltaCol", &kept.x, &kept.y, &kept.z));
    EXPECT_EQ(kept.z, 0) << "a refused OK writes nothing";
    Type(*d, zolLinearDupDlgC::kColZ, "0");
    Type(*d, zolLinearDupDlgC::kColY, "5");
    Press(*d, kIdOk);
    EXPECT_EQ(d->GetResult(), 1);
    EXPECT_EQ(messages_, 1);
  }
  // Kept counts that are no counts and a kept point that is no point give
  // the start values.
  {
    IniFile file(settings_);
    file.SetUINT32("Linear Duplicate", "NumCols", 0u);
    file.SetString("Linear Duplicate", "NumRows", "4294967296");
    file.SetString("Linear Duplicate", "DeltaCol", "nan,0,0");
  }
  auto d = OpenLinear();
  EXPECT_EQ(Text(*d, zolLinearDupDlgC::kNumCols), "5");
  EXPECT_EQ(Text(*d, zolLinearDupDlgC::kNumRows), "3");
  EXPECT_NEAR(Number(*d, zolLinearDupDlgC::kColX), 8, 1e-9) << "the tool's (2, 0, 0) over four columns";
}

}  // namespace

