// The photorealistic settings dialog over a preset folder, with the pages
// of a ray-traced preset: their control ids, the tab remembered across
// runs, fields and sliders writing the style (expressions, whole numbers,
// the argument's range), lists whose items keep their values, presets of
// one style sharing their pages, and a change of an installed preset that
// goes into the user's copy and stays after Cancel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "base/IniFile.h"
#include "base/IniFileCache.h"
#include "base/IString.h"
#include "dialogs/photorealisticsettingsdlg/RaytracedMultiCtlPage.h"
#include "dialogs/photorealisticsettingsdlg/zolPhotorealisticSettingsDlgC.h"
#include "plat/test.h"
#include "plat/window.h"
#include "rurarivadev/RenderFixFile.h"
#include "rurarivadev/RenderStyleShaderInfo.h"
#include "rurarivadev/tests/render_library_fixture.h"
#include "rurarivadev/zolRenderWorld.h"
#include "test_paths.h"
#include "testing/log_capture.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"
#include "ui/zolTabPgMgrControl.h"
#include "windows/EventPump.h"

namespace {

// SysDefined=TRUE marks the preset as an installed one. The 1919 is the page's kHigh, so the
// features list shows High.
constexpr const char* kInstalledTraced =
    "[Settings]\r\nClass=RenderStyle\r\nType=ray traced\r\nSysDefined=TRUE\r\ntransparency=TRUE\r\n"
    "max ray bounces=4\r\nshader quality=2\r\nanalytic anti aliasing features=1919\r\n";
// The 5 matches neither feature set; the bounces of 2 tell this preset's values from the 4 of the
// installed one.
constexpr const char* kMine =
    "[Settings]\r\nClass=RenderStyle\r\nType=ray traced\r\nSysDefined=FALSE\r\nmax ray bounces=2\r\n"
    "analytic anti aliasing features=5\r\n";
// Value 1 of "shader quality" has no text.
constexpr const char* kFix =
    "[RenderStyle.ray traced.shader quality]\r\n0=Low\r\n2=High\r\n"
    "[RenderStyle.ray traced.wrapped image quality]\r\n0=Low\r\n1=Medium\r\n2=High\r\n";

// Orders for the answerer below: its lambda captures nothing, so it reads them from here. A test
// sets what it needs before the run.
std::string gChoose;
bool gUntickTransparency = false;
std::int16_t gAnswer = 0;

// Gives a test its own presets, RenderFix file and render world, and helpers that stand in for the
// user: they set a control and then send the event, as the pages act on events.
class PhotorealisticSettingsDlgTest : public RenderLibraryFixture {
 protected:
  void SetUp() override {
    RenderLibraryFixture::SetUp();
    ASSERT_TRUE(plat::test::EnsureApplication(OnScreen()));
    SetToolkitEventPump({GetNextEvent, TrackMouse});
    Write(Library("Photorealistic") + "Ray Traced.tws", kInstalledTraced);
    Write(UserLibrary("Photorealistic") + "Mine.tws", kMine);
    Write(Library("Photorealistic") + "Shaded.tws", "[Settings]\r\nClass=RenderStyle\r\nType=simple shaded\r\n");
    // Neither this style nor the class of the next file is one the dialog lists; both files are
    // there to be left out.
    Write(Library("Photorealistic") + "Unknown.tws", "[Settings]\r\nClass=RenderStyle\r\nType=no such style\r\n");
    Write(Library("Photorealistic") + "Colour.tws", "[Settings]\r\nClass=Color\r\nType=plain\r\n");
    // A copy in the cache could be read in place of the text written next.
    IniFileCache::Forget(RenderFixFilePath());
    Write(RenderFixFilePath(), kFix);
    UseDialogSettingsFile(User() + "dialogs.ini");
    saved_ = REN2_pRenderWorld;
    REN2_pRenderWorld = &world_;
  }
  // The look below needs the display's windows, the tests none.
  virtual bool OnScreen() const { return false; }
  void TearDown() override {
    SetPhotorealisticSettingsAnswerer(nullptr);
    // world_ ends with the fixture, so the global must not go on pointing at it.
    REN2_pRenderWorld = saved_;
    UseDialogSettingsFile("");
    IniFileCache::Forget(RenderFixFilePath());
    uitest::Drain();
    SetToolkitEventPump({});
    RenderLibraryFixture::TearDown();
  }

  // The same order as in RunPhotorealisticSettings: the name is set, then the opening event
  // follows, on which the ray-traced pages take up the stored tab.
  static void Open(zolPhotorealisticSettingsDlgC& d, const char* preset) {
    d.SetPresetName(preset);
    zolEventDlg opened(DLG_OPENED);
    d.DispatchEvent(kIdDialog, &opened);
  }
  static void Close(zolPhotorealisticSettingsDlgC& d) {
    zolEventDlg closed(DLG_CLOSED);
    d.DispatchEvent(kIdDialog, &closed);
  }
  // Selects the text and then sends the change by hand. A failed ASSERT ends this helper but not
  // the test that called it.
  static void Choose(zolPhotorealisticSettingsDlgC& d, std::int32_t id, const std::string& text) {
    auto* list = dynamic_cast<zolDropDownControl*>(d.FindControlById(id));
    ASSERT_TRUE(list && list->SelectText(text.c_str())) << text;
    zolEventList changed(LIST_SELCHANGE, list);
    d.DispatchEvent(id, &changed);
  }
  static RaytracedMultiCtlPage* Traced(zolPhotorealisticSettingsDlgC& d) {
    return dynamic_cast<RaytracedMultiCtlPage*>(d.ShownPages());
  }
  // The tab set turns to the page, then the event makes the ray-traced pages hide the old page and
  // fill the new one.
  static void ShowTab(zolPhotorealisticSettingsDlgC& d, const char* name) {
    RaytracedMultiCtlPage* pages = Traced(d);
    ASSERT_TRUE(pages && pages->Tabs()->ShowPageByName(name)) << name;
    zolEventTabSet changed(TAB_CHANGED);
    d.DispatchEvent(pages->TabSetId(), &changed);
  }
  static void Type(zolPhotorealisticSettingsDlgC& d, std::int32_t id, const char* text) {
    auto* field = dynamic_cast<zolEditControl*>(d.FindControlById(id));
    ASSERT_TRUE(field) << id;
    field->SetText(text);
    // HandleEvent passes over a change while the field counts as set by the program, so the mark
    // is cleared to make this look like typing.
    field->ClearSettingText();
    zolEventEdit changed(EDIT_TEXTCHANGE);
    d.DispatchEvent(id, &changed);
  }
  // The value travels in the event and the control is not moved here, so a later SliderAt shows
  // what the page itself set.
  static void Slide(zolPhotorealisticSettingsDlgC& d, std::int32_t id, double value) {
    zolEventSlider moved(SLIDER_VALDRAG);
    moved.value = value;
    d.DispatchEvent(id, &moved);
  }
  static double Shown(zolPhotorealisticSettingsDlgC& d, std::int32_t id) {
    char text[64] = {};
    d.FindControlById(id)->GetText(text, sizeof text);
    return CStrToD(text, nullptr);
  }
  static double SliderAt(zolPhotorealisticSettingsDlgC& d, std::int32_t id) {
    double value = -1;
    dynamic_cast<zolSliderControl*>(d.FindControlById(id))->GetValue(&value);
    return value;
  }
  static double Arg(zolPhotorealisticSettingsDlgC& d, const char* arg) {
    double value = -1;
    d.CurrentStyle()->GetDouble(arg, value);
    return value;
  }
  static std::string Selected(zolPhotorealisticSettingsDlgC& d, std::int32_t id) {
    char text[64] = {};
    dynamic_cast<zolDropDownControl*>(d.FindControlById(id))->GetSelectedText(text, sizeof text);
    return text;
  }
  static std::vector<std::string> Items(zolPhotorealisticSettingsDlgC& d, std::int32_t id) {
    auto* list = dynamic_cast<zolDropDownControl*>(d.FindControlById(id));
    std::int32_t count = 0;
    list->GetCount(&count);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      char text[80] = {};
      list->GetItemText(i, text, sizeof text);
      names.emplace_back(text);
    }
    return names;
  }
  static bool Enabled(zolPhotorealisticSettingsDlgC& d, std::int32_t id) {
    return d.FindControlById(id) && plat::IsWindowEnabled(d.FindControlById(id)->GetSysObj());
  }
  // The id of control n of page k (2 General, 3 Anti Aliasing, 4 Advanced).
  static std::int32_t Id(zolPhotorealisticSettingsDlgC& d, int k, int n) {
    // Needs a ray-traced preset shown. With a page set of id p, Id(d, 4, 9) is p x 65536 + 2308.
    return n * 256 + Traced(d)->GetId() * 65536 + k;
  }

  zolRenderWorld world_;
  zolRenderWorld* saved_ = nullptr;
};

// Checks the ids the page constructors give out by computing them from the set's id instead of
// asking the pages. Labels stand between the numbered controls, so the cases also show that a
// label takes no number.
TEST_F(PhotorealisticSettingsDlgTest, TheRayTracedPagesNumberTheirControlsByPageAndOrder) {
  zolPhotorealisticSettingsDlgC d;
  Open(d, "Ray Traced");
  RaytracedMultiCtlPage* pages = Traced(d);
  ASSERT_NE(pages, nullptr);
  const std::int32_t p = pages->GetId();
  EXPECT_NE(dynamic_cast<zolTabPgMgrControl*>(d.FindControlById(p * 65536 + 1)), nullptr) << "the tab set";
  ASSERT_EQ(pages->TabPages().size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(pages->TabPages()[k]->GetId(), p * 65536 + 2 + k);
  enum Kind { kCheck, kList, kNumber, kText, kSlider };
  const struct {
    int page, n;
    Kind kind;
  } cases[] = {
      {2, 1, kCheck},  {2, 2, kCheck},  {2, 3, kList},   {2, 4, kList},   {2, 5, kNumber}, {2, 6, kSlider},
      {3, 1, kCheck},  {3, 2, kCheck},  {3, 3, kList},   {3, 4, kCheck},  {3, 5, kCheck},  {3, 6, kNumber},
      {3, 7, kSlider}, {3, 8, kText},   {3, 9, kSlider}, {4, 1, kText},   {4, 2, kSlider}, {4, 7, kText},
      {4, 8, kSlider}, {4, 9, kNumber}, {4, 16, kSlider},
  };
  for (const auto& c : cases) {
    zolControl* control = d.FindControlById(c.n * 256 + p * 65536 + c.page);
    ASSERT_NE(control, nullptr) << c.page << "/" << c.n;
    bool right = false;
    switch (c.kind) {
      case kCheck: right = dynamic_cast<zolCheckBtnControl*>(control) != nullptr; break;
      case kList: right = dynamic_cast<zolDropDownControl*>(control) != nullptr; break;
      case kNumber: right = dynamic_cast<zolFloatControl*>(control) != nullptr; break;
      // A numeric field is an edit control too, so a plain one has to be told by what it is not.
      case kText: right = dynamic_cast<zolEditControl*>(control) && !dynamic_cast<zolFloatControl*>(control); break;
      case kSlider: right = dynamic_cast<zolSliderControl*>(control) != nullptr; break;
    }
    EXPECT_TRUE(right) << c.page << "/" << c.n;
  }
  EXPECT_EQ(d.FindControlById(17 * 256 + p * 65536 + 4), nullptr) << "eight rows of two";
  EXPECT_NEAR(SliderAt(d, Id(d, 2, 6)), 0.5, 0.001) << "the default blurred shader quality";
  EXPECT_NEAR(Shown(d, Id(d, 2, 5)), 0.5, 0.001);
  EXPECT_EQ(d.ClientHeight(), zolPhotorealisticSettingsDlgC::kLeastHeight) << "the tab set's 359 and its margin";
}

// Three dialogs in turn share one RenderFix file: the first stores a tab, the second opens on it,
// and the third meets a number out of range.
TEST_F(PhotorealisticSettingsDlgTest, TheLastTabShownOpensFirstAndAStoredTabPastTheThreeIsIgnored) {
  {
    zolPhotorealisticSettingsDlgC d;
    Open(d, "Ray Traced");
    EXPECT_EQ(Traced(d)->ShownIndex(), 0) << "General at first";
    ShowTab(d, "Advanced");
    EXPECT_EQ(Traced(d)->ShownIndex(), 2);
    EXPECT_DOUBLE_EQ(Shown(d, Id(d, 4, 1)), 4) << "the page is filled when shown";
    Close(d);
  }
  // The fallback 9 differs from the expected 2, so a missing entry fails the check.
  EXPECT_EQ(IniFile(RenderFixFilePath(), false).GetUINT32("PhotoRealRenderSettings", "LastUsedTab", std::uint32_t{9}),
            2u);
  {
    zolPhotorealisticSettingsDlgC d;
    Open(d, "Ray Traced");
    ASSERT_EQ(Traced(d)->ShownIndex(), 2) << "Advanced again";
    char name[64] = {};
    EXPECT_STREQ(Traced(d)->Tabs()->Pages().GetCurrentPage()->GetName(name, sizeof name), "Advanced");
    EXPECT_DOUBLE_EQ(Shown(d, Id(d, 4, 1)), 4);
  }
  // 3 is the first place past the pages 0 to 2, the edge of the test in HandleEvent.
  IniFile(RenderFixFilePath()).SetUINT32("PhotoRealRenderSettings", "LastUsedTab", std::uint32_t{3});
  zolPhotorealisticSettingsDlgC d;
  Open(d, "Ray Traced");
  EXPECT_EQ(Traced(d)->ShownIndex(), 0);
}

// Follows typed and slid numbers through field, slider, style and file. Mine is a user preset, so
// the writes go to its own file.
TEST_F(PhotorealisticSettingsDlgTest, FieldsAndSlidersWriteTheStyleWithinTheArgumentsRange) {
  zolPhotorealisticSettingsDlgC d;
  Open(d, "Mine");
  ShowTab(d, "Advanced");
  const std::int32_t bounces = Id(d, 4, 1), bouncesSlider = Id(d, 4, 2);
  const std::int32_t contribution = Id(d, 4, 9), contributionSlider = Id(d, 4, 10);
  double low = 0, high = 0;
  dynamic_cast<zolSliderControl*>(d.FindControlById(bouncesSlider))->GetRange(&low, &high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 64) << "the slider spans the argument's range";
  const struct {
    const char* what;
    std::int32_t field, slider;
    const char* typed;  // null: the slider moves to the value
    double value;
    const char* arg;
    double stored;
  } cases[] = {
      {"expression", bounces, bouncesSlider, "2*3", 0, "max ray bounces", 6},
      {"cleared", bounces, bouncesSlider, "", 0, "max ray bounces", 0},
      {"past the range", bounces, bouncesSlider, "100", 0, "max ray bounces", 64},
      {"slider, whole number", bounces, bouncesSlider, nullptr, 3.7, "max ray bounces", 3},
      {"slider, fraction", contribution, contributionSlider, nullptr, 12.5, "min ray contribution", 12.5},
      {"below the range", contribution, contributionSlider, "-2", 0, "min ray contribution", 0},
  };
  // The cases share one dialog, so the order counts: the cleared field starts from the 6 of the
  // case before.
  for (const auto& c : cases) {
    if (c.typed)
      Type(d, c.field, c.typed);
    else
      Slide(d, c.slider, c.value);
    EXPECT_DOUBLE_EQ(Arg(d, c.arg), c.stored) << c.what;
    // A typed text is not compared, because the field keeps it until the focus leaves: after 100
    // it still reads 100 while the style has 64.
    if (!c.typed) {
      EXPECT_DOUBLE_EQ(Shown(d, c.field), c.stored) << c.what << ": the slider rewrites the field";
    }
    // The slider works in 65535 steps; over 0 to 64 a step is about 0.001, hence a tolerance and
    // not equality.
    EXPECT_NEAR(SliderAt(d, c.slider), c.stored, 0.01) << c.what;
    // Dropped from the cache so that the next read comes from the disk, where the change must
    // already be.
    IniFileCache::Forget(UserLibrary("Photorealistic") + "Mine.tws");
    EXPECT_DOUBLE_EQ(IniFile(UserLibrary("Photorealistic") + "Mine.tws", false).GetDFLOAT("Settings", c.arg, -1.0),
                     c.stored)
        << c.what << ": in the preset's file at once";
  }

  // The general page's field writes the number it holds, typed or given.
  ShowTab(d, "General");
  const std::int32_t blurred = Id(d, 2, 5);
  // The field was filled with 0.5 and nothing was typed, so HandleEvent reads back the held number
  // and writes the same one.
  zolEventEdit notice(EDIT_TEXTCHANGE);
  d.DispatchEvent(blurred, &notice);
  EXPECT_DOUBLE_EQ(Arg(d, "blurred shader quality"), 0.5) << "a change notice without typing keeps the value";
  Type(d, blurred, "0.25");
  EXPECT_DOUBLE_EQ(Arg(d, "blurred shader quality"), 0.25);
  Type(d, blurred, "3");
  EXPECT_DOUBLE_EQ(Arg(d, "blurred shader quality"), 1) << "held at the range's top";
}

// The list's places and the values behind them differ here: value 1 of shader quality has no text
// in kFix, so the values 0 and 2 sit at places 0 and 1.
TEST_F(PhotorealisticSettingsDlgTest, ListsKeepEachChoiceWithItsItem) {
  zolPhotorealisticSettingsDlgC d;
  Open(d, "Ray Traced");
  const std::int32_t quality = Id(d, 2, 3);
  EXPECT_EQ(Items(d, quality), (std::vector<std::string>{"Low", "High"})) << "a choice without text is left out";
  EXPECT_EQ(Selected(d, quality), "High");
  Choose(d, quality, "Low");
  std::uint32_t value = 9;
  d.CurrentStyle()->GetEnum("shader quality", value);
  EXPECT_EQ(value, 0u);
  // High is at place 1; writing the place instead of its value would store 1.
  Choose(d, quality, "High");
  d.CurrentStyle()->GetEnum("shader quality", value);
  EXPECT_EQ(value, 2u) << "the item's own value, not the one at its position";

  ShowTab(d, "Anti Aliasing");
  const std::int32_t features = Id(d, 3, 3);
  EXPECT_EQ(Items(d, features), (std::vector<std::string>{"High", "Low"}));
  EXPECT_EQ(Selected(d, features), "High") << "1919";
  Choose(d, features, "Low");
  d.CurrentStyle()->GetBitfield("analytic anti aliasing features", value);
  EXPECT_EQ(value, 1u);
  // 102 is the list of presets. Mine holds 5, which matches no feature set, so filling the page
  // selects nothing new and the Low chosen before stays.
  Choose(d, 102, "Mine");
  EXPECT_EQ(Selected(d, features), "Low") << "a stored 5 leaves the selection as it was";
}

// Moves one dialog through the presets and compares the page-set pointer and the tab shown, since
// the same page objects serve both ray-traced presets.
TEST_F(PhotorealisticSettingsDlgTest, PresetsOfOneStyleShareTheirPagesAndAStyleWithoutSettingsShowsNone) {
  zolPhotorealisticSettingsDlgC d;
  // Read before any opening event: the constructor has filled the list by now.
  EXPECT_EQ(Items(d, 102), (std::vector<std::string>{"Mine", "Ray Traced", "Shaded"}))
      << "an unknown style and a shader of another class are not listed";
  Open(d, "Ray Traced");
  EXPECT_EQ(Selected(d, 102), "Ray Traced") << "the preset loaded is the one selected";
  RaytracedMultiCtlPage* pages = Traced(d);
  ASSERT_NE(pages, nullptr);
  ShowTab(d, "Advanced");
  EXPECT_FALSE(Enabled(d, zolPhotorealisticSettingsDlgC::kRename)) << "an installed preset";
  EXPECT_FALSE(Enabled(d, zolPhotorealisticSettingsDlgC::kRemove));

  Choose(d, 102, "Mine");
  EXPECT_EQ(Traced(d), pages) << "the same pages";
  EXPECT_EQ(pages->ShownIndex(), 2) << "the tab shown stays";
  EXPECT_DOUBLE_EQ(Shown(d, Id(d, 4, 1)), 2) << "refilled with the other preset's values";
  EXPECT_TRUE(Enabled(d, zolPhotorealisticSettingsDlgC::kRename));
  EXPECT_TRUE(Enabled(d, zolPhotorealisticSettingsDlgC::kRemove));

  Choose(d, 102, "Shaded");
  ASSERT_NE(d.ShownPages(), nullptr);
  EXPECT_EQ(Traced(d), nullptr);
  EXPECT_TRUE(d.ShownPages()->Pages().empty()) << "simple shaded has no settings";
  EXPECT_FALSE(plat::IsWindowVisible(pages->Tabs()->GetSysObj())) << "the ray-traced tabs are hidden";
  EXPECT_EQ(d.ClientHeight(), zolPhotorealisticSettingsDlgC::kLeastHeight);

  // A name that is not listed, even of a file there, opens the listed preset.
  for (const char* name : {"Unknown", "Gone"}) {
    zolPhotorealisticSettingsDlgC other;
    Open(other, name);
    EXPECT_STREQ(other.GetPresetName(), "Mine") << name;
    EXPECT_EQ(Selected(other, 102), "Mine") << name;
    ASSERT_NE(other.CurrentStyle(), nullptr) << name;
    EXPECT_DOUBLE_EQ(Arg(other, "max ray bounces"), 2) << name;
  }
}

// Runs the whole dialog three times through RunPhotorealisticSettings with a scripted answer: a
// Cancel after a change, an OK without one, and an OK after choosing another preset.
TEST_F(PhotorealisticSettingsDlgTest, AChangeOfAnInstalledPresetGoesIntoTheUsersCopyAndStaysAfterCancel) {
  world_.SetPhotorealisticPreset("Ray Traced");
  // Called between the opening and the closing event, so the pages are filled. The helpers it uses
  // are static, which lets a lambda without captures call them.
  SetPhotorealisticSettingsAnswerer([](zolPhotorealisticSettingsDlgC& d) {
    EXPECT_STREQ(d.GetPresetName(), "Ray Traced");
    if (gUntickTransparency) {
      const std::int32_t box = Id(d, 2, 1);
      auto* check = dynamic_cast<zolCheckBtnControl*>(d.FindControlById(box));
      EXPECT_EQ(check->IsChecked(), 1);
      // The page reads the box when the click arrives, so the box is changed before the event is
      // sent.
      check->SetChecked(0);
      zolEventCheckBtn clicked(CHK_CLICKED);
      d.DispatchEvent(box, &clicked);
    }
    if (!gChoose.empty()) Choose(d, 102, gChoose);
    return gAnswer;
  });
  // The 0 stands for Cancel: the run then leaves the world's preset name alone, while the tick was
  // already written when it was clicked.
  gUntickTransparency = true, gChoose = "", gAnswer = 0;
  EXPECT_EQ(RunPhotorealisticSettings(), 1);
  EXPECT_EQ(world_.PhotorealisticPreset(), "Ray Traced") << "Cancel keeps the current preset";
  const std::string installed = Library("Photorealistic") + "Ray Traced.tws",
                    copy = UserLibrary("Photorealistic") + "Ray Traced.tws";
  IniFileCache::Forget(installed);
  IniFileCache::Forget(copy);
  // The fallbacks are the opposite of what is expected, so a missing file or entry fails these
  // three checks.
  EXPECT_TRUE(IniFile(installed, false).GetBool("Settings", "transparency", false)) << "the installed file is left";
  EXPECT_FALSE(IniFile(copy, false).GetBool("Settings", "transparency", true)) << "the user's copy has the change";
  EXPECT_TRUE(IniFile(copy, false).GetBool("Settings", "SysDefined", false)) << "and stays an installed preset";

  gUntickTransparency = false, gAnswer = 1;
  EXPECT_EQ(RunPhotorealisticSettings(), 1);
  EXPECT_EQ(world_.PhotorealisticPreset(), "Ray Traced") << "OK stores the preset even unchanged";
  gChoose = "Mine";
  EXPECT_EQ(RunPhotorealisticSettings(), 1);
  EXPECT_EQ(world_.PhotorealisticPreset(), "Mine");
}

// Copies the shipped presets under the test's installed folder by relative path, where the dialog
// finds them, and takes the shipped RenderFix file in place of kFix.
TEST_F(PhotorealisticSettingsDlgTest, TheShippedPresetsOpenWithTheirPagesTextsAndHelp) {
  const std::string data = std::string(ZOL_DATA_SOURCE_DIR) + "/";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data + "RurarIvadev/Photorealistic")) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = std::filesystem::relative(entry.path(), data).string();
    Write(Installed() + relative, zoltest::ReadFile(entry.path().string()));
  }
  IniFileCache::Forget(RenderFixFilePath());
  Write(RenderFixFilePath(), zoltest::ReadFile(data + "Environ/RenderFix.ini"));
  // The capture has to start before the dialog is built, because the message is expected from its
  // constructor.
  zoltest::LogCapture log;
  zolPhotorealisticSettingsDlgC d;
  EXPECT_TRUE(log.Contains("Unexpected render style")) << "the older \"photorealistic\" presets have no pages";
  for (const char* style : {"ray traced", "scanline", "simple shaded"}) EXPECT_NE(d.FindStylePage(style), nullptr) << style;
  const struct {
    const char* preset;
    double bounces;
  } cases[] = {{"Ray Traced", 6}, {"Ray Traced Draft", 2}};
  for (const auto& c : cases) {
    Choose(d, 102, c.preset);
    ASSERT_NE(Traced(d), nullptr) << c.preset;
    // SetUp's own Ray Traced has 4 bounces, so 6 shows that the shipped file is the one read.
    EXPECT_DOUBLE_EQ(Arg(d, "max ray bounces"), c.bounces) << c.preset;
    EXPECT_EQ(Items(d, Id(d, 2, 3)), (std::vector<std::string>{"Low", "Medium", "High"})) << c.preset;
    EXPECT_EQ(Items(d, Id(d, 2, 4)), (std::vector<std::string>{"Low", "Medium", "High"})) << c.preset;
    EXPECT_TRUE(Enabled(d, zolPhotorealisticSettingsDlgC::kHelp)) << c.preset << ": the style's help page";
  }
  for (const char* preset : {"Scanline", "Simple Shaded"}) {
    Choose(d, 102, preset);
    ASSERT_NE(d.CurrentStyle(), nullptr) << preset;
    EXPECT_NE(d.ShownPages(), nullptr) << preset;
    EXPECT_TRUE(Enabled(d, zolPhotorealisticSettingsDlgC::kHelp)) << preset;
  }
}

}  // namespace

namespace {

// For a look at the dialog under a display: run by hand, alone, with
// --gtest_also_run_disabled_tests; the dialog runs modally on the shipped
// presets until it is closed.
class PhotorealisticSettingsLook : public PhotorealisticSettingsDlgTest {
 protected:
  // SetUp asks this by a virtual call, so the application is started for a display before the
  // dialog is built.
  bool OnScreen() const override { return true; }
};

// No answerer is set, so RunPhotorealisticSettings goes into the dialog's own loop when the dialog
// has a system object. The check at the end holds for either answer.
TEST_F(PhotorealisticSettingsLook, DISABLED_RunsOnTheShippedPresets) {
  const std::string data = std::string(ZOL_DATA_SOURCE_DIR) + "/";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data + "RurarIvadev/Photorealistic"))
    if (entry.is_regular_file())
      Write(Installed() + std::filesystem::relative(entry.path(), data).string(), zoltest::ReadFile(entry.path().string()));
  IniFileCache::Forget(RenderFixFilePath());
  Write(RenderFixFilePath(), zoltest::ReadFile(data + "Environ/RenderFix.ini"));
  world_.SetPhotorealisticPreset(std::getenv("ZOL_LOOK_PRESET") ? std::getenv("ZOL_LOOK_PRESET") : "Ray Traced");
  // The staged language file (build/stage/Strings/win/...) for the captions.
  IString texts;
  IString* saved = gStringTable;
  // The table is swapped only when the file loads; texts is local, so the old one goes back before
  // it ends.
  if (const char* strings = std::getenv("ZOL_LOOK_STRINGS"); strings && texts.LoadFile(strings)) gStringTable = &texts;
  EXPECT_EQ(RunPhotorealisticSettings(), 1);
  gStringTable = saved;
}

}  // namespace
