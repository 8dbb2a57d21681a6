// Dialogs opened before any place of theirs is stored open centred on the
// main window, not at the screen's top-left corner.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "dialogs/PDFOptions.h"
#include "dialogs/SymbolManagerDlg.h"
#include "dialogs/renderdlg/zolSavePresetDlgC.h"
#include "dialogs/zolFontSizeDlgC.h"
#include "dialogs/zolInterferenceDlgDlgC.h"
#include "dialogs/zolLightSourcePropsDlgC.h"
#include "dialogs/zolLinePatternDlgC.h"
#include "dialogs/zolMassProp2DDlgC.h"
#include "dialogs/zolMassProp3DDlgC.h"
#include "dialogs/zolMeshParamsDlgC.h"
#include "dialogs/zolObjectCountDlgC.h"
#include "dialogs/zolObjectResDlgC.h"
#include "dialogs/zolPerspectiveDistDlgC.h"
#include "dialogs/zolQTMovOptsDlgC.h"
#include "dialogs/zolRenFileDlgC.h"
#include "dialogs/zolSketchDlgC.h"
#include "dialogs/zolVerifyAreaDlgC.h"
#include "dialogs/zolViewPropsDlgC.h"
#include "display/view/View.h"
#include "plat/window.h"
#include "testing/test_env.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogWindows.h"
#include "ui/ViewRotationDlg.h"
#include "ui/tests/toolkit_fixture.h"
#include "windows/system/ProgramWindows.h"

namespace {

class DialogFirstPlaceTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // A settings file of the test's own: no dialog has a place stored.
    UseDialogSettingsFile(zoltest::MakeTempFolder("first-place") + "dialogs.ini");
    globals = &context_;
    // The view properties dialog shows the window's view.
    gCurView = gWinView = &view_;
    frame_ = uitest::MakeFrame(uitest::PlainFrameProc);
    // The main window lies on the screen, as a user's does.
    const plat::Rect work = plat::WorkArea();
    ASSERT_TRUE(plat::MoveWindow(frame_, {work.left + 40, work.top + 30, work.right - 40, work.bottom - 30}, false));
  }
  void TearDown() override {
    plat::DestroyWindow(frame_);
    SetFrameWindows(0, 0);
    gCurView = gWinView = nullptr;
    globals = nullptr;
    UseDialogSettingsFile("");
    ToolkitTest::TearDown();
  }
  AppContext context_;
  ViewClass view_;
  plat::Wnd frame_ = 0;
};

TEST_F(DialogFirstPlaceTest, DialogsWithoutAStoredPlaceOpenCentredOnTheMainWindow) {
  ObjectResValues resolution;
  PlanarPropertiesRecord planar{};
  MovieCaptureOptions movie;
  SketchOptions sketch;
  RGBColor colour{};
  double intensity = 1, fontSize = 12;
  using Make = std::function<std::unique_ptr<zolDialog>()>;
  const struct {
    const char* name;
    Make make;
  } cases[] = {
      {"view properties", [] { return std::make_unique<zolViewPropsDlgC>(nullptr, 1); }},
      {"object resolution", [&] { return std::make_unique<zolObjectResDlgC>(&resolution); }},
      {"planar mass properties",
       [&] { return std::make_unique<zolMassProp2DDlgC>(nullptr, &planar, "in", 0, kDlgModal); }},
      {"mass properties", [] { return std::make_unique<zolMassProp3DDlgC>(std::vector<EntData*>{}, 0, kDlgModal); }},
      {"interference", [] { return std::make_unique<zolInterferenceDlgDlgC>(0, kDlgModal); }},
      {"symbol manager", [] { return std::make_unique<zolSymManagerDlgC>(kDlgModal, 0); }},
      {"mesh parameters", [] { return std::make_unique<zolMeshParamsDlgC>(nullptr, 0, 1); }},
      {"line pattern", [] { return std::make_unique<zolLinePatternDlgC>(0, 1.0, 0, kDlgModal); }},
      {"render to file", [] { return std::make_unique<zolRenFileDlgC>(0, kDlgModal); }},
      {"movie options", [&] { return std::make_unique<zolQTMovOptsDlgC>(movie); }},
      {"sketch", [&] { return std::make_unique<zolSketchDlgC>(sketch); }},
      {"PDF options", [] { return std::make_unique<zolPDFOptionsDlgC>(nullptr, "PDF", kDlgModal, 0); }},
      {"save preset", [] { return std::make_unique<zolSavePresetDlgC>("Preset"); }},
      {"area", [] { return std::make_unique<zolVerifyAreaDlgC>(0, kDlgModal); }},
      {"font size", [&] { return std::make_unique<zolFontSizeDlgC>(&fontSize, "pt", 0, kDlgModal); }},
      {"light source", [&] { return std::make_unique<zolLightSourcePropsDlgC>(&colour, &intensity, kDlgModal); }},
      {"object counts", [] { return std::make_unique<zolObjectCountDlgC>(0, kDlgModal); }},
      {"perspective distance", [] { return std::make_unique<zolPerspectiveDistDlgC>(0, kDlgModal); }},
      {"view rotation", [] { return std::make_unique<zolViewRotationDlgC>(2, 2, Pt3D{1, 1, 1}, 12.0, 0, kDlgModal); }},
  };
  zolRect main;
  ASSERT_TRUE(WindowGetRect(frame_, &main, false));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<zolDialog> dialog = c.make();
    ASSERT_TRUE(dialog && dialog->GetSysObj());
    zolRect placed;
    ASSERT_TRUE(dialog->GetRect(placed, 0));
    EXPECT_NEAR((placed.left + placed.right) / 2, (main.left + main.right) / 2, 2);
    EXPECT_NEAR((placed.top + placed.bottom) / 2, (main.top + main.bottom) / 2, 2);
  }
}

}  // namespace
