// The Mesh Parameters dialog over real controls: the settings shown, typed
// values taken on OK (a field without a number keeps the dialog open), and
// the answerer taking the dialog's place for the STL export.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/zolMeshParamsDlgC.h"
#include "files/filters/StlExport.h"
#include "plat/window.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"

namespace {

using uitest::Drain;

class MeshParamsDlgTest : public uitest::ToolkitTest {
 protected:
  void TearDown() override {
    SetMeshParamsDlgAnswerer(nullptr);
    SetMeshParamsAsker({});
    uitest::ToolkitTest::TearDown();
  }
  static void Open(zolMeshParamsDlgC& dialog) {
    ASSERT_TRUE(dialog.GetSysObj());
    plat::ShowWindow(dialog.GetSysObj(), plat::SW_SHOW);
    zolEventDlg opening(DLG_OPENED);
    dialog.DispatchEvent(kIdDialog, &opening);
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
  static std::string Text(zolDialog& d, std::int32_t id) {
    char text[64] = {};
    d.GetControlText(id, text, sizeof text);
    return text;
  }
};

TEST_F(MeshParamsDlgTest, ShowsTheSettingsAndTakesTypedValuesOnOk) {
  zolMeshParamsDlgC dialog(nullptr, 0, 1);
  dialog.Values = FacetSettings{2.5, 0.01, 15, 0, 3};
  Open(dialog);
  EXPECT_EQ(Text(dialog, zolMeshParamsDlgC::kAspectField), "2.5");
  EXPECT_EQ(Text(dialog, zolMeshParamsDlgC::kSurfaceField), "0.01");
  EXPECT_EQ(Text(dialog, zolMeshParamsDlgC::kNormalField), "15");
  EXPECT_EQ(Text(dialog, zolMeshParamsDlgC::kIntegerField), "3");

  Type(dialog, zolMeshParamsDlgC::kNormalField, "not a number");
  Press(dialog, kIdOk);
  EXPECT_EQ(dialog.Values.normalTolerance, 15) << "nothing taken while a field holds no number";

  Type(dialog, zolMeshParamsDlgC::kNormalField, "7.5");
  Type(dialog, zolMeshParamsDlgC::kEdgeField, "0.25");
  Type(dialog, zolMeshParamsDlgC::kIntegerField, "4.9");
  Press(dialog, kIdOk);
  EXPECT_EQ(dialog.RealValue(2), 7.5);
  EXPECT_EQ(dialog.RealValue(3), 0.25);
  EXPECT_EQ(dialog.RealValue(0), 2.5);
  EXPECT_EQ(dialog.IntegerValue(), 4);
}

TEST_F(MeshParamsDlgTest, TheAnswererAnswersForTheExport) {
  InstallMeshParamsDlg();
  int asked = 0;
  SetMeshParamsDlgAnswerer([&](EntData*, FacetSettings& s) {
    ++asked;
    s.normalTolerance = 30;
    return false;
  });
  FacetSettings settings;
  EXPECT_FALSE(RunMeshParamsDlg(nullptr, settings));
  EXPECT_EQ(settings.normalTolerance, 30);
  EXPECT_FALSE(AskStlFacetParameters(nullptr, 2)) << "the export asks through the dialog";
  EXPECT_EQ(asked, 2);
}

}  // namespace
