// The sketch render settings dialog over a preset folder: which presets are
// listed and how presets of one style share their pages, the page column
// with an empty slot, the buttons of a system preset, the countdown that
// turns a burst of edits into one preview, and the run from the menu (OK,
// Cancel, a current preset that is gone, the remembered preview shape).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "base/zolTimer.h"
#include "dialogs/renderdlg/RenderStyleMultiCtlPage.h"
#include "dialogs/renderdlg/RenderStyleParamPages.h"
#include "dialogs/sketchsettingsdlg/zolSketchSettingsDlgC.h"
#include "plat/test.h"
#include "plat/window.h"
#include "rurarivadev/RenderStyleShaderInfo.h"
#include "rurarivadev/tests/render_library_fixture.h"
#include "rurarivadev/zolRenderWorld.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "windows/EventPump.h"

namespace {

// Both pencil presets place line colour in slot 0 (1 + 1 - 2) and line thickness in slot 2 (2 + 2
// - 2), which leaves slot 1 empty. They differ in thickness, 0.5 here and 3 in the other, so a
// test can tell whose values are shown.
constexpr const char* kPencil =
    "[Settings]\r\nClass=RenderStyle\r\nType=pencil\r\nSysDefined=TRUE\r\nline thickness=0.5\r\n"
    "[Alignment]\r\nline colour=1,1\r\nline thickness=2,2\r\n";
constexpr const char* kMine =
    "[Settings]\r\nClass=RenderStyle\r\nType=pencil\r\nSysDefined=FALSE\r\nline thickness=3\r\n"
    "[Alignment]\r\nline colour=1,1\r\nline thickness=2,2\r\n";
// Its type names no existing style, so the dialog has to leave it out of the list.
constexpr const char* kUnknown = "[Settings]\r\nClass=RenderStyle\r\nType=no such style\r\n";

// The timer manager's time in these tests. It isn't set back between them, so it only ever moves
// forward.
std::uint32_t gSketchClock = 1000;
int gRebuilds = 0;
// Globals because the answerer in the run test captures nothing: the test sets the preset to
// choose and the value to return before each run. An empty name means that no preset is chosen.
std::string gChoose;
std::int16_t gAnswer = 0;

class SketchSettingsDlgTest : public RenderLibraryFixture {
 protected:
  // The preset files and the settings file have to be in place before a test constructs its
  // dialog. The program's world pointer is aimed at the fixture's own world, so a run stores its
  // preset where the test can read it.
  void SetUp() override {
    RenderLibraryFixture::SetUp();
    ASSERT_TRUE(plat::test::EnsureApplication());
    SetToolkitEventPump({GetNextEvent, TrackMouse});
    gTimerMgr.SetClock([] { return gSketchClock; });
    Write(Library("Sketch") + "Pencil.tws", kPencil);
    Write(UserLibrary("Sketch") + "Mine.tws", kMine);
    Write(UserLibrary("Sketch") + "Unknown.tws", kUnknown);
    Write(Library("Sketch/Help") + "pencil.html", "<p>pencil</p>");
    UseDialogSettingsFile(User() + "dialogs.ini");
    saved_ = REN2_pRenderWorld;
    REN2_pRenderWorld = &world_;
    SketchSettingsHooks hooks;
    hooks.rebuildPresetMenu = [] { ++gRebuilds; };
    SetSketchSettingsHooks(hooks);
    gRebuilds = 0;
  }
  // The globals outlive the fixture, so each is put back here; the world pointer in particular
  // must not go on pointing at world_ once the fixture is destroyed. The event queue is drained
  // while the pump is still installed.
  void TearDown() override {
    SetSketchSettingsAnswerer(nullptr);
    SetSketchSettingsHooks({});
    REN2_pRenderWorld = saved_;
    UseDialogSettingsFile("");
    gTimerMgr.SetClock(nullptr);
    uitest::Drain();
    SetToolkitEventPump({});
    RenderLibraryFixture::TearDown();
  }
  // Moves the clock one tick at a time and runs the timers after each, so no countdown step is
  // jumped over.
  static void Ticks(std::uint32_t ticks) {
    for (std::uint32_t t = 0; t < ticks; ++t) {
      ++gSketchClock;
      gTimerMgr.Tick();
    }
  }
  // Sends the opened event directly, as RunSketchSettings does for an answerer, so no message loop
  // is needed.
  static void Open(zolSketchSettingsDlgC& d) {
    zolEventDlg opened(DLG_OPENED);
    d.DoDialog(kIdDialog, &opened);
  }
  // Selecting the text is followed by a selection event sent by hand, through which the dialog
  // learns of the change as it would from a user.
  static void Choose(zolSketchSettingsDlgC& d, std::int32_t id, const std::string& text) {
    auto* list = dynamic_cast<zolDropDownControl*>(d.FindControlById(id));
    ASSERT_TRUE(list && list->SelectText(text.c_str())) << text;
    zolEventList changed(LIST_SELCHANGE, list);
    d.DispatchEvent(id, &changed);
  }
  static std::vector<std::string> Items(zolSketchSettingsDlgC& d, std::int32_t id) {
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
  // Stays -1 when the list has no selection, which is what the test with the stored shape 9
  // expects.
  static int Selection(zolSketchSettingsDlgC& d, std::int32_t id) {
    std::int32_t at = -1;
    dynamic_cast<zolDropDownControl*>(d.FindControlById(id))->GetSelection(&at, nullptr, 0);
    return at;
  }
  static double Thickness(zolSketchSettingsDlgC& d) {
    float value = -1;
    d.CurrentStyle()->GetFloat("line thickness", value);
    return value;
  }
  // Also false when the dialog has no control with this id.
  static bool Enabled(zolSketchSettingsDlgC& d, std::int32_t id) {
    return d.FindControlById(id) && plat::IsWindowEnabled(d.FindControlById(id)->GetSysObj());
  }

  // Declared in the fixture, so each test starts with a new world that has no preset from the test
  // before.
  zolRenderWorld world_;
  zolRenderWorld* saved_ = nullptr;
};

// Two presets of one style must lead to one set of pages. Choosing the other preset refills those
// pages with its values and leaves the page objects as they are.
TEST_F(SketchSettingsDlgTest, PresetsOfOneStyleShareOnePageColumnWithItsEmptySlot) {
  zolSketchSettingsDlgC d;
  EXPECT_EQ(Items(d, 102), (std::vector<std::string>{"Mine", "Pencil"})) << "an unknown style is not listed";
  EXPECT_EQ(d.StylePages().size(), 1u);
  const std::vector<SketchStyleArg>* args = d.PageArgs("pencil");
  ASSERT_NE(args, nullptr);
  std::vector<std::string> names;
  for (const SketchStyleArg& arg : *args) names.push_back(arg.name);
  // Slot 1 is the gap between the two placed arguments; jitter and variance have no entry and
  // follow in the style's order.
  EXPECT_EQ(names, (std::vector<std::string>{"line colour", "", "line thickness", "stroke jitter", "stroke variance"}));

  d.SetPresetName("Pencil");
  Open(d);
  RenderStyleMultiCtlPage* pages = d.ShownPages();
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->Pages().size(), 4u) << "the empty slot has no page";
  const zolRect colour = pages->Pages()[0]->PageRect(), thickness = pages->Pages()[1]->PageRect();
  // The gap has no page but still takes room: the second page starts 6 + 22 + 6 = 34 further down
  // than the first page's height alone would put it.
  EXPECT_EQ(thickness.top - colour.top, pages->Pages()[0]->GetHeight() + 6 + 22 + 6);
  EXPECT_EQ(pages->Pages()[1]->GetArgName(), "line thickness");
  EXPECT_DOUBLE_EQ(Thickness(d), 0.5);
  EXPECT_FALSE(Enabled(d, zolSketchSettingsDlgC::kRemove)) << "a system preset";
  EXPECT_FALSE(Enabled(d, zolSketchSettingsDlgC::kRename));
  EXPECT_TRUE(Enabled(d, zolSketchSettingsDlgC::kHelp)) << "the style's help page is there";

  Choose(d, 102, "Mine");
  // Compares the pointers, so pages that were rebuilt with equal contents would fail here.
  EXPECT_EQ(d.ShownPages(), pages) << "the same pages";
  EXPECT_DOUBLE_EQ(Thickness(d), 3.0) << "filled with the other preset's values";
  EXPECT_TRUE(Enabled(d, zolSketchSettingsDlgC::kRemove));
  EXPECT_TRUE(Enabled(d, zolSketchSettingsDlgC::kRename));
  EXPECT_EQ(d.IsPreviewStale(), 1) << "a preset change renders after the countdown";
  const int before = zolSketchSettingsDlgC::PreviewRenderCount();
  // Enough for a whole countdown: the burst test gets from 1.0 to the bare caption within the same
  // 40 ticks.
  Ticks(40);
  EXPECT_EQ(zolSketchSettingsDlgC::PreviewRenderCount(), before + 1);
}

TEST_F(SketchSettingsDlgTest, ABurstOfEditsRendersThePreviewOnceAfterTheCountdown) {
  zolSketchSettingsDlgC d;
  // The counter belongs to the whole program and keeps the renders of earlier tests, so only
  // differences from this value mean anything.
  const int opened = zolSketchSettingsDlgC::PreviewRenderCount();
  Open(d);
  EXPECT_EQ(zolSketchSettingsDlgC::PreviewRenderCount(), opened + 1) << "opening renders at once";
  const std::string update = d.UpdateCaption();

  // Automatic update off: an edit waits for the button.
  d.OnArgChanged();
  EXPECT_EQ(d.UpdateCaption(), update);
  // Longer than a full countdown takes, so an unchanged count shows that none was running.
  Ticks(60);
  EXPECT_EQ(zolSketchSettingsDlgC::PreviewRenderCount(), opened + 1);
  // Switched on while stale: the countdown starts at once.
  d.SetChecked(zolSketchSettingsDlgC::kAutoUpdate, true);
  zolEventCheckBtn click(CHK_CLICKED);
  d.DispatchEvent(zolSketchSettingsDlgC::kAutoUpdate, &click);
  EXPECT_EQ(d.UpdateCaption(), update + " 1.0");
  // Six rounds of 6 ticks make 36 in all, yet no countdown gets to its end because each edit sets
  // it back to 1.0 first.
  for (int edit = 0; edit < 6; ++edit) {
    Ticks(6);
    d.OnArgChanged();
    EXPECT_EQ(d.UpdateCaption(), update + " 1.0") << "every edit restarts the countdown";
  }
  EXPECT_EQ(zolSketchSettingsDlgC::PreviewRenderCount(), opened + 1);
  std::vector<std::string> captions;
  for (int tick = 0; tick < 40; ++tick) {
    Ticks(1);
    // A caption is recorded only when it differs from the last one, so the list holds each step
    // once, however many ticks it lasts: ten numbers from 1.0 to 0.1, then the bare caption.
    if (captions.empty() || captions.back() != d.UpdateCaption()) captions.push_back(d.UpdateCaption());
  }
  EXPECT_EQ(zolSketchSettingsDlgC::PreviewRenderCount(), opened + 2) << "one render for the burst";
  EXPECT_EQ(captions, (std::vector<std::string>{update + " 1.0", update + " 0.9", update + " 0.8", update + " 0.7",
                                                update + " 0.6", update + " 0.5", update + " 0.4", update + " 0.3",
                                                update + " 0.2", update + " 0.1", update}));
  EXPECT_EQ(d.IsPreviewStale(), 0);
}

// Three runs against the same world: Cancel with another preset chosen, OK with no choice made,
// and OK with another preset. Only the last may change the stored name.
TEST_F(SketchSettingsDlgTest, TheRunStoresTheChosenPresetOnOkOnlyAndRemembersTheShape) {
  world_.SetSketchPreset("Pencil");
  // The shapes are chosen by index: their texts are the language file's.
  SetSketchSettingsAnswerer([](zolSketchSettingsDlgC& d) {
    EXPECT_STREQ(d.GetPresetName(), "Pencil") << "opens on the current preset";
    if (!gChoose.empty()) Choose(d, 102, gChoose);
    // Index 3 is the flat shape in the preview's numbering.
    dynamic_cast<zolDropDownControl*>(d.FindControlById(zolSketchSettingsDlgC::kShapeList))->SetSelection(3);
    return gAnswer;
  });
  gChoose = "Mine", gAnswer = 0;
  EXPECT_EQ(RunSketchSettings(), 1);
  EXPECT_EQ(world_.SketchPreset(), "Pencil") << "Cancel keeps the current preset";
  EXPECT_EQ(gRebuilds, 1) << "the menu is rebuilt on every road";
  gChoose = "", gAnswer = 1;
  EXPECT_EQ(RunSketchSettings(), 1);
  EXPECT_EQ(world_.SketchPreset(), "Pencil") << "OK stores the preset even unchanged";
  gChoose = "Mine";
  EXPECT_EQ(RunSketchSettings(), 1);
  EXPECT_EQ(world_.SketchPreset(), "Mine");
  EXPECT_EQ(gRebuilds, 3);

  // A new dialog, so the selection can't come from an object of the earlier runs. Building the
  // scene then returns 1 because 3 lies within the shape range.
  zolSketchSettingsDlgC d;
  Open(d);
  EXPECT_EQ(Selection(d, zolSketchSettingsDlgC::kShapeList), 3) << "the last shape is remembered";
  EXPECT_EQ(d._BuildPreviewScene(), 1);
}

// Covers two remembered values that no longer fit: a preset name without a file and a shape index
// beyond the last shape.
TEST_F(SketchSettingsDlgTest, APresetThatIsGoneOpensOnTheListedOneAndAStoredShapePastTheListShowsNone) {
  {
    // The block ends the settings object's life before the dialog is constructed and reads the
    // stored shape.
    IniFile settings(DialogSettingsFilePath());
    // The shapes run from 0 to 4, so 9 names none of them.
    settings.SetUINT32("SketchRenSettings", "LastGeomShape", std::uint32_t{9});
  }
  zolSketchSettingsDlgC d;
  d.SetPresetName("Gone");
  Open(d);
  ASSERT_NE(d.CurrentStyle(), nullptr);
  // With "Gone" not found, the first of the two listed presets is taken. The name, the list index
  // 0 and the thickness 3 from its file are checked together, because a name that changed without
  // its values would edit the wrong preset.
  EXPECT_STREQ(d.GetPresetName(), "Mine") << "the list and the file agree";
  EXPECT_EQ(Selection(d, 102), 0);
  EXPECT_DOUBLE_EQ(Thickness(d), 3.0);
  EXPECT_EQ(Selection(d, zolSketchSettingsDlgC::kShapeList), -1);
  EXPECT_EQ(d._BuildPreviewScene(), 0) << "no shape, no scene";
}

}  // namespace
