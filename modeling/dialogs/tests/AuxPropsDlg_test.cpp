// The drawing view properties window over real controls: the lists show
// the view's codes, OK waits for a shaded or line pass and the pen styles
// for the hidden-line kit, and OK refuses an empty name or a scale the view
// cannot take while taking valid lengths in the document's unit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "base/SystemLanguage.h"
#include "dialogs/zolAuxPropsDlgC.h"
#include "plat/window.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"

namespace {

using uitest::ControlEnabled;
using uitest::Drain;
using uitest::OpenShown;
using uitest::PressButton;
using uitest::TypeText;
using W = zolAuxPropsWindow;

// The beep listener captures nothing, so its running count has to live at namespace scope. SetUp
// zeroes it, and a test that cares compares against a value read just before its press.
int gAuxPropsBeeps = 0;

// The window is built on values_ and OK writes back into that same object. A test therefore sets
// the fields first, then constructs the window, and reads the outcome from values_ after the
// press.
class AuxPropsDlgTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    uitest::ToolkitTest::SetUp();
    gAuxPropsBeeps = 0;
    SetBeepListener([](int count) { gAuxPropsBeeps += count; });
    values_.name = "Front";
    values_.scale = 0.5;
    // The order is both x values and then both y values: the length test finds the text of
    // kFrameX2 in frame[1] and that of kFrameY1 in frame[2].
    values_.frame = {1, 5, 2, 6};
  }
  // The length test publishes prefs that point at a units group on its own stack, so they are
  // emptied here before another test can read through them. The listener is taken out for the same
  // reason of leaving nothing set for the next test.
  void TearDown() override {
    SetBeepListener(nullptr);
    PublishFoundationPrefs({});
    uitest::ToolkitTest::TearDown();
  }
  // Moves the selection and then sends LIST_SELCHANGE by hand, so the dialog's handler runs and
  // the enable states can follow the new entry. A failed ASSERT leaves only this helper, not the
  // calling test.
  static void Choose(zolDialog& d, std::int32_t id, int position) {
    auto* list = dynamic_cast<zolBaseListControl*>(d.FindControlById(id));
    ASSERT_NE(list, nullptr);
    list->SetSelection(position);
    zolEventBaseList change(LIST_SELCHANGE, list);
    d.DispatchEvent(id, &change);
  }
  // Returns -1 both for a list without a selection and for an id that is no list control. The code
  // table uses -1 as the expected position of a code the list does not offer.
  static int Position(zolDialog& d, std::int32_t id) {
    std::int32_t index = -1;
    auto* list = dynamic_cast<zolBaseListControl*>(d.FindControlById(id));
    return list && list->GetSelection(&index, nullptr, 0) ? index : -1;
  }
  // The id must belong to an existing control, since the result of the lookup is used without a
  // check.
  static bool Shown(zolDialog& d, std::int32_t id) { return d.FindControlById(id)->IsShown() != 0; }

  AuxPropsValues values_;
};

// Every row opens a fresh window on its three codes, compares list positions and enable states,
// then presses OK.
TEST_F(AuxPropsDlgTest, ListsShowTheCodesAndGateOkAndThePenStyles) {
  // Codes and list positions are separate numberings. In the line list, code 0 sits at 0, 36 at 1
  // and 20 at 2; in the shaded list, 0 sits at 0, 2 at 1, 3 at 2 and 5 at 3.
  struct Case {
    short method, shaded, lines;
    int methodAt, shadedAt, linesAt;
    bool styles, ok;
  };
  // The pen styles follow the line code and not the method: the first and last rows share method
  // 36, but only the one with line code 36 enables them. OK is off just where the shaded and line
  // codes are both 0.
  const Case cases[] = {
      {36, 0, 36, 0, 0, 1, true, true},     // a stored 7, shown as 36: the hidden-line kit
      {20, 3, 20, 1, 2, 2, false, true},    // the kernel's hidden lines draw in their own pens
      {2, 5, 0, 2, 3, 0, false, true},      // shaded only
      {17, 0, 0, 5, 0, 0, false, false},    // neither pass: nothing to draw
      {19, 4, 0, 7, -1, 0, false, true},    // a shaded code no entry offers is a pass still
      {36, 0, 11, 0, 0, -1, false, true},   // so is a line code no entry offers
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.method << "/" << c.shaded << "/" << c.lines);
    values_.mode = c.method;
    values_.pass2Mode = c.shaded;
    values_.pass1Mode = c.lines;
    W dialog(values_, {});
    OpenShown(dialog);
    EXPECT_EQ(Position(dialog, W::kMethod), c.methodAt);
    EXPECT_EQ(Position(dialog, W::kShaded), c.shadedAt);
    EXPECT_EQ(Position(dialog, W::kLines), c.linesAt);
    EXPECT_EQ(ControlEnabled(dialog, W::kStyleGroup), c.styles);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ControlEnabled(dialog, W::kFirstStyle + i), c.styles);
    EXPECT_EQ(ControlEnabled(dialog, kIdOk), c.ok);
    PressButton(dialog, kIdOk);
    if (c.ok) {
      EXPECT_EQ(dialog.GetResult(), 1);
      // Codes the lists do not offer come back as they were.
      EXPECT_EQ(values_.pass2Mode, c.shaded);
      EXPECT_EQ(values_.pass1Mode, c.lines);
    }
  }
}

// Starts with line code 36 and no shaded pass, so picking line entry 0 leaves nothing to draw and
// OK goes off. Shaded entry 1 (code 2) brings OK back alone, and line entry 1 (code 36) brings
// back the pen styles.
TEST_F(AuxPropsDlgTest, ChangingTheListsMovesOkAndThePenStyles) {
  values_.pass1Mode = 36;
  W dialog(values_, {});
  OpenShown(dialog);
  Choose(dialog, W::kLines, 0);
  EXPECT_FALSE(ControlEnabled(dialog, kIdOk)) << "no shaded and no line pass";
  EXPECT_FALSE(ControlEnabled(dialog, W::kFirstStyle));
  Choose(dialog, W::kShaded, 1);
  EXPECT_TRUE(ControlEnabled(dialog, kIdOk));
  Choose(dialog, W::kLines, 1);
  EXPECT_TRUE(ControlEnabled(dialog, W::kFirstStyle + 4));
  PressButton(dialog, kIdOk);
  EXPECT_EQ(values_.pass2Mode, 2);
  EXPECT_EQ(values_.pass1Mode, 36);
}

TEST_F(AuxPropsDlgTest, ControlsTheCallerDisabledStayDisabled) {
  // Line code 36 would by itself enable the style rows, so finding them disabled below shows that
  // the id list passed to the window wins over the codes.
  values_.pass1Mode = 36;
  W dialog(values_, {128, 130, 131, 132, 133, 134, 135});
  OpenShown(dialog);
  EXPECT_FALSE(ControlEnabled(dialog, W::kExtra1));
  EXPECT_TRUE(ControlEnabled(dialog, W::kExtra2));
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(ControlEnabled(dialog, W::kFirstStyle + i)) << "style row " << i;
}

// The same boxes are checked in both rounds, the section box even while it is hidden. Its value
// must reach hatchSection only for a section view, whereas the border box is read in either case.
TEST_F(AuxPropsDlgTest, SectionOptionsShowAndAreReadOnlyForSectionViews) {
  for (bool section : {true, false}) {
    SCOPED_TRACE(section);
    values_.sectionOptionsEnabled = section;
    // Reset for each round, because the section round leaves it true and the second round expects
    // false.
    values_.hatchSection = false;
    W dialog(values_, {});
    OpenShown(dialog);
    EXPECT_EQ(Shown(dialog, W::kSubtype1), section);
    EXPECT_EQ(Shown(dialog, W::kSubtype2), section);
    dynamic_cast<zolCheckBtnControl*>(dialog.FindControlById(W::kSubtype1))->SetChecked(1);
    dynamic_cast<zolCheckBtnControl*>(dialog.FindControlById(W::kBorder))->SetChecked(1);
    PressButton(dialog, kIdOk);
    EXPECT_EQ(values_.hatchSection, section);
    EXPECT_TRUE(values_.showFrame);
  }
}

TEST_F(AuxPropsDlgTest, OkRefusesAnEmptyNameOrAScaleTheViewCannotTake) {
  struct Case {
    const char* name;
    const char* scale;
    std::int32_t refused;  // 0: taken
  };
  // Each refused row has one bad field and one good one. The scale 1e-7 is positive and still
  // refused, so the lower limit lies above it and not at zero.
  const Case cases[] = {{"", "2", W::kName},       {"Top", "0", W::kScale},    {"Top", "-1", W::kScale},
                        {"Top", "1e-7", W::kScale}, {"Top", "abc", W::kScale}, {"Top", "2", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.name << "\" " << c.scale);
    values_.nameEditable = false;  // built names are required all the same
    // Put back for each row, so that an unchanged 0.5 after a refusal really means OK wrote
    // nothing.
    values_.scale = 0.5;
    W dialog(values_, {});
    OpenShown(dialog);
    EXPECT_FALSE(ControlEnabled(dialog, W::kName));
    TypeText(dialog, W::kName, c.name);
    TypeText(dialog, W::kScale, c.scale);
    // Read after the typing, so only a beep from the press itself counts.
    const int beeps = gAuxPropsBeeps;
    PressButton(dialog, kIdOk);
    if (c.refused) {
      EXPECT_EQ(dialog.IsDone(), 0) << "the dialog stays open";
      EXPECT_EQ(gAuxPropsBeeps, beeps + 1);
      EXPECT_EQ(values_.scale, 0.5);
    } else {
      EXPECT_EQ(dialog.GetResult(), 1);
      EXPECT_EQ(values_.name, c.name);
      EXPECT_EQ(values_.scale, 2.0);
    }
  }
}

// Typed millimetres are divided by 25.4: 254 becomes 10 inches and 12.7 becomes 0.5. The units
// group must outlive the dialog because the prefs hold only its address.
TEST_F(AuxPropsDlgTest, LengthsAreTypedInTheDocumentUnitAndKeptInInches) {
  zolUnitPrefsGroup units;
  units.UnitType = kUnitMillimetre;
  FoundationPrefs prefs;
  prefs.unit = &units;
  PublishFoundationPrefs(prefs);
  W dialog(values_, {});
  OpenShown(dialog);
  TypeText(dialog, W::kFrameX2, "254");
  TypeText(dialog, W::kFrameY1, "not a length");
  TypeText(dialog, W::kLength, "12.7");
  PressButton(dialog, kIdOk);
  ASSERT_EQ(dialog.GetResult(), 1);
  EXPECT_NEAR(values_.frame[1], 10.0, 1e-9);
  EXPECT_EQ(values_.frame[2], 2.0) << "a text that is no number leaves the corner as it was";
  // A field nobody typed into is compared exactly, since showing 1 inch as millimetres and reading
  // it back must not make it drift.
  EXPECT_EQ(values_.frame[0], 1.0);
  EXPECT_NEAR(values_.lineWidth, 0.5, 1e-9);
}

// A name of 300 characters is cut to 254 by SetName itself, with no window opened and no OK
// pressed.
TEST_F(AuxPropsDlgTest, SetNameKeepsWhatTheViewCanHold) {
  zolAuxPropsDlgC dialog(nullptr, 0, 1);
  dialog.SetName(std::string(300, 'n'));
  EXPECT_EQ(dialog.values.name.size(), 254u);
}

}  // namespace
