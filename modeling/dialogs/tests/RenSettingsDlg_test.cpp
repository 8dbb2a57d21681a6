// The render settings dialog: which values OK accepts, the preset row
// (list order, buttons by the selection, the working preset taking every
// change, save, rename and delete), the preset-name rules, and the command
// copying the render world's settings in and out.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/AsciiCase.h"
#include "base/CLocaleNumbers.h"
#include "base/FoundationPrefs.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/IniFileCache.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "dialogs/RenderDlgRun.h"
#include "dialogs/renderdlg/zolSavePresetDlgC.h"
#include "dialogs/tests/model_dialog_fixture.h"
#include "dialogs/zolRenSettingsDlgC.h"
#include "display/view/ColorPalette.h"
#include "plat/test.h"
#include "rurarivadev/RenderFixFile.h"
#include "rurarivadev/RenderSettingsPresets.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/SunLightSettings.h"
#include "rurarivadev/zolRenderWorld.h"
#include "testing/test_env.h"
#include "ui/zolDropDownControl.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"

namespace {

using R = zolRenSettingsDlgC;
using uitest::ControlEnabled;
using uitest::OpenShown;
using uitest::PressButton;
using uitest::TypeText;

class RenSettingsDlgTest : public ModelDialogTest {
 protected:
  void SetUp() override {
    ModelDialogTest::SetUp();
    Forget();
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes_.emplace_back(text ? text : "");
      return answer_;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    PublishFoundationPrefs({});
    Forget();
    ModelDialogTest::TearDown();
  }
  static void Forget() {
    IniFileCache::Forget(RenderSettingsPresetsPath());
    IniFileCache::Forget(RenderFixFilePath());
  }
  static void WritePresets(const std::string& text) {
    Forget();
    ASSERT_TRUE(zoltest::WriteFile(RenderSettingsPresetsPath(), text));
  }
  using ModelDialogTest::Choose;
  static void Choose(zolDialog& d, std::int32_t id, const std::string& text) {
    auto* list = dynamic_cast<zolBaseListControl*>(d.FindControlById(id));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->SelectText(text.c_str())) << text;
    zolEventBaseList change(LIST_SELCHANGE, list);
    d.DispatchEvent(id, &change);
  }
  static std::string Selected(zolDialog& d, std::int32_t id) {
    auto* list = dynamic_cast<zolBaseListControl*>(d.FindControlById(id));
    char text[256] = {};
    std::int32_t at = -1;
    if (!list || !list->GetSelection(&at, nullptr, 0) || at < 0) return "";
    list->GetSelectedText(text, sizeof text);
    return text;
  }
  static std::vector<std::string> Items(zolDialog& d, std::int32_t id) {
    auto* list = dynamic_cast<zolDropDownControl*>(d.FindControlById(id));
    std::vector<std::string> items;
    std::int32_t count = 0;
    if (!list || !list->GetCount(&count)) return items;
    for (int i = 0; i < count; ++i) {
      char text[256] = {};
      list->GetItemText(i, text, sizeof text);
      items.emplace_back(text);
    }
    return items;
  }
  static double Shown(zolDialog& d, std::int32_t id) {
    char text[64] = {};
    d.GetControlText(id, text, sizeof text);
    return CStrToD(text, nullptr);
  }
  static std::vector<std::string> Sections() {
    const IniFile ini(RenderSettingsPresetsPath(), false);
    std::vector<std::string> names;
    ini.GetSectionNames(names);
    return names;
  }
  // The next preset-name dialog gets this name typed, then OK (or Cancel).
  void AnswerName(const std::string& typed, std::int16_t answer) {
    SetRenderDlgAnswerer([typed, answer](zolDialog& d) -> std::int16_t {
      if (!dynamic_cast<zolSaveRenderPresetDlgC*>(&d)) return 0;
      TypeText(d, zolSavePresetDlgC::kNameField, typed.c_str());
      return answer;
    });
  }
  const std::string working_ = R::WorkingPresetName();
  std::vector<std::string> boxes_;
  int answer_ = 1;
};

TEST_F(RenSettingsDlgTest, OkFollowsTheValidityRules) {
  struct Case {
    std::int16_t perspective;
    bool useClip;
    std::int32_t field;
    const char* typed;
    bool ok;
  };
  const Case cases[] = {
      {0, false, R::kCutoff, "0.5", true},          {0, false, R::kCutoff, "cut", false},
      {0, false, R::kCutoff, "1.5", false},         {0, false, R::kOversampling, "16", true},
      {0, false, R::kOversampling, "17", false},    {0, false, R::kRayBounces, "-5", false},
      {0, false, R::kRayBounces, "4294967295", true}, {0, false, R::kRayContribution, "100.5", false},
      {0, false, R::kMaxRefractions, "0", false},   {1, true, R::kClipNear, "0.5", false},
      {0, true, R::kClipNear, "0.5", true},         {1, false, R::kClipNear, "0.5", true},
      {0, true, R::kClipNear, "near", false},       {0, true, R::kClipNear, "-2", false},
      {0, true, R::kClipNear, "0", false},          {0, true, R::kClipFar, "0.5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " '" << c.typed << "' perspective " << c.perspective);
    R dialog(kDlgNoOwner, c.perspective);
    OpenShown(dialog);
    ASSERT_TRUE(ControlEnabled(dialog, kIdOk)) << "the defaults pass";
    if (c.useClip) Click(dialog, R::kUseClip, true);
    TypeText(dialog, c.field, c.typed);
    EXPECT_EQ(ControlEnabled(dialog, kIdOk), c.ok);
  }
  // Moving the slider after an unreadable cut-off makes it readable again.
  R dialog(kDlgNoOwner, 0);
  OpenShown(dialog);
  TypeText(dialog, R::kCutoff, "cut");
  ASSERT_FALSE(ControlEnabled(dialog, kIdOk));
  auto* slider = dynamic_cast<zolSliderControl*>(dialog.FindControlById(R::kCutoffSlider));
  ASSERT_NE(slider, nullptr);
  slider->SetValue(0.25, nullptr);
  zolEventSlider moved(SLIDER_VALCHANGE);
  dialog.DispatchEvent(R::kCutoffSlider, &moved);
  uitest::Drain();
  EXPECT_TRUE(ControlEnabled(dialog, kIdOk));
  EXPECT_DOUBLE_EQ(Shown(dialog, R::kCutoff), 0.25);
  EXPECT_DOUBLE_EQ(dialog.Values().sampleCutoff, 0.25) << "the text shown is not read back as a change";
  TypeText(dialog, R::kRayBounces, "4294967295");
  EXPECT_EQ(dialog.Values().maxRayBounces, 64u) << "taken as the render style's limit";
}

TEST_F(RenSettingsDlgTest, ThePresetRowFollowsTheSelectionAndTheWorkingPresetTakesEveryChange) {
  WritePresets("[beta]\r\nmax_ray_bounces=8\r\n[Default]\r\nmax_ray_bounces=6\r\n[alpha]\r\nmax_ray_bounces=7\r\n");
  R dialog(kDlgNoOwner, 0);
  dialog.SetPresetName("alpha");
  OpenShown(dialog);
  EXPECT_EQ(Items(dialog, R::kPresets), (std::vector<std::string>{"alpha", "beta", "Default"}));
  EXPECT_EQ(Sections(), (std::vector<std::string>{"alpha", "beta", "Default"})) << "the file is sorted with it";
  EXPECT_EQ(Selected(dialog, R::kPresets), "alpha");
  EXPECT_DOUBLE_EQ(Shown(dialog, R::kRayBounces), 7) << "the preset's stored values are shown";

  // A change leaves the named preset for the working one.
  TypeText(dialog, R::kRayBounces, "9");
  EXPECT_EQ(dialog.GetPresetName(), working_);
  EXPECT_EQ(Selected(dialog, R::kPresets), working_);
  struct Buttons {
    const char* preset;
    bool save, rename, remove;
  };
  const Buttons rows[] = {{"Default", false, false, false}, {"beta", true, true, true}};
  for (const Buttons& b : rows) {
    SCOPED_TRACE(b.preset);
    Choose(dialog, R::kPresets, b.preset);
    EXPECT_EQ(ControlEnabled(dialog, R::kSavePreset), b.save);
    EXPECT_EQ(ControlEnabled(dialog, R::kRenamePreset), b.rename);
    EXPECT_EQ(ControlEnabled(dialog, R::kDeletePreset), b.remove);
  }
  {
    const IniFile ini(RenderSettingsPresetsPath(), false);
    EXPECT_EQ(ini.GetUINT32(working_.c_str(), "max_ray_bounces", 0u), 9u) << "kept when another preset was chosen";
    EXPECT_EQ(ini.GetUINT32("alpha", "max_ray_bounces", 0u), 7u) << "the named preset is untouched";
  }
  Choose(dialog, R::kPresets, working_);
  EXPECT_TRUE(ControlEnabled(dialog, R::kSavePreset));
  EXPECT_FALSE(ControlEnabled(dialog, R::kRenamePreset));
  EXPECT_FALSE(ControlEnabled(dialog, R::kDeletePreset));
  EXPECT_DOUBLE_EQ(Shown(dialog, R::kRayBounces), 9);

  // Saved as "mine": the list and the file in case-blind order.
  AnswerName("mine", 1);
  PressButton(dialog, R::kSavePreset);
  std::vector<std::string> sorted{"alpha", "beta", "Default", "mine", working_};
  std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
    return AsciiLessNoCase{}(a, b);
  });
  EXPECT_EQ(Items(dialog, R::kPresets), sorted);
  EXPECT_EQ(Sections(), Items(dialog, R::kPresets));
  EXPECT_EQ(Selected(dialog, R::kPresets), "mine");
  EXPECT_EQ(dialog.GetPresetName(), "mine");
}

TEST_F(RenSettingsDlgTest, RenameCopiesTheWholeSectionOnOkOnlyAndDeleteResetsOnlyTheValues) {
  WritePresets("[Default]\r\nmax_ray_bounces=6\r\n[old]\r\nmax_ray_bounces=7\r\nuse_sunlight=TRUE\r\n");
  RENU_GetModelSunLight(1)->is_on = 1;
  R dialog(kDlgNoOwner, 0);
  dialog.Values().useSunLight = 1;
  dialog.SetPresetName("old");
  OpenShown(dialog);
  AnswerName("new", 0);
  PressButton(dialog, R::kRenamePreset);
  EXPECT_EQ(Sections(), (std::vector<std::string>{"Default", "old"})) << "Cancel changes nothing";
  {
    const IniFile ini(RenderSettingsPresetsPath(), false);
    std::vector<std::string> keys;
    ini.GetSectionEntries("old", keys);
    EXPECT_EQ(keys.size(), 2u) << "not even the keys of the section";
  }
  AnswerName("new", 1);
  PressButton(dialog, R::kRenamePreset);
  EXPECT_EQ(Sections(), (std::vector<std::string>{"Default", "new"}));
  {
    const IniFile ini(RenderSettingsPresetsPath(), false);
    EXPECT_TRUE(ini.GetBool("new", "use_sunlight", false)) << "the renderer's own key goes with it";
    EXPECT_EQ(ini.GetUINT32("new", "max_ray_bounces", 0u), 7u);
  }
  EXPECT_EQ(Selected(dialog, R::kPresets), "new");

  ASSERT_TRUE(zoltest::WriteFile(RenderFixFilePath(), "[RENDER_DEFAULTS]\r\nmax_ray_bounces=5\r\n"));
  IniFileCache::Forget(RenderFixFilePath());
  PressButton(dialog, R::kDeletePreset);
  EXPECT_EQ(Sections(), (std::vector<std::string>{"Default"}));
  EXPECT_EQ(dialog.GetPresetName(), working_);
  EXPECT_EQ(Selected(dialog, R::kPresets), working_);
  EXPECT_EQ(dialog.Values().useSunLight, 1);
  EXPECT_EQ(RENU_GetModelSunLight(0)->is_on, 1) << "the model's switch is not the preset's";
}

TEST_F(RenSettingsDlgTest, PresetNamesThatTheFileCannotHoldOrThatAreReservedAreRefused) {
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"", false},           {" lead", false},         {"trail ", false},        {"Default", false},
      {working_, false},     {"default", true},        {"in [brackets", false},  {"closing]", false},
      {"a=b", false},        {"tab\there", false},     {std::string(63, 'x'), true},
      {std::string(64, 'x'), false}, {"Schön", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsRenderPresetName(c.name), c.valid) << "'" << c.name << "'";

  WritePresets("[Taken]\r\na=1\r\n");
  zolSaveRenderPresetDlgC ask("", RenderSettingsPresetsPath());
  OpenShown(ask);
  EXPECT_FALSE(ControlEnabled(ask, kIdOk)) << "off while the field is empty";
  TypeText(ask, zolSavePresetDlgC::kNameField, "taken");
  EXPECT_TRUE(ControlEnabled(ask, kIdOk));
  EXPECT_TRUE(ask.ConfirmName()) << "another case is another section: nothing asked";
  TypeText(ask, zolSavePresetDlgC::kNameField, "Taken");
  plat::test::PressMessageBoxButtonLater(plat::IDNO, 50);
  EXPECT_FALSE(ask.ConfirmName()) << "the exact name is asked about, and No keeps the dialog";
  plat::test::PressMessageBoxButtonLater(plat::IDYES, 50);
  EXPECT_TRUE(ask.ConfirmName());
}

TEST_F(RenSettingsDlgTest, TheAmbientColourListShowsEachColourOnceBeforeTheOtherItem) {
  const bool hadPalette = ColorPalette::Exists();
  if (!hadPalette) ColorPalette::Create();
  bool ok = false;
  const RGBColor first = ColorPalette::GetColor(0, &ok), third = ColorPalette::GetColor(2, &ok);
  ASSERT_TRUE(ok);
  for (const RGBColor colour : {third, RGBColor{1, 2, 3}}) {
    SCOPED_TRACE(testing::Message() << int(colour.r) << "," << int(colour.g) << "," << int(colour.b));
    WritePresets("[Odd]\r\nuse_ambient_light=TRUE\r\nambient_light_color=" + std::to_string(colour.r) + "," +
                 std::to_string(colour.g) + "," + std::to_string(colour.b) + "\r\n");
    R dialog(kDlgNoOwner, 0);
    dialog.SetPresetName("Odd");
    OpenShown(dialog);
    const std::vector<std::string> items = Items(dialog, R::kAmbientColour);
    const bool listed = colour == third;
    ASSERT_EQ(items.size(), listed ? 10u : 11u) << "nine palette colours, the preset's unless among them, Other";
    EXPECT_EQ(items.back(), LanguageText(kOtherColourText));
    EXPECT_EQ(Selected(dialog, R::kAmbientColour), items[listed ? 2 : 9]);
    Choose(dialog, R::kAmbientColour, 0);
    EXPECT_EQ(dialog.GetAmbientColor(), first);
    EXPECT_EQ(dialog.GetPresetName(), working_) << "a change leaves the named preset";
  }
  if (!hadPalette) ColorPalette::Destroy();
}

class RenSettingsRunTest : public RenSettingsDlgTest {
 protected:
  void SetUp() override {
    RenSettingsDlgTest::SetUp();
    world_ = std::make_unique<zolRenderWorld>();
    saved_ = REN2_pRenderWorld;
    REN2_pRenderWorld = world_.get();
  }
  void TearDown() override {
    REN2_pRenderWorld = saved_;
    world_.reset();
    RenSettingsDlgTest::TearDown();
  }
  std::unique_ptr<zolRenderWorld> world_;
  zolRenderWorld* saved_ = nullptr;
};

TEST_F(RenSettingsRunTest, OkHandsThePresetToTheWorldAndModelSwitchesOutliveCancel) {
  WritePresets("[Default]\r\nuse_clip=TRUE\r\nclip_near=2\r\nclip_far=20\r\nclip_unit=in\r\nmax_ray_bounces=11\r\n");
  zolUnitPrefsGroup units;
  units.UnitType = kUnitMillimetre;
  FoundationPrefs prefs;
  prefs.unit = &units;
  PublishFoundationPrefs(prefs);
  world_->SetPhotorealisticPreset("Default");

  // Cancel after switching the sun light: the model keeps the switch.
  RENU_GetModelSunLight(1)->is_on = 0;
  SetRenderDlgAnswerer([](zolDialog& d) -> std::int16_t {
    if (auto* dialog = dynamic_cast<R*>(&d)) {
      EXPECT_NEAR(Shown(*dialog, R::kClipNear), 50.8, 1e-9) << "shown in millimetres";
      Click(*dialog, R::kUseSunLight, true);
    }
    return 0;
  });
  EXPECT_EQ(RunRenSettingsDlg(), 1);
  EXPECT_EQ(RENU_GetModelSunLight(0)->is_on, 1);
  EXPECT_EQ(world_->Settings.maxRayBounces, 6) << "Cancel leaves the world";
  EXPECT_EQ(context_.Modified, 1) << "the switch marked the drawing";

  const std::string before = zoltest::ReadFile(RenderSettingsPresetsPath());
  SetRenderDlgAnswerer([](zolDialog& d) -> std::int16_t { return dynamic_cast<R*>(&d) ? 1 : 0; });
  EXPECT_EQ(RunRenSettingsDlg(), 1);
  EXPECT_EQ(world_->PhotorealisticPreset(), "Default");
  EXPECT_EQ(world_->Settings.maxRayBounces, 11);
  EXPECT_EQ(world_->Settings.autoClip, 0);
  EXPECT_NEAR(world_->Settings.clipNear, 2.0, 1e-9) << "back in inches";
  EXPECT_NEAR(world_->Settings.clipFar, 20.0, 1e-9);
  Forget();
  EXPECT_EQ(zoltest::ReadFile(RenderSettingsPresetsPath()), before) << "an unchanged named preset is not rewritten";
}

}  // namespace
