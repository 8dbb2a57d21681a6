// The Import and Export dialogs over real controls: the lists by direction,
// a filter's options page built on the dialog and read back, the page of the
// filter chosen before hidden, and the commands answered without a dialog.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/document/FileCommands.h"
#include "base/LanguageText.h"
#include "base/tests/staged_strings.h"
#include "dialogs/zolFilterDlgC.h"
#include "files/filters/zolIGSFilterC.h"
#include "files/filters/zolNativeFilters.h"
#include "files/filters/zolSTLFilterC.h"
#include "plat/control.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/tests/toolkit_fixture.h"

namespace {

class FilterDlgTest : public uitest::ToolkitTest {};

// A shown text, check box, radio button or frame of a filter's page.
struct ShownLabel {
  std::string text;
  int width = 0, needed = 0;
};

// The page's controls take the ids from 1000 on, in the order they were made;
// the dialog is shown, so that only the page's shown controls are visible.
std::vector<ShownLabel> ShownLabels(const zolFilterDlgC& dialog) {
  std::vector<ShownLabel> labels;
  plat::ShowWindow(dialog.GetSysObj(), plat::SW_SHOW);
  for (int id = 1000; id < 1400; ++id) {
    const plat::Wnd w = plat::GetDlgItem(dialog.GetSysObj(), id);
    if (!w || !plat::IsWindowVisible(w)) continue;
    char cls[32] = {};
    plat::GetClassName(w, cls, sizeof cls);
    if (std::string(cls) != plat::kButtonClass && std::string(cls) != plat::kStaticClass) continue;
    char text[256] = {};
    plat::GetWindowText(w, text, sizeof text);
    plat::Rect r;
    plat::GetWindowRect(w, &r);
    labels.push_back({text, r.Width(), plat::GetControlFitSize(w).x});
  }
  return labels;
}

std::set<std::string> TextsOf(const std::vector<ShownLabel>& labels) {
  std::set<std::string> texts;
  for (const ShownLabel& l : labels) texts.insert(l.text);
  return texts;
}

// Every page of both directions shows only its own controls, each with its
// English words whole.
TEST_F(FilterDlgTest, EachPageShowsItsOwnLabelsWhole) {
  const StagedStrings strings;
  ASSERT_TRUE(strings.Loaded());
  for (const bool forImport : {false, true}) {
    zolFilterDlgC dialog(forImport);
    ASSERT_TRUE(dialog.GetSysObj());
    const std::vector<zolFileFilterC*> listed = FiltersFor(BuildFilterList(nullptr), forImport);
    for (int i = 0; i < static_cast<int>(listed.size()); ++i) {
      dialog.Choose(i);
      for (const ShownLabel& label : ShownLabels(dialog)) {
        SCOPED_TRACE((forImport ? "import page " : "export page ") + std::to_string(i) + ": \"" + label.text + "\"");
        EXPECT_FALSE(label.text.empty());
        EXPECT_GE(label.width, label.needed);
      }
    }
  }
  // The STL export page after the native one: its own frame and buttons.
  zolFilterDlgC dialog(false);
  const std::set<std::string> before = TextsOf(ShownLabels(dialog));
  EXPECT_TRUE(before.count(LanguageText(791))) << "the native page first";
  for (int i = 0; i < 20 && !dialog.HasControl(zolSTLFilterC::kTextButton); ++i) dialog.Choose(i);
  const std::set<std::string> stl = TextsOf(ShownLabels(dialog));
  EXPECT_TRUE(stl.count("Text (ASCII)"));
  EXPECT_TRUE(stl.count("Binary"));
  EXPECT_TRUE(stl.count("STL format"));
  EXPECT_FALSE(stl.count(LanguageText(791)));
}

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
