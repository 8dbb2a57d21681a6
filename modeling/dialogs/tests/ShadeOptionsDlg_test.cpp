// The Shade Options dialog through its runner: the now mode's render modes
// and user presets of RenderPresets.ini (one that is gone shows "Default"),
// the transparency slider read at OK while disabled, and the clip-plane
// slider shown in the drawing at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/CLocaleNumbers.h"
#include "base/FileTables.h"
#include "base/LanguageText.h"
#include "base/tests/staged_strings.h"
#include "dialogs/tests/toolkit_folder_fixture.h"
#include "dialogs/zolRenderOptionsDlg.h"
#include "drafting/EnvMapSettings.h"
#include "math/gl/GLState.h"
#include "plat/window.h"
#include "testing/test_env.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"

namespace {

// One scripted answer: what is chosen in the now list (by text), whether
// the transparency switch is clicked, where a slider is moved, the result.
struct ShadeScript {
  // Null leaves the now list as it opened. A text that is not in the list fails the test inside
  // the answerer.
  const char* choose = nullptr;
  bool toggleTransparency = false;
  // The id of the slider to move; 0 moves none, and sliderValue is then ignored.
  std::int32_t slider = 0;
  double sliderValue = 0;
  // What the answerer hands back as the dialog's result: 1 acts as OK, 0 as Cancel.
  std::int16_t result = 1;
  // What the dialog showed when it opened.
  std::string shownNow;
  // The clip field's text as it opened, taken before any slider moves.
  std::string shownClip;
  bool transparencyEnabled = true;
  int redraws = 0;
  std::string title;
};
// Both lambdas set in SetUp capture nothing, so script and findings pass through this one object.
// A test fills it before Run and reads it afterwards.
ShadeScript gScript;

class ShadeOptionsDlgTest : public ToolkitFolderTest {
 protected:
  void SetUp() override {
    ToolkitFolderTest::SetUp();
    const std::string presets = FILE_GetFilePath(2, 32);
    ASSERT_FALSE(presets.empty());
    // The sections are written out of order and with mixed case, so a sorted list cannot simply be
    // the order of the file.
    ASSERT_TRUE(zoltest::WriteFile(presets, "[studio]\r\nMode=3\r\n[Default]\r\nMode=1\r\n[Clay]\r\nMode=2\r\n"));
    gScript = {};
    SetShadeOptionsRedraw([](short) { ++gScript.redraws; });
    // Runs in place of the user. It first notes the title, the now list and the clip text, and
    // only then carries out the script; the other way round the notes would show the script's own
    // changes.
    SetShadeOptionsAnswerer([](zolRenderOptionsDlgC& d) {
      char text[256] = {};
      plat::GetWindowText(d.GetSysObj(), text, sizeof text);
      gScript.title = text;
      dynamic_cast<zolDropDownControl*>(d.FindControlById(zolRenderOptionsDlgC::kNowList))
          ->GetSelectedText(text, sizeof text);
      gScript.shownNow = text;
      d.GetControlText(zolRenderOptionsDlgC::kClipText, text, sizeof text);
      gScript.shownClip = text;
      if (gScript.choose) {
        auto* list = dynamic_cast<zolDropDownControl*>(d.FindControlById(zolRenderOptionsDlgC::kNowList));
        EXPECT_TRUE(list->SelectText(gScript.choose)) << gScript.choose;
      }
      if (gScript.toggleTransparency) {
        auto* box = dynamic_cast<zolCheckBtnControl*>(d.FindControlById(zolRenderOptionsDlgC::kUseTransparency));
        // The box is flipped before the event goes out, so the dialog's handler finds the new
        // state.
        box->SetChecked(box->IsChecked() ? 0 : 1);
        zolEventCheckBtn click(CHK_CLICKED);
        d.DispatchEvent(zolRenderOptionsDlgC::kUseTransparency, &click);
      }
      // Read after the switch was clicked, so it tells what the click did to the slider; without a
      // click it is the opening state.
      gScript.transparencyEnabled =
          plat::IsWindowEnabled(d.FindControlById(zolRenderOptionsDlgC::kTransparencySlider)->GetSysObj());
      if (gScript.slider) {
        // The test calls SliderMoved itself after setting the value, as the dialog would otherwise
        // not be told of the move.
        dynamic_cast<zolSliderControl*>(d.FindControlById(gScript.slider))->SetValue(gScript.sliderValue, nullptr);
        d.SliderMoved(gScript.slider);
      }
      return gScript.result;
    });
  }
  void TearDown() override {
    // Both hooks outlast the fixture, so they are taken out before the base class goes down.
    SetShadeOptionsAnswerer(nullptr);
    SetShadeOptionsRedraw(nullptr);
    ToolkitFolderTest::TearDown();
  }
  // The arguments of one run with their starting values. A test changes just the fields it is
  // about and reads the results from the same object.
  struct Options {
    std::uint8_t staticMode = 3, dynamicMode = 1, nowMode = 3, flip = 0, antiAlias = 0, zBuf = 1, eyeClip = 1,
                 facets = 0, useTransparency = 1, useClip = 1, useEnvMap = 0;
    float transparency = 20, clip = 75;
    std::int16_t faces = 1;
    std::string preset;
  };
  // Every option goes in by address, so accepted values land in o. The result is 1 for OK and 0
  // for Cancel.
  static short Run(Options& o) {
    EnvMapSettings envMap(EnvMapSettings::kNoPicture);
    return RunRenderOptionsDialog(&o.staticMode, &o.dynamicMode, &o.nowMode, &o.flip, &o.antiAlias, &o.zBuf,
                                  &o.eyeClip, &o.facets, &o.useTransparency, &o.useClip, &o.transparency, &o.faces,
                                  &o.useEnvMap, &envMap, &o.clip, &o.preset);
  }
};

TEST_F(ShadeOptionsDlgTest, TheNowModeListsRenderModesAndThePresetsSortedWithoutCase) {
  EXPECT_EQ(ShadeOptionsPresetNames(), (std::vector<std::string>{"Clay", "Default", "studio"}));
  struct Case {
    std::uint8_t nowMode;
    const char* preset;
    const char* choose;
    const char* shown;
    std::uint8_t returned;
    const char* returnedPreset;
  };
  // Mode 27 goes with a named preset; the other numbers are built-in modes. Choosing Gouraud from
  // "studio" turns 27 into 3 but leaves the name, while choosing Clay keeps 27 and changes the
  // name. "Gone" has no section in the file, so "Default" is both shown and returned.
  const Case cases[] = {
      {27, "studio", nullptr, "studio", 27, "studio"},
      {27, "studio", "Gouraud", "studio", 3, "studio"},  // the name stays as it was
      {27, "studio", "Clay", "studio", 27, "Clay"},
      {24, "", nullptr, "Auto Full, Sh On", 24, ""},
      {21, "", "Hidden w/Dimmed", "Preview Raytrace, Sh Off", 8, ""},
      {27, "Gone", nullptr, "Default", 27, "Default"},
  };
  for (const Case& c : cases) {
    Options o;
    o.nowMode = c.nowMode, o.preset = c.preset;
    // Only the choice changes from row to row; the rest of the script keeps its defaults, so each
    // run ends with OK.
    gScript.choose = c.choose;
    EXPECT_EQ(Run(o), 1);
    EXPECT_EQ(gScript.shownNow, c.shown) << int(c.nowMode) << " " << c.preset;
    EXPECT_EQ(int(o.nowMode), int(c.returned)) << c.shown;
    EXPECT_EQ(o.preset, c.returnedPreset) << c.shown;
    // The now list must not spill over into the static mode, which keeps its starting 3.
    EXPECT_EQ(int(o.staticMode), 3);
  }
}

// View > Render Options opens a window of that name.
TEST_F(ShadeOptionsDlgTest, TheDialogIsTitledAsItsMenuItem) {
  // Set up before Run, so that the texts are in place when the dialog takes its title.
  const StagedStrings texts;
  ASSERT_TRUE(texts.Loaded());
  Options o;
  Run(o);
  std::string item;
  // A menu text carries an ampersand for its access key and may end in dots, so "&Name..." is
  // compared as "Name".
  for (char c : LanguageText(4405))
    if (c != '&') item += c;
  while (!item.empty() && item.back() == '.') item.pop_back();
  // Guards the comparison: an empty item would match a dialog without a title.
  ASSERT_FALSE(item.empty());
  EXPECT_EQ(gScript.title, item);
}

TEST_F(ShadeOptionsDlgTest, TheSlidersShowAtOnceAndOnlyOkKeepsTheirValues) {
  Options o;
  // The script moves the clip slider from 75 to 40 and then cancels.
  gScript.slider = zolRenderOptionsDlgC::kClipSlider, gScript.sliderValue = 40, gScript.result = 0;
  EXPECT_EQ(Run(o), 0);
  // The field is compared as a number, so the way its decimals are written does not matter.
  EXPECT_DOUBLE_EQ(CStrToD(gScript.shownClip.c_str(), nullptr), 75.0);
  // Makes the clip-plane transparency the current alpha, so that the next line can read what the
  // slider left there.
  GL_UseClipPlaneTransparency();
  EXPECT_EQ(GL_GetCurrentAlpha(), GL_AlphaOfPercent(40)) << "shown in the drawing while open";
  // One move of the slider asks for exactly one redraw.
  EXPECT_EQ(gScript.redraws, 1);
  EXPECT_FLOAT_EQ(o.clip, 75.0F) << "Cancel keeps the stored value";

  // Switched off, the transparency slider is disabled but still read.
  gScript = {};
  gScript.toggleTransparency = true;
  gScript.slider = zolRenderOptionsDlgC::kTransparencySlider, gScript.sliderValue = 55;
  EXPECT_EQ(Run(o), 1);
  EXPECT_FALSE(gScript.transparencyEnabled);
  EXPECT_EQ(o.useTransparency, 0);
  // The switch is stored as 0, yet the 55 replaces the old 20, so a disabled slider does not lose
  // its value.
  EXPECT_FLOAT_EQ(o.transparency, 55.0F);
  EXPECT_EQ(o.faces, 1);
  EXPECT_EQ(o.zBuf, 1);
}

}  // namespace
