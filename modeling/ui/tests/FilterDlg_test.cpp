// The Import and Export dialogs over real controls: the lists by direction,
// a filter's options page built on the dialog and read back, the page of the
// filter chosen before hidden, and the commands answered without a dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/document/FileCommands.h"
#include "dialogs/zolFilterDlgC.h"
#include "files/filters/zolIGSFilterC.h"
#include "files/filters/zolNativeFilters.h"
#include "ui/tests/toolkit_fixture.h"

namespace {

class FilterDlgTest : public uitest::ToolkitTest {};

TEST_F(FilterDlgTest, OptionsPagesOnRealControls) {
  zolFilterDlgC dialog(false);
  ASSERT_TRUE(dialog.GetSysObj());
  // The first export filter is the native one: its version list is there.
  ASSERT_TRUE(dialog.HasControl(zolPelmorFilterC::kVersionList));
  dialog.SelectItem(zolPelmorFilterC::kVersionList, 3);
  EXPECT_EQ(dialog.SelectedItem(zolPelmorFilterC::kVersionList), 3);
  EXPECT_EQ(dialog.SelectedText(zolPelmorFilterC::kVersionList), "v6");

  // Choosing IGES hides the native page and builds the IGES page.
  int iges = -1;
  for (int i = 0; i < 12; ++i) {
    dialog.Choose(i);
    if (dialog.HasControl(zolIGSFilterC::kSystemList)) {
      iges = i;
      break;
    }
  }
  ASSERT_GE(iges, 0);
  dialog.SetChecked(zolIGSFilterC::kMsboCheck, true);
  EXPECT_TRUE(dialog.IsChecked(zolIGSFilterC::kMsboCheck));
  dialog.SetChecked(zolIGSFilterC::kMsboCheck, false);
  EXPECT_FALSE(dialog.IsChecked(zolIGSFilterC::kMsboCheck));
  dialog.SetChecked(zolIGSFilterC::kCurves3d, true);
  EXPECT_TRUE(dialog.IsChecked(zolIGSFilterC::kCurves3d));
  EXPECT_EQ(dialog.Chosen(), nullptr);  // not accepted
}

TEST_F(FilterDlgTest, CommandsListByDirection) {
  std::vector<std::string> imports, exports;
  SetFilterDlgAnswerer([&](bool forImport, const std::vector<std::string>& descriptions) {
    (forImport ? imports : exports) = descriptions;
    return -1;
  });
  FILE_SetFilterDialogCommands({RunImportFilterDlg, RunExportFilterDlg});
  EXPECT_FALSE(FILE_ImportCommand());
  EXPECT_FALSE(FILE_ExportCommand());
  SetFilterDlgAnswerer({});
  FILE_SetFilterDialogCommands({});
  auto has = [](const std::vector<std::string>& list, const std::string& text) {
    for (const std::string& d : list)
      if (d == text) return true;
    return false;
  };
  EXPECT_TRUE(has(imports, "*.IGS, *.IGES"));
  EXPECT_TRUE(has(exports, "*.IGS, *.IGES"));
  EXPECT_FALSE(has(imports, "Tarvex Draft"));
  EXPECT_TRUE(has(exports, "Tarvex Draft"));
  EXPECT_TRUE(has(exports, "*.QM"));
  EXPECT_FALSE(has(imports, "*.QM"));
}

}  // namespace
