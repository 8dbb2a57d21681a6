// The ambient light dialog: components typed past either end kept within a
// byte, sliders and fields following each other without feeding back, a
// palette name moving all three, intensities above 1 kept and negative
// ones refused, and the runner writing the caller's values on OK only.
#include <gtest/gtest.h>

#include <string>

#include "base/CLocaleNumbers.h"
#include "dialogs/RenderDlgRun.h"
#include "dialogs/tests/document_dialog_fixture.h"
#include "dialogs/zolLightSourcePropsDlgC.h"
#include "display/view/ColorPalette.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"

namespace {

using L = zolLightSourcePropsDlgC;
using uitest::ControlEnabled;
using uitest::OpenShown;
using uitest::PressButton;
using uitest::TypeText;

// The tests send the dialog simulated input and look at the result in three places: its working
// colour, its controls and the variables the caller passed in. Input runs from a typed field, a
// slider or a palette name into the working colour and from there to the other controls, while the
// caller's variables wait for OK. A component's slider has the id of its field plus one. The names
// in the list refer to palette entries, so the fixture creates the palette before a dialog is
// built and destroys it before the base fixture is torn down.
class LightSourceDlgTest : public dialogtest::DocumentDialogTest {
 protected:
  void SetUp() override {
    DocumentDialogTest::SetUp();
    ColorPalette::Create();
  }
  void TearDown() override {
    // The answerer is set outside the fixture object, so it is cleared here even when a test stops
    // early; otherwise it would go on answering in later tests.
    SetRenderDlgAnswerer({});
    ColorPalette::Destroy();
    DocumentDialogTest::TearDown();
  }
  // Reading the field back as a number keeps the checks independent of how the dialog formats 20
  // or 0.4.
  static double Shown(zolDialog& d, std::int32_t id) {
    char text[64] = {};
    d.GetControlText(id, text, sizeof text);
    return CStrToD(text, nullptr);
  }
  static std::int32_t SliderAt(zolDialog& d, std::int32_t id) {
    // No component can be -1, so a position that was never filled in fails the comparison.
    std::int32_t step = -1;
    static_cast<zolSliderControl*>(d.FindControlById(id))->GetPosition(&step);
    return step;
  }
  // Sends the event a slider would send, but does not move the control. The dialog therefore has
  // to take the new amount from the event, as a position for the colours or as a value for the
  // intensity.
  static void Slide(zolDialog& d, std::int32_t id, std::int16_t reason, std::int16_t position, double value = 0) {
    zolEventSlider move(reason);
    move.position = position;
    move.value = value;
    d.DispatchEvent(id, &move);
  }
  // Gives -1 both when the list reports no selection and when the call itself fails.
  static std::int32_t NameSelection(zolDialog& d) {
    std::int32_t at = -1;
    if (!static_cast<zolDropDownControl*>(d.FindControlById(L::kNames))->GetSelection(&at, nullptr, 0)) return -1;
    return at;
  }

  // Three different components, so that a mix-up of red, green and blue shows.
  RGBColor colour_{10, 20, 30};
  double intensity_ = 0.4;
};

TEST_F(LightSourceDlgTest, TypedComponentsStayWithinAByteAndMoveTheirSlider) {
  // The sign is dropped before the cap: -20 becomes 20, while -300 becomes 300 and then 255.
  // Arithmetic is worked out, so 2*50 gives 100, and text without a number gives 0.
  const struct Case {
    const char* text;
    std::uint8_t value;
  } cases[] = {{"128", 128}, {"-20", 20},   {"-300", 255}, {"256", 255},
               {"1000", 255}, {"2*50", 100}, {"junk", 0},    {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // OK writes through these pointers, so each case works on fresh copies and starts from 10, 20,
    // 30.
    RGBColor colour = colour_;
    double intensity = intensity_;
    L dialog(&colour, &intensity, kDlgNoOwner);
    OpenShown(dialog);
    EXPECT_EQ(Shown(dialog, L::kGreen), 20);
    EXPECT_EQ(SliderAt(dialog, L::kBlue + 1), 30);
    TypeText(dialog, L::kRed, c.text);
    EXPECT_EQ(dialog.WorkingColour().r, c.value);
    EXPECT_EQ(SliderAt(dialog, L::kRed + 1), c.value);
    EXPECT_EQ(colour.r, 10) << "only OK writes";
    PressButton(dialog, kIdOk);
    EXPECT_EQ(dialog.GetResult(), 1);
    EXPECT_EQ(colour.r, c.value);
    EXPECT_EQ(colour.g, 20);
  }
}

TEST_F(LightSourceDlgTest, SlidersAndNamesMoveTheFieldsWithoutFeedingBack) {
  L dialog(&colour_, &intensity_, kDlgNoOwner);
  OpenShown(dialog);
  EXPECT_EQ(NameSelection(dialog), -1) << "10, 20, 30 has no name";
  for (std::int16_t step : {40, 44, 48}) {
    Slide(dialog, L::kRed + 1, SLIDER_VALDRAG, step);
    // Lets queued notifications arrive before the checks, so that a field change echoing back into
    // the colour would be seen at this step.
    uitest::Drain();
    EXPECT_EQ(Shown(dialog, L::kRed), step);
    EXPECT_EQ(dialog.WorkingColour().r, step);
  }
  TypeText(dialog, L::kRed, "7");
  EXPECT_EQ(dialog.WorkingColour().r, 7) << "a typed value after a drag is read";

  // The palette's red by name: all three follow.
  int red = -1;
  // NameOrder maps a list row to a palette entry. The rows are sorted by name, so the row showing
  // entry 2 has to be searched for.
  for (int i = 0; i < L::kPaletteNames; ++i)
    if (dialog.NameOrder()[static_cast<std::size_t>(i)] == 2) red = i;
  ASSERT_GE(red, 0);
  auto* names = static_cast<zolDropDownControl*>(dialog.FindControlById(L::kNames));
  names->SetSelection(red);
  // The selection is set from code and the change event is then sent by hand, as if the user had
  // chosen the row.
  zolEventBaseList chosen(LIST_SELCHANGE, names);
  dialog.DispatchEvent(L::kNames, &chosen);
  uitest::Drain();
  EXPECT_EQ(dialog.WorkingColour(), (RGBColor{255, 0, 0}));
  EXPECT_EQ(Shown(dialog, L::kRed), 255);
  EXPECT_EQ(Shown(dialog, L::kGreen), 0);
  EXPECT_EQ(SliderAt(dialog, L::kBlue + 1), 0);
  EXPECT_EQ(NameSelection(dialog), red);
  // Moved off the named colour, the name goes when the move ends.
  Slide(dialog, L::kGreen + 1, SLIDER_VALCHANGE, 3);
  // The colour is now 255, 3, 0. This event reports a finished change and not a drag step, and the
  // name is looked up again on it.
  EXPECT_EQ(NameSelection(dialog), -1);
  // The names run in byte order of the palette's entries 0 to 255.
  std::string previous;
  // The empty starting string sorts before every name, so the first comparison holds. Equal
  // neighbours are allowed.
  for (int i = 0; i < L::kPaletteNames; ++i) {
    const ColorPalette::Entry* entry = ColorPalette::Get(dialog.NameOrder()[static_cast<std::size_t>(i)]);
    ASSERT_NE(entry, nullptr);
    EXPECT_LE(previous, entry->name);
    previous = entry->name;
  }
}

TEST_F(LightSourceDlgTest, IntensitiesAboveOneAreKeptAndNegativeOnesRefused) {
  // Text that is no number leaves the earlier 0.4 in place and OK enabled, whereas -1 disables OK
  // until it is corrected.
  const struct Case {
    const char* text;
    bool accepted;
    double stored;
  } cases[] = {{"2.5", true, 2.5}, {"0.75", true, 0.75}, {"-1", false, 0.4}, {"not a number", true, 0.4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double intensity = intensity_;
    RGBColor colour = colour_;
    L dialog(&colour, &intensity, kDlgNoOwner);
    OpenShown(dialog);
    EXPECT_NEAR(Shown(dialog, L::kIntensity), 0.4, 1e-9);
    TypeText(dialog, L::kIntensity, c.text);
    EXPECT_EQ(ControlEnabled(dialog, kIdOk), c.accepted);
    PressButton(dialog, kIdOk);
    // For -1 the press on the disabled button must do nothing: the dialog stays open and the
    // caller keeps 0.4.
    EXPECT_EQ(dialog.IsDone() != 0, c.accepted);
    EXPECT_EQ(intensity, c.stored);
  }
  L dialog(&colour_, &intensity_, kDlgNoOwner);
  OpenShown(dialog);
  // The intensity comes from the event's value, 0.3, and not from its position, 30.
  Slide(dialog, L::kIntensitySlider, SLIDER_VALDRAG, 30, 0.3);
  uitest::Drain();
  EXPECT_NEAR(Shown(dialog, L::kIntensity), 0.3, 1e-9);
  PressButton(dialog, kIdCancel);
  EXPECT_EQ(intensity_, 0.4) << "Cancel writes nothing";
}

TEST_F(LightSourceDlgTest, TheRunnerWritesOnlyOnOkAndClosesWithoutValues) {
  for (const std::int16_t answer : {0, 1}) {
    SCOPED_TRACE(answer);
    RGBColor colour = colour_;
    double intensity = intensity_;
    SetRenderDlgAnswerer([answer](zolDialog& d) -> std::int16_t {
      TypeText(d, L::kBlue, "99");
      TypeText(d, L::kIntensity, "0.6");
      // With answer 0 both fields have been edited but no button pressed, so the edits must be
      // lost when the runner returns.
      if (!answer) return 0;
      PressButton(d, kIdOk);
      return d.GetResult();
    });
    EXPECT_EQ(RunLightSourcePropsDlg(&colour, &intensity), answer);
    EXPECT_EQ(colour, answer ? (RGBColor{10, 20, 99}) : colour_);
    EXPECT_EQ(intensity, answer ? 0.6 : intensity_);
  }
  // Returns 1 for a dialog that is still open, so the expected 0 can only come from one that
  // closed itself or was never run.
  SetRenderDlgAnswerer([](zolDialog& d) -> std::int16_t { return d.IsDone() ? d.GetResult() : 1; });
  EXPECT_EQ(RunLightSourcePropsDlg(nullptr, &intensity_), 0) << "no colour to edit";
}

}  // namespace
