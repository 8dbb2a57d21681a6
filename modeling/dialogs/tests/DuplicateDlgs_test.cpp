// The polar, cylindrical and spherical duplicate dialogs: what OK takes from
// the typed fields (step and total angles, the limits), the centre a caller
// locks, and the settings they keep between runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/CLocaleNumbers.h"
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

// The ids of refusals the dialogs put into words, in order. Tests that only type into fields
// expect it to stay empty, since there a bad value just disables OK.
std::vector<std::uint32_t> gShown;

// Points the dialogs at a settings file of its own and collects their refusals. The helpers drive
// a dialog by calling its handlers directly, without real mouse or keyboard input. They are public
// because ExpectOkCases, a free function template, calls them from outside the class.
class DuplicateDlgTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // The process id in the name keeps test programs that run at the same time from sharing one
    // settings file.
    settings_ = (std::filesystem::temp_directory_path() /
                 ("duplicate-dialogs-" + std::to_string(::getpid()) + ".ini"))
                    .string();
    // A file left by a broken-off run with the same process id would otherwise supply kept values
    // where a test expects defaults.
    std::filesystem::remove(settings_);
    UseDialogSettingsFile(settings_);
    gShown.clear();
    SetDuplicateRefusal([](std::uint32_t id) { gShown.push_back(id); });
  }
  void TearDown() override {
    SetDuplicateRefusal(nullptr);
    // The dialogs are turned away from the file before it is removed, so nothing keeps pointing at
    // it.
    UseDialogSettingsFile("");
    std::filesystem::remove(settings_);
    ToolkitTest::TearDown();
  }

 public:
  // Sets the text without sending the user's change event. Follow it with Edit, Choose or Press
  // when the dialog has to act on the text.
  static void Type(zolDialog& d, std::int32_t id, const char* text) { d.SetControlText(id, text); }
  // Sets the box without telling the handler; Click is the helper that does both. The cast is
  // unchecked, so the id must belong to a check box.
  static void Check(zolDialog& d, std::int32_t id, bool on) {
    static_cast<zolCheckBtnControl*>(d.FindControlById(id))->SetChecked(on ? 1 : 0);
  }
  static std::string Text(zolDialog& d, std::int32_t id) {
    char text[128] = {};
    d.GetControlText(id, text, sizeof text);
    return text;
  }
  static double Number(zolDialog& d, std::int32_t id) {
    // A start value no field would hold, so a failed read cannot pass for a plausible number in
    // the caller's comparison.
    double value = -1e300;
    EXPECT_TRUE(ReadInputValue(Text(d, id).c_str(), &value)) << Text(d, id);
    return value;
  }
  static bool Enabled(zolDialog& d, std::int32_t id) {
    return plat::IsWindowEnabled(d.FindControlById(id)->GetSysObj());
  }
  // The press of a button as the dialog's handler sees it.
  static void Press(zolDialog& d, std::int32_t id) {
    // The event goes straight to DoDialog, past the button itself, so it arrives even when the
    // button is disabled. The OK tests rely on this to show that the handler refuses by itself.
    zolEvent press(BTN_CLICKED, 0, nullptr);
    d.DoDialog(id, &press);
  }
  // Typing: the text and the program's own notice of it, then the change as
  // the user's.
  static void Edit(zolDialog& d, std::int32_t id, const char* text) {
    d.SetControlText(id, text);
    uitest::Drain();
    zolEvent changed(EDIT_TEXTCHANGE, 0, nullptr);
    d.DoDialog(id, &changed);
  }
  // Only the event is sent; the mark of the radio button is not set here. A later Radio check
  // therefore shows that the dialog moved the mark itself.
  static void Choose(zolDialog& d, std::int32_t id) {
    zolEvent clicked(RADIO_CLICKED, 0, nullptr);
    d.DoDialog(id, &clicked);
  }
  static bool Radio(zolDialog& d, std::int32_t id) { return d.FindControlById(id)->GetRadioCheck() != 0; }
  static bool Checked(zolDialog& d, std::int32_t id) {
    return static_cast<zolCheckBtnControl*>(d.FindControlById(id))->IsChecked() == 1;
  }

  // A click on a check box: the box toggles, then the handler hears of it.
  static void Click(zolDialog& d, std::int32_t id) {
    auto* box = static_cast<zolCheckBtnControl*>(d.FindControlById(id));
    // The box changes first because the handler may read its state when the event arrives.
    box->SetChecked(box->IsChecked() == 1 ? 0 : 1);
    zolEvent clicked(CHK_CLICKED, 0, nullptr);
    d.DoDialog(id, &clicked);
  }
  // A number shown in a field, read as the program writes it.
  static double Shown(zolDialog& d, std::int32_t id) { return CStrToD(Text(d, id).c_str(), nullptr); }
  // A dialog as a duplicate command builds it, opened.
  template <class Dialog>
  static std::unique_ptr<Dialog> Open(std::int16_t offerAssoc = 1,
                                      const std::function<void(Dialog&)>& beforeOpen = {}) {
    auto d = std::make_unique<Dialog>(0, kDlgModal | kDlgNoOwner, offerAssoc);
    // Runs after the constructor and before the opening event, the point at which a command would
    // set up the dialog, for example to lock its centre. An empty function is skipped.
    if (beforeOpen) beforeOpen(*d);
    zolEventDlg opened(DLG_OPENED);
    d->DispatchEvent(kIdDialog, &opened);
    uitest::Drain();
    return d;
  }

  std::string settings_;
};

// The linear dialog as the tool builds it, opened over a fresh settings file.
class LinearDupDlgTest : public DuplicateDlgTest {
 protected:
  void SetUp() override {
    DuplicateDlgTest::SetUp();
    // Counts each message box and answers it with 1, so no test waits for a user. The function
    // holds a pointer to this fixture, which is why TearDown must clear it.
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
    // The tool's start values are offsets per copy: five columns 2 apart in x and three rows 2
    // apart in y. The dialog shows them as totals, so the x field opens at 2 * (5 - 1) = 8 when
    // nothing is kept.
    auto d = std::make_unique<zolLinearDupDlgC>(5, Pt3D{2, 0, 0}, 3, Pt3D{0, 2, 0}, 0, 0, kDlgModal | kDlgNoOwner);
    zolEventDlg opened(DLG_OPENED);
    d->DispatchEvent(kIdDialog, &opened);
    return d;
  }
  int messages_ = 0;
};

using Polar = zolPolarDupDlgC;
using Cylin = zolCylinDupDlgC;
using Spher = zolSpherDupDlgC;

// One angle of the three dialogs: its count, field, radio buttons, kept
// keys, and what the record gives after OK.
struct AngleSlot {
  const char* name;
  std::function<std::unique_ptr<zolDialog>(DuplicateDlgTest&)> open;
  const char *section, *countKey, *angleKey, *flagKey;
  std::int32_t count, angle, total, perCopy;
  // The first gives the angle between neighbouring copies, the second the angle as the record
  // keeps it, which is a total or a per-copy value depending on the radio choice. Both cast to the
  // class that open builds, so the three functions of a slot must name the same dialog.
  std::function<double(zolDialog&)> step, stored;
};

TEST_F(DuplicateDlgTest, AnglesAreSwitchedBetweenTotalAndPerCopyAndClampedAtOk) {
  const AngleSlot slots[] = {
      {"polar", [](DuplicateDlgTest&) -> std::unique_ptr<zolDialog> { return Open<Polar>(); }, Polar::kSection,
       "NumCopies", "Angle", "AngleAsTotal", Polar::kNumCopies, Polar::kAngle, Polar::kAngleTotal,
       Polar::kAnglePerCopy, [](zolDialog& d) { return static_cast<Polar&>(d).GetStepAngle(); },
       [](zolDialog& d) { return static_cast<Polar&>(d).GetValues().angle; }},
      {"cylindrical", [](DuplicateDlgTest&) -> std::unique_ptr<zolDialog> { return Open<Cylin>(); },
       Cylin::kSection, "NumCopies", "Angle", "AngleAsTotal", Cylin::kNumCopies, Cylin::kAngle, Cylin::kAngleTotal,
       Cylin::kAnglePerCopy, [](zolDialog& d) { return static_cast<Cylin&>(d).GetStepAngle(); },
       [](zolDialog& d) { return static_cast<Cylin&>(d).GetValues().angle; }},
      {"spherical vertical", [](DuplicateDlgTest&) -> std::unique_ptr<zolDialog> { return Open<Spher>(); },
       Spher::kSection, "VerNumCopies", "VerAngle", "VerAngleAsTotal", Spher::kVerNumCopies, Spher::kVerAngle,
       Spher::kVerTotal, Spher::kVerPerCopy, [](zolDialog& d) { return static_cast<Spher&>(d).GetVerStepAngle(); },
       [](zolDialog& d) { return static_cast<Spher&>(d).GetValues().verAngle; }},
      {"spherical horizontal", [](DuplicateDlgTest&) -> std::unique_ptr<zolDialog> { return Open<Spher>(); },
       Spher::kSection, "HorNumCopies", "HorAngle", "HorAngleAsTotal", Spher::kHorNumCopies, Spher::kHorAngle,
       Spher::kHorTotal, Spher::kHorPerCopy, [](zolDialog& d) { return static_cast<Spher&>(d).GetHorStepAngle(); },
       [](zolDialog& d) { return static_cast<Spher&>(d).GetValues().horAngle; }},
  };
  enum Choice { kNone, kTotal, kPerCopy };
  // An open arc has copies - 1 gaps, a full turn has as many gaps as copies. So 4 copies at 60
  // make a total of 60 * 3 = 180, while 4 at 90 close the circle and make 360, not 270. The other
  // way, 180 over 4 copies gives a step of 60 and 360 gives 90. Totals beyond a full turn are cut
  // at OK with their sign kept: 720 over 6 becomes 360 with step 60, and -400 over 4 becomes -360
  // with step -90.
  const struct {
    std::uint32_t copies;
    const char* angle;
    bool asTotal;
    Choice choose;
    double shown, step, stored;
  } cases[] = {
      {4, "90", false, kTotal, 360, 90, 360},
      {4, "60", false, kTotal, 180, 60, 180},
      {4, "360", true, kPerCopy, 90, 90, 90},
      // A full turn the other way round closes the circle too.
      {4, "-360", true, kPerCopy, -90, -90, -90},
      {4, "-90", false, kTotal, -360, -90, -360},
      {4, "180", true, kNone, 180, 60, 180},
      {4, "90", true, kTotal, 90, 30, 90},  // the choice in force converts nothing
      {6, "720", true, kNone, 720, 60, 360},
      {4, "-400", true, kNone, -400, -90, -360},
      {10, "360", true, kNone, 360, 36, 360},
  };
  // The four angles must follow the same rules, so each slot runs through the whole table.
  for (const AngleSlot& slot : slots) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(slot.name) + " " + std::to_string(c.copies) + " x " + c.angle);
      // OK at the end of the previous case wrote its values, and they would otherwise carry over
      // into this one.
      std::filesystem::remove(settings_);
      {
        // Held in its own block so that the file object is gone before the dialog reads the
        // settings.
        IniFile file(settings_);
        file.SetUINT32(slot.section, slot.countKey, c.copies);
        file.SetBool(slot.section, slot.flagKey, c.asTotal);
      }
      auto d = slot.open(*this);
      Edit(*d, slot.angle, c.angle);
      // The angle has to be typed before the choice, since it is the typed value that the choice
      // converts.
      if (c.choose != kNone) Choose(*d, c.choose == kTotal ? slot.total : slot.perCopy);
      // Checked before OK: a typed 720 or -400 still stands in the field here, because the limit
      // is applied only at the press.
      EXPECT_NEAR(Shown(*d, slot.angle), c.shown, 1e-9);
      EXPECT_EQ(Radio(*d, slot.total), c.choose == kNone ? c.asTotal : c.choose == kTotal);
      ASSERT_TRUE(Enabled(*d, kIdOk));
      Press(*d, kIdOk);
      ASSERT_EQ(d->GetResult(), 1);
      EXPECT_NEAR(slot.step(*d), c.step, 1e-9);
      EXPECT_NEAR(slot.stored(*d), c.stored, 1e-9);
      // The settings file must hold the limited value in the same form as the record, so that a
      // reopened dialog reads it under the same radio choice.
      EXPECT_NEAR(IniFile(settings_).GetDFLOAT(slot.section, slot.angleKey, 0.0), c.stored, 1e-9);
    }
    // Below two copies there is nothing to share: the angle stands.
    std::filesystem::remove(settings_);
    auto d = slot.open(*this);
    Edit(*d, slot.count, "1");
    Edit(*d, slot.angle, "90");
    // With one copy the number of gaps, copies - 1, is 0, so a conversion would divide by zero.
    // The angle must stay 90 here, and again below with a count of 0.
    Choose(*d, slot.perCopy);
    EXPECT_EQ(Shown(*d, slot.angle), 90) << slot.name;
    Edit(*d, slot.count, "0");
    Choose(*d, slot.total);
    EXPECT_EQ(Shown(*d, slot.angle), 90) << slot.name;
  }
  EXPECT_TRUE(gShown.empty()) << "entries are never refused in words";
}

// What one OK-enable case does: a check box clicked first, then a field.
struct OkCase {
  const char* what;
  // A click of 0 means that no box is clicked before the field is edited.
  std::int32_t click, field;
  const char* text;
  bool ok;
};

// Each case opens a new dialog, but the settings file is not cleared in between. What an accepted
// case kept, such as six copies, is what the next one starts from, and OK must be enabled on those
// values before anything is typed. A case added to a table therefore has to leave values that the
// following ones can start from.
template <class Dialog>
void ExpectOkCases(DuplicateDlgTest& t, const std::vector<OkCase>& cases, const char* name) {
  for (const OkCase& c : cases) {
    SCOPED_TRACE(std::string(name) + ": " + c.what);
    auto d = t.Open<Dialog>();
    EXPECT_TRUE(t.Enabled(*d, kIdOk)) << "the kept values may run";
    if (c.click) t.Click(*d, c.click);
    t.Edit(*d, c.field, c.text);
    EXPECT_EQ(t.Enabled(*d, kIdOk), c.ok);
    // Pressed even where OK is disabled, to show that the handler checks the values itself and
    // does not rely on the state of the button.
    t.Press(*d, kIdOk);
    EXPECT_EQ(d->IsDone() != 0, c.ok) << "a disabled OK cannot end the dialog";
    EXPECT_EQ(d->Accepted(), c.ok);
  }
}

TEST_F(DuplicateDlgTest, OkEnablesExactlyForValuesTheToolCanUse) {
  // The count is judged as a number before it is narrowed: 4294967296 is 2 to the power 32 and
  // would become 0 in 32 bits. 2000000 does fit, but exceeds what one run may make. Fields take
  // expressions, so 0/0 is evaluated and yields no number. An emptied centre blocks OK only
  // outside grid mode.
  ExpectOkCases<Polar>(*this,
                       {
                           {"six copies", 0, Polar::kNumCopies, "6", true},
                           {"a negative count is its magnitude", 0, Polar::kNumCopies, "-6", true},
                           {"one copy", 0, Polar::kNumCopies, "1", false},
                           {"a count beyond 32 bits", 0, Polar::kNumCopies, "4294967296", false},
                           {"1e12", 0, Polar::kNumCopies, "1e12", false},
                           {"-0", 0, Polar::kNumCopies, "-0", false},
                           {"no number", 0, Polar::kNumCopies, "0/0", false},
                           {"more copies than one run makes", 0, Polar::kNumCopies, "2000000", false},
                           {"no ring", 0, Polar::kNumRings, "0", false},
                           {"an emptied centre", 0, Polar::kCenterY, "", false},
                           {"an emptied centre in grid mode", Polar::kDoGrid, Polar::kCenterY, "", true},
                           {"a reference that is no number", 0, Polar::kRefZ, "abc", false},
                           {"an angle that is no number", 0, Polar::kAngle, "abc", false},
                           {"a spacing of 0", 0, Polar::kSpacing, "0", false},
                       },
                       "polar");
  ExpectOkCases<Cylin>(*this,
                       {
                           {"a negative count is its magnitude", 0, Cylin::kNumCopies, "-6", true},
                           {"one copy", 0, Cylin::kNumCopies, "1", false},
                           {"no ring", 0, Cylin::kNumRings, "0", false},
                           {"a turn angle that is no number", 0, Cylin::kTurnAngle, "abc", false},
                           // Read from the field, not from the value kept before the run.
                           {"a spacing of 0 typed", 0, Cylin::kSpacing, "0", false},
                           {"an emptied centre", 0, Cylin::kCenterX, "", false},
                       },
                       "cylindrical");
  // The two counts have different lower limits: the vertical one needs at least 2, while the
  // horizontal one may be 1 but not 0.
  ExpectOkCases<Spher>(*this,
                       {
                           {"one vertical copy", 0, Spher::kVerNumCopies, "1", false},
                           {"one horizontal copy is allowed", 0, Spher::kHorNumCopies, "1", true},
                           {"no horizontal copy", 0, Spher::kHorNumCopies, "0", false},
                           {"a negative count is its magnitude", 0, Spher::kVerNumCopies, "-6", true},
                           {"an emptied meridian field", 0, Spher::kMerZ, "", false},
                           {"a horizontal angle that is no number", 0, Spher::kHorAngle, "x", false},
                       },
                       "spherical");
  EXPECT_TRUE(gShown.empty());
}

TEST_F(DuplicateDlgTest, GridModeAndHexagonLockTheirControls) {
  // Grid mode: a per-copy 30 becomes a total of 30 as it stands.
  auto polar = Open<Polar>();
  // The choice comes before the typing because choosing converts the angle already in the field;
  // typed afterwards, 30 is taken as it is.
  Choose(*polar, Polar::kAnglePerCopy);
  Edit(*polar, Polar::kAngle, "30");
  Click(*polar, Polar::kDoGrid);
  // Grid mode changes the meaning of the angle without converting it. The radio button would have
  // turned 30 per copy into 30 * 9 = 270 for the default ten copies.
  EXPECT_EQ(Shown(*polar, Polar::kAngle), 30);
  EXPECT_TRUE(Radio(*polar, Polar::kAngleTotal));
  EXPECT_FALSE(Radio(*polar, Polar::kAnglePerCopy));
  EXPECT_FALSE(Enabled(*polar, Polar::kAnglePerCopy));
  EXPECT_FALSE(Enabled(*polar, Polar::kNumCopies));
  Click(*polar, Polar::kDoGrid);
  EXPECT_TRUE(Enabled(*polar, Polar::kAnglePerCopy));
  EXPECT_TRUE(Enabled(*polar, Polar::kNumCopies));

  // Hexagon: half the step of the angle, now a total, in the locked field.
  const struct {
    // The step is found as in the angle test, then halved: 360 over 6 copies is 60, giving 30; 180
    // over 5 copies is 180 / 4 = 45, giving 22.5; -360 over 4 is -90, giving -45.
    const char *copies, *angle;
    double halfStep;
  } cases[] = {{"6", "360", 30}, {"5", "180", 22.5}, {"4", "-360", -45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.copies) + " x " + c.angle);
    auto d = Open<Cylin>();
    // A value that none of the half steps equals, so the check after the click proves that the
    // field was overwritten.
    Edit(*d, Cylin::kTurnAngle, "15");
    Edit(*d, Cylin::kNumCopies, c.copies);
    Edit(*d, Cylin::kAngle, c.angle);
    Click(*d, Cylin::kHexagon);
    EXPECT_NEAR(Shown(*d, Cylin::kTurnAngle), c.halfStep, 1e-9);
    EXPECT_EQ(Shown(*d, Cylin::kAngle), std::strtod(c.angle, nullptr)) << "the angle is not converted";
    EXPECT_FALSE(Enabled(*d, Cylin::kTurnAngle));
    EXPECT_FALSE(Enabled(*d, Cylin::kAnglePerCopy));
    Click(*d, Cylin::kHexagon);
    // Switching Hexagon off sets the turn angle to 0; the 15 typed earlier does not come back.
    EXPECT_EQ(Shown(*d, Cylin::kTurnAngle), 0);
    EXPECT_TRUE(Enabled(*d, Cylin::kTurnAngle));
    EXPECT_TRUE(Enabled(*d, Cylin::kAnglePerCopy));
  }
  // Opening with Hexagon kept shows the kept turn angle, locked.
  {
    IniFile file(settings_);
    // The cylindrical dialog keeps its Hexagon box under the key DoGrid. Both keys must be written
    // before the dialog is built, since the constructor reads them.
    file.SetBool(Cylin::kSection, "DoGrid", true);
    file.SetDFLOAT(Cylin::kSection, "TurnAngle", 15.0);
  }
  auto kept = Open<Cylin>();
  // Opening only locks the field. The half step is worked out when the box is clicked, so a kept
  // 15 is shown as it was.
  EXPECT_EQ(Shown(*kept, Cylin::kTurnAngle), 15);
  EXPECT_FALSE(Enabled(*kept, Cylin::kTurnAngle));
  // The helper writes into the locked field, which a user could not do, to bring a value beyond
  // the limit as far as OK.
  Edit(*kept, Cylin::kTurnAngle, "400");
  Press(*kept, kIdOk);
  EXPECT_EQ(kept->GetTurnAngle(), 360) << "clamped at OK";
}

TEST_F(DuplicateDlgTest, TheCentreLockDisablesTheCentreAndActivatesTheAngle) {
  // The lock is set before the opening event, so it is already in force when the dialog opens and
  // the first active field is settled.
  auto polar = Open<Polar>(1, [](Polar& d) { d.SetCenterEnabled(0); });
  auto cylin = Open<Cylin>(1, [](Cylin& d) { d.SetCenterEnabled(0); });
  auto spher = Open<Spher>(1, [](Spher& d) { d.SetCenterEnabled(0); });
  // Holds plain pointers; the dialogs belong to the three variables above, which outlive the
  // table.
  const struct {
    zolDialog* d;
    std::vector<std::int32_t> locked, free;
    std::int32_t activeField;
  } cases[] = {
      {polar.get(), {Polar::kCenterX, Polar::kCenterY, Polar::kCenterZ}, {Polar::kRefX, Polar::kAngle}, Polar::kAngle},
      {cylin.get(), {Cylin::kCenterX, Cylin::kCenterY, Cylin::kCenterZ}, {Cylin::kAngle}, Cylin::kAngle},
      // The centre's own X label is locked; the column headings that share an
      // id stay as they are.
      {spher.get(),
       {Spher::kCenterX, Spher::kCenterY, Spher::kCenterZ, Spher::kCenterXLabel, Spher::kCenterYLabel,
        Spher::kCenterZLabel},
       {Spher::kHeading, Spher::kRefX, Spher::kRefXLabel},
       Spher::kVerAngle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d->GetIniSectionName());
    for (std::int32_t id : c.locked) EXPECT_FALSE(Enabled(*c.d, id)) << id;
    for (std::int32_t id : c.free) EXPECT_TRUE(Enabled(*c.d, id)) << id;
    // Without this, two null pointers would compare equal in the next check and it would pass with
    // no active field at all.
    ASSERT_NE(c.d->GetActiveInputSet(), nullptr);
    EXPECT_EQ(c.d->GetActiveInputSet(), c.d->FindInputSetOfId(c.activeField));
    EXPECT_TRUE(Enabled(*c.d, kIdOk)) << "a locked centre is no fault";
  }
  // Without the lock the centre is the first set.
  auto free = Open<Spher>();
  // The counterpart to the table: it shows that the move to the angle comes from the lock and is
  // not how the dialog opens anyway.
  EXPECT_EQ(free->GetActiveInputSet(), free->FindInputSetOfId(Spher::kCenterX));
}

TEST_F(DuplicateDlgTest, OkAloneKeepsTheValuesAndDamagedKeysGiveTheDefaults) {
  {
    // Defaults over an empty settings file.
    auto polar = Open<Polar>();
    EXPECT_EQ(Text(*polar, Polar::kNumCopies), "10");
    EXPECT_EQ(Shown(*polar, Polar::kSpacing), 2);
    EXPECT_EQ(Shown(*polar, Polar::kRefZ), 1);
    // The default total of 360 is a full turn, so ten copies share it as 360 / 10 = 36.
    EXPECT_EQ(polar->GetStepAngle(), 36);
    EXPECT_EQ(polar->GetTotalAngle(), 360);
    EXPECT_FALSE(Checked(*polar, Polar::kKeepOrientation)) << "copies turn";
    Edit(*polar, Polar::kNumCopies, "8");
    // With eight copies this turns the total of 360 into 45 per copy, which the 30 typed next
    // replaces. In the reverse order the 30 would be converted.
    Choose(*polar, Polar::kAnglePerCopy);
    Edit(*polar, Polar::kAngle, "30");
    Edit(*polar, Polar::kRefX, "2.5");
    Click(*polar, Polar::kKeepOrientation);
    Edit(*polar, Polar::kNumRings, "3");
    Edit(*polar, Polar::kSpacing, "1.5");
    Press(*polar, kIdOk);
    ASSERT_EQ(polar->GetResult(), 1);
    EXPECT_EQ(polar->GetStepAngle(), 30);
    // Eight copies have seven gaps, so 30 * 7 = 210. 30 * 8 is only 240, no full turn, so the arc
    // stays open.
    EXPECT_EQ(polar->GetTotalAngle(), 210);
    auto cylin = Open<Cylin>();
    EXPECT_EQ(cylin->GetTurnAngle(), 0);
    EXPECT_EQ(cylin->GetNumRings(), 1);
    Edit(*cylin, Cylin::kTurnAngle, "15");
    Edit(*cylin, Cylin::kNumRings, "4");
    Press(*cylin, kIdOk);
    auto spher = Open<Spher>();
    EXPECT_EQ(spher->GetVerStepAngle(), 36);
    EXPECT_EQ(spher->GetHorStepAngle(), 36);
    Edit(*spher, Spher::kHorNumCopies, "7");
    Edit(*spher, Spher::kMerX, "3");
    Press(*spher, kIdOk);
    // Cancel writes nothing.
    auto cancelled = Open<Polar>();
    Edit(*cancelled, Polar::kNumCopies, "99");
    // If Cancel wrote its values, the dialog opened below would show 99 copies instead of 8.
    Press(*cancelled, kIdCancel);
    EXPECT_EQ(cancelled->GetResult(), 0);
  }
  // The earlier dialogs went out of scope with their block, so what these show can only come from
  // the settings file.
  auto polar = Open<Polar>();
  EXPECT_EQ(Text(*polar, Polar::kNumCopies), "8");
  EXPECT_EQ(Shown(*polar, Polar::kAngle), 30);
  EXPECT_TRUE(Radio(*polar, Polar::kAnglePerCopy));
  EXPECT_EQ(Shown(*polar, Polar::kRefX), 2.5);
  EXPECT_TRUE(Checked(*polar, Polar::kKeepOrientation));
  EXPECT_EQ(polar->GetNumRings(), 3);
  EXPECT_EQ(polar->GetSpacing(), 1.5);
  auto cylin = Open<Cylin>();
  EXPECT_EQ(Shown(*cylin, Cylin::kTurnAngle), 15);
  EXPECT_EQ(Text(*cylin, Cylin::kNumRings), "4");
  auto spher = Open<Spher>();
  EXPECT_EQ(spher->GetValues().horNumCopies, 7);
  EXPECT_EQ(spher->GetValues().rotMer.x, 3);
  {
    IniFile file(settings_);
    EXPECT_EQ(file.GetUINT32(Polar::kSection, "NumCopies", 0u), 8u);
    // The key has the opposite sense of the box: with Keep Orientation checked, RotateDups is
    // stored as false.
    EXPECT_FALSE(file.GetBool(Polar::kSection, "RotateDups", true));
    file.SetString(Polar::kSection, "NumCopies", "4294967302");  // would wrap to 6
    file.SetUINT32(Polar::kSection, "NumRings", 0u);
    // One component that is not a number spoils the whole point, and the default centre is used
    // instead.
    file.SetString(Polar::kSection, "RotCenter", "nan,0,0");
    file.SetString(Polar::kSection, "Spacing", "-1");
    file.SetString(Polar::kSection, "Angle", "abc");
    // A negative count in the file is refused and the default of 10 is used, although the same
    // sign typed into the field is merely dropped.
    file.SetString(Spher::kSection, "VerNumCopies", "-3");
  }
  // Constructed but not opened, so the values checked next are those the constructor took from the
  // file. Each damaged key falls back to its own default.
  Polar damaged(0, kDlgModal | kDlgNoOwner, 1);
  EXPECT_EQ(damaged.GetValues().numCopies, 10);
  EXPECT_EQ(damaged.GetNumRings(), 1);
  EXPECT_EQ(damaged.GetValues().rotCenter.x, 0);
  EXPECT_EQ(damaged.GetSpacing(), 2);
  EXPECT_EQ(damaged.GetValues().angle, 360);
  EXPECT_EQ(Spher(0, kDlgModal | kDlgNoOwner, 1).GetValues().verNumCopies, 10);
}

// The setters treat bad values in two ways. Ring counts and angles are moved to the nearest limit,
// while a spacing that is not positive is refused and the former one stays. The dialogs are never
// opened, so this holds without any controls.
TEST_F(DuplicateDlgTest, TheSettersKeepTheirLimits) {
  Polar polar(0, kDlgModal | kDlgNoOwner, 1);
  polar.SetNumRings(0);
  EXPECT_EQ(polar.GetNumRings(), 1);
  EXPECT_FALSE(polar.SetSpacing(-1));
  EXPECT_EQ(polar.GetSpacing(), 2);
  // Besides cutting 500 to 360, setting a step switches the record to per copy; otherwise the
  // stored angle would be read as a total.
  polar.SetStepAngle(500);
  EXPECT_EQ(polar.GetValues().angle, 360);
  EXPECT_EQ(polar.GetValues().angleAsTotal, 0);
  Cylin cylin(0, kDlgModal | kDlgNoOwner, 1);
  // The limit is one full turn in either direction, so the sign is kept and -400 becomes -360.
  cylin.SetTurnAngle(-400);
  EXPECT_EQ(cylin.GetTurnAngle(), -360);
  cylin.SetSpacing(0);
  EXPECT_EQ(cylin.GetSpacing(), 2);
  Spher spher(0, kDlgModal | kDlgNoOwner, 1);
  spher.SetHorStepAngle(500);
  spher.SetVerStepAngle(-500);
  EXPECT_EQ(spher.GetValues().horAngle, 360);
  EXPECT_EQ(spher.GetValues().horAngleAsTotal, 0);
  EXPECT_EQ(spher.GetValues().verAngle, -360);
}

TEST_F(DuplicateDlgTest, TheLinkedBoxIsOutOfSightUnlessOffered) {
  IniFile(settings_).SetBool(Polar::kSection, "AssocDups", true);
  auto offered = Open<Polar>(1);
  auto kept = Open<Polar>(0);
  zolRect a, b;
  ASSERT_TRUE(offered->GetControlRect(Polar::kAssocDups, &a) && kept->GetControlRect(Polar::kAssocDups, &b));
  // The box that is not offered is recognised by its position: it lies further right than the
  // offered one.
  EXPECT_LT(a.left, b.left);
  // Nothing selected: the box is hidden, the copies are not linked, and the
  // kept choice stays for a selection that takes links.
  Press(*offered, kIdOk);
  // The key was set to true before the run. The record must still say not linked, while the file
  // keeps true, so the result of one run and the remembered choice are separate.
  ASSERT_EQ(offered->GetResult(), 1);
  EXPECT_EQ(offered->GetValues().assocDups, 0);
  EXPECT_TRUE(IniFile(settings_).GetBool(Polar::kSection, "AssocDups", false));
}

TEST_F(DuplicateDlgTest, ALockedCentreAndLinkedSwitchKeepTheirValues) {
  Polar dialog(0, kDlgModal | kDlgNoOwner, 0);
  dialog.SetCenter({1, 2, 3});
  dialog.SetCenterEnabled(0);
  // Starts as a copy of the dialog's own values, so the fields changed below are the only reason
  // for a difference or a refusal.
  PolarDupValues typed = dialog.GetValues();
  typed.rotCenter = {9, 9, 9};
  typed.assocDups = 1;
  typed.angle = 400;
  // Accept succeeds but does not take all it is given: the locked centre stays at (1, 2, 3), the
  // link that was not offered stays 0, and the angle of 400 is cut to 360.
  ASSERT_TRUE(dialog.Accept(typed));
  EXPECT_EQ(dialog.GetValues().rotCenter.y, 2);
  EXPECT_EQ(dialog.GetValues().assocDups, 0);
  EXPECT_EQ(dialog.GetValues().angle, 360);
  // A scripted answer the tool cannot use is refused in words.
  typed.numCopies = 0;
  EXPECT_FALSE(dialog.Accept(typed));
  // Comparing the whole list shows that there was exactly one message, and so that the accepted
  // call before it gave none.
  EXPECT_EQ(gShown, std::vector<std::uint32_t>{DuplicateText::kCountTooSmall});
}

TEST_F(LinearDupDlgTest, OkEnablesExactlyForAGridTheToolCanMake) {
  // The flag colFields tells whether the column offset can be edited, which needs a usable count
  // above 1. It is separate from ok: 1 x 4 may run with the offset locked, while 1001 x 1000 makes
  // 1001000 copies, too many for one run, and leaves the offset open.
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
    // Typed ahead of the counts, because a column count of 1 or an unusable one disables this
    // field.
    Edit(*d, zolLinearDupDlgC::kColX, c.colX);
    Edit(*d, zolLinearDupDlgC::kNumCols, c.cols);
    Edit(*d, zolLinearDupDlgC::kNumRows, c.rows);
    EXPECT_EQ(Enabled(*d, kIdOk), c.ok) << c.cols << " x " << c.rows << " " << c.colX;
    EXPECT_EQ(Enabled(*d, zolLinearDupDlgC::kColX), c.colFields) << c.cols;
    // As in ExpectOkCases, the press reaches the handler even when the button is disabled.
    Press(*d, kIdOk);
    EXPECT_EQ(d->IsDone() != 0, c.ok) << "a disabled OK cannot end the dialog";
  }
  EXPECT_EQ(messages_, 0) << "entries are never refused in words";
}

TEST_F(LinearDupDlgTest, OkHandsBackPerCopyVectorsAndReopensWithWhatWasTyped) {
  // The record always gets offsets per copy. A total is divided by the number of gaps: 100 over 5
  // columns gives 100 / 4 = 25, and 10 over 3 rows gives 10 / 2 = 5. In the second case the values
  // are per copy already and go through unchanged, including the negative row spacing.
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
      // The offsets are only put in place here; the dialog hears of a change with the Choose that
      // follows them.
      Type(*d, zolLinearDupDlgC::kColX, c.colX);
      Type(*d, zolLinearDupDlgC::kColY, c.colY);
      Type(*d, zolLinearDupDlgC::kColZ, c.colZ);
      // Unlike the angle dialogs, this choice does not convert what was typed: the 3 of the second
      // case is still 3 after the switch to per copy.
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
    // Opened over the file the first dialog has just written. The user's own figures must return,
    // so the first case shows the typed total of 100 and not the 25 handed to the tool.
    auto again = OpenLinear();
    EXPECT_EQ(Text(*again, zolLinearDupDlgC::kNumCols), c.cols);
    EXPECT_NEAR(Number(*again, zolLinearDupDlgC::kColX), std::strtod(c.colX, nullptr), 1e-9);
    EXPECT_NEAR(Number(*again, zolLinearDupDlgC::kColY), std::strtod(c.colY, nullptr), 1e-9);
    EXPECT_NEAR(Number(*again, zolLinearDupDlgC::kRowSpace), std::strtod(c.space, nullptr), 1e-9);
    // For a spacing of -2 the direction field must hold 2: the sign belongs to the spacing alone.
    EXPECT_NEAR(Number(*again, zolLinearDupDlgC::kRowDirY), std::fabs(std::strtod(c.space, nullptr)), 1e-9)
        << "the hidden direction is that of a positive spacing";
    EXPECT_TRUE(Radio(*again, c.colChoice));
    EXPECT_TRUE(Radio(*again, c.rowChoice));
  }
  IniFile file(settings_);
  // These are the values of the last case, five columns by total, since each OK overwrites the
  // ones before.
  EXPECT_TRUE(file.GetBool("Linear Duplicate", "ColOffsetAsTotal", false));
  EXPECT_EQ(file.GetUINT32("Linear Duplicate", "NumCols", 0u), 5u);
}

TEST_F(LinearDupDlgTest, AnOffsetOutOfTheWorkPlaneIsRefusedAndNothingIsKept) {
  // Gives the file a known offset with z at 0. Had the refused OK written its values, the z of 5
  // typed below would show up in the check.
  IniFile(settings_).SetDFLOAT3("Linear Duplicate", "DeltaCol", 1, 1, 0);
  {
    auto d = OpenLinear();
    Type(*d, zolLinearDupDlgC::kColX, "10");
    Type(*d, zolLinearDupDlgC::kColZ, "5");
    // This is refused with a message box, while an unusable count only disables OK: each number
    // here is valid on its own, and only the offset as a whole leaves the plane.
    Press(*d, kIdOk);
    EXPECT_FALSE(d->IsDone());
    EXPECT_EQ(messages_, 1);
    Pt3D kept;
    ASSERT_TRUE(IniFile(settings_).GetDFLOAT3("Linear Duplicate", "DeltaCol", &kept.x, &kept.y, &kept.z));
    EXPECT_EQ(kept.z, 0) << "a refused OK writes nothing";
    // The same dialog goes on after the refusal. With z back at 0 an offset of (10, 5, 0) lies in
    // the plane, so OK ends the dialog without a second message.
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
    // This is 2 to the power 32 and would become 0 if narrowed to 32 bits. The count must be
    // rejected as a whole, which gives back the start value of 3.
    file.SetString("Linear Duplicate", "NumRows", "4294967296");
    file.SetString("Linear Duplicate", "DeltaCol", "nan,0,0");
  }
  auto d = OpenLinear();
  EXPECT_EQ(Text(*d, zolLinearDupDlgC::kNumCols), "5");
  EXPECT_EQ(Text(*d, zolLinearDupDlgC::kNumRows), "3");
  // The kept point is dropped completely, so the field shows the tool's own step as a total, 2 * 4
  // = 8.
  EXPECT_NEAR(Number(*d, zolLinearDupDlgC::kColX), 8, 1e-9) << "the tool's (2, 0, 0) over four columns";
  // The open dialog is destroyed before the settings change, so the next one is built from the new
  // value alone.
  d.reset();
  IniFile(settings_).SetString("Linear Duplicate", "NumCols", "4294967302");
  EXPECT_EQ(Text(*OpenLinear(), zolLinearDupDlgC::kNumCols), "5") << "a kept count does not wrap to 6";
}

}  // namespace

