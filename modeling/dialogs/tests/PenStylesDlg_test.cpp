// The pen style dialog over real controls: the lists show the edited style,
// and OK or Apply write what the controls hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/IniFile.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/PenStyles.h"
#include "dialogs/zolPenStyleDropDownControl.h"
#include "dialogs/zolPenStylesDlgC.h"
#include "display/view/ColorPalette.h"
#include "drafting/PenWeights.h"
#include "plat/window.h"
#include "testing/test_env.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "windows/system/WindowCapture.h"

namespace {

using uitest::Drain;

class PenStylesDlgTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    uitest::ToolkitTest::SetUp();
    hadPalette_ = ColorPalette::Exists();
    ColorPalette::Create();
    IniFile none(zoltest::TempHome() + "/no-pen-weights.ini");
    LoadPenWeights(none);
    savedGlobals_ = globals;
    globals = app_.get();
    gPenStyles = &styles_;
  }
  void TearDown() override {
    gPenStyles = nullptr;
    globals = savedGlobals_;
    if (!hadPalette_) ColorPalette::Destroy();
    uitest::ToolkitTest::TearDown();
  }
  static zolDropDownControl* List(zolDialog& d, std::int32_t id) {
    return dynamic_cast<zolDropDownControl*>(d.FindControlById(id));
  }
  static int Selected(zolDialog& d, std::int32_t id) {
    std::int32_t index = -1;
    return List(d, id)->GetSelection(&index, nullptr, 0) ? index : -1;
  }
  static void Press(zolDialog& d, std::int32_t id) {
    zolEventPushBtn click(BTN_CLICKED);
    d.DispatchEvent(id, &click);
  }
  static void Type(zolDialog& d, std::int32_t id, const char* text) {
    Drain();
    plat::SetWindowText(d.FindControlById(id)->GetSysObj(), text);
    Drain();
  }
  const PenStyle& User(int k) const { return *styles_.GetStyle(styles_.GetDefinedCount() + k); }

  std::unique_ptr<AppContext> app_ = std::make_unique<AppContext>();
  AppContext* savedGlobals_ = nullptr;
  bool hadPalette_ = false;
  PenStyles styles_{""};
};

TEST_F(PenStylesDlgTest, OkWritesANewStyleFromTheControls) {
  zolPenStylesDlgC dialog(0);
  ASSERT_TRUE(dialog.GetSysObj());
  Drain();
  std::int32_t count = 0;
  List(dialog, zolPenStylesDlgC::kPattern)->GetCount(&count);
  EXPECT_EQ(count, 11);
  EXPECT_EQ(dialog.FindControlById(zolPenStylesDlgC::kApply), nullptr) << "Apply is offered only when editing";

  Press(dialog, kIdOk);
  EXPECT_EQ(styles_.GetUserStyleCount(), 0) << "no name, no style";

  Type(dialog, zolPenStylesDlgC::kName, "Section");
  List(dialog, zolPenStylesDlgC::kWeight)->SetSelection(3);
  List(dialog, zolPenStylesDlgC::kPattern)->SetSelection(2);
  Type(dialog, zolPenStylesDlgC::kScale, "2.5");
  Press(dialog, kIdOk);
  ASSERT_EQ(styles_.GetUserStyleCount(), 1);
  EXPECT_EQ(User(1).name, "Section");
  EXPECT_EQ(User(1).pattern, 2);
  EXPECT_EQ(User(1).scale, 2.5f);
  EXPECT_NEAR(User(1).weight, -GetPenWeightValue(4), 1e-6);
}

TEST_F(PenStylesDlgTest, EditingShowsTheStyleAndApplyKeepsTheDialogOpen) {
  styles_.AddUserStyle("Hidden lines", ColorPalette::GetColor(2, nullptr), -GetPenWeightValue(2), 8, 0.5f);
  zolPenStylesDlgC dialog(1);
  ASSERT_TRUE(dialog.GetSysObj());
  Drain();
  char name[64] = {};
  dialog.GetControlText(zolPenStylesDlgC::kName, name, sizeof name);
  EXPECT_STREQ(name, "Hidden lines");
  EXPECT_EQ(Selected(dialog, zolPenStylesDlgC::kColor), 2);
  EXPECT_EQ(Selected(dialog, zolPenStylesDlgC::kWeight), 1);
  EXPECT_EQ(Selected(dialog, zolPenStylesDlgC::kPattern), 8);
  ASSERT_NE(dialog.FindControlById(zolPenStylesDlgC::kApply), nullptr);
  if (const char* folder = std::getenv("ZOL_LOOK_DIR")) {
    plat::ShowWindow(dialog.GetSysObj(), plat::SW_SHOW);
    Drain();
    EXPECT_EQ(SaveWindowBitmap(std::string(folder) + "/pen-style-dialog.bmp", dialog.GetSysObj()), 1);
  }

  List(dialog, zolPenStylesDlgC::kPattern)->SetSelection(4);
  Press(dialog, zolPenStylesDlgC::kApply);
  EXPECT_EQ(User(1).pattern, 4);
  EXPECT_EQ(User(1).scale, 0.5f) << "the shown scale reads back as it was";
  EXPECT_EQ(styles_.GetUserStyleCount(), 1);
}

TEST_F(PenStylesDlgTest, ClosingTheModalDialogWritesNothing) {
  zolPenStylesDlgC dialog(0);
  ASSERT_TRUE(dialog.GetSysObj());
  Type(dialog, zolPenStylesDlgC::kName, "Not wanted");
  plat::PostMessage(dialog.GetSysObj(), plat::WM_CLOSE, 0, 0);
  EXPECT_EQ(dialog.RunLoop(), 0) << "the run lasts until the dialog is closed";
  EXPECT_EQ(styles_.GetUserStyleCount(), 0);
}

// A dialog's pen-style drop-down lists the table as the dialog opens, shows
// its bound style, and keeps the shown style when listed again while it is
// still in the table.
TEST_F(PenStylesDlgTest, TheDropDownFollowsItsBoundIndexAndTheTable) {
  styles_.AddUserStyle("Mine", {}, -0.01f, 0, 1);
  uitest::RecordingDialog dialog(0);
  ASSERT_TRUE(dialog.GetSysObj());
  std::int32_t bound = 10;
  auto* list =
      new zolPenStyleDropDownControl(&dialog, 120, 0x10000000, uitest::Box(10, 10, 200, 30), &bound);
  zolEventDlg opened(DLG_OPENED);
  dialog.DispatchEvent(kIdDialog, &opened);
  std::int32_t count = 0, shown = -1;
  list->GetCount(&count);
  EXPECT_EQ(count, 11);
  list->GetSelectedData(&shown, nullptr);
  EXPECT_EQ(shown, 10);

  list->SetSelection(4);
  list->FillItems();
  list->GetSelectedData(&shown, nullptr);
  EXPECT_EQ(shown, 4);

  list->SetSelection(10);
  styles_.RemoveUserStyle(1);
  list->FillItems();
  list->GetCount(&count);
  EXPECT_EQ(count, 10);
  list->GetSelectedData(&shown, nullptr);
  EXPECT_EQ(shown, 0) << "a style no longer listed falls back to no style";
}

}  // namespace
