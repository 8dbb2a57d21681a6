// The Import and Export dialog's filter pages over real controls: every
// row's page of both modes and both tabs shows its own labels whole, and a
// page's calls by key reach the current filter's controls.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/tests/staged_strings.h"
#include "dialogs/zolImportExportDlgC.h"
#include "files/filters/zolIGSFilterC.h"
#include "files/filters/zolNativeFilters.h"
#include "plat/control.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/tests/list_steps.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "ui/zolTabPgMgrControl.h"

namespace {

using Dlg = zolImportExportDlgC;

class ImportExportPagesTest : public uitest::ToolkitTest {
 protected:
  static void Open(Dlg& dialog) {
    plat::ShowWindow(dialog.GetSysObj(), plat::SW_SHOWNOACTIVATE);
    zolEventDlg opened(DLG_OPENED);
    dialog.DispatchEvent(Dlg::kDialogId, &opened);
  }
  static std::vector<std::string> Items(const zolDialog& dialog, std::int32_t id) { return uitest::ListItems(dialog, id); }
  static void Choose(Dlg& dialog, std::int32_t id, const std::string& text) {
    ASSERT_TRUE(uitest::ChooseListText(dialog, id, text)) << text;
  }
  static void ShowTab(Dlg& dialog, std::int32_t pageId) {
    auto* tabs = dynamic_cast<zolTabPgMgrControl*>(dialog.FindControlById(Dlg::kTabs));
    ASSERT_TRUE(tabs && tabs->ShowPage(pageId));
    zolEvent changed(TAB_CHANGED, kGroupTabSet, tabs);
    dialog.DispatchEvent(Dlg::kTabs, &changed);
  }
};

// A shown text, check box, radio button or frame of a filter's page.
struct ShownLabel {
  std::string text;
  int width = 0, needed = 0;
};

// The pages' controls take the ids from 1000 (formats) and 3000
// (applications) on; the dialog is shown, so only shown controls count.
std::vector<ShownLabel> ShownLabels(const zolDialog& dialog) {
  std::vector<ShownLabel> labels;
  for (int first : {1000, 3000})
    for (int id = first; id < first + 600; ++id) {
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

// Every row's page of both modes and both tabs shows its English words
// whole, inside the options frame; the native export page keeps its choice.
TEST_F(ImportExportPagesTest, EachPageShowsItsOwnLabelsWhole) {
  const StagedStrings strings;
  ASSERT_TRUE(strings.Loaded());
  int seen = 0;
  for (const std::int16_t mode : {std::int16_t{0}, std::int16_t{1}}) {
    Dlg dialog(nullptr, mode, 0, 0);
    Open(dialog);
    for (const auto& [listId, pageId] : {std::pair{Dlg::kFormatsList, Dlg::kFormatsPageId},
                                         std::pair{Dlg::kApplicationsList, Dlg::kApplicationsPageId}}) {
      ShowTab(dialog, pageId);
      for (const std::string& row : Items(dialog, listId)) {
        Choose(dialog, listId, row);
        plat::Rect frame;
        plat::GetWindowRect(dialog.FindControlById(listId == Dlg::kFormatsList ? Dlg::kFormatsOptionsBox
                                                                                : Dlg::kApplicationsOptionsBox)
                                ->GetSysObj(),
                            &frame);
        for (const ShownLabel& label : ShownLabels(dialog)) {
          SCOPED_TRACE((mode ? "import " : "export ") + row + ": \"" + label.text + "\"");
          EXPECT_FALSE(label.text.empty());
          EXPECT_GE(label.width, label.needed);
          ++seen;
        }
        EXPECT_LE(frame.Width(), 600) << row;
      }
    }
  }
  EXPECT_GT(seen, 100);
  Dlg dialog(nullptr, 0, 0, 0);
  Open(dialog);
  ASSERT_EQ(dialog.CurrentFilter(), dialog.FindFormatFilter("*.PN"));
  FilterPage& page = dialog.CurrentPage();
  ASSERT_TRUE(page.HasControl(zolPelmorFilterC::kVersionList));
  page.SelectItem(zolPelmorFilterC::kVersionList, 3);
  EXPECT_EQ(page.SelectedText(zolPelmorFilterC::kVersionList), "v6");
  Choose(dialog, Dlg::kFormatsList, "*.IGS, *.IGES");
  EXPECT_TRUE(dialog.CurrentPage().HasControl(zolIGSFilterC::kSystemList));
  EXPECT_FALSE(page.HasControl(zolPelmorFilterC::kVersionList)) << "the page is the IGES filter's now";
}

// The dialog opens as wide as its widest page needs: choosing another
// format leaves its width, and so its OK button, where they were.
TEST_F(ImportExportPagesTest, OkStaysPutWhateverFormatIsChosen) {
  const StagedStrings strings;
  ASSERT_TRUE(strings.Loaded());
  for (const std::int16_t mode : {std::int16_t{0}, std::int16_t{1}}) {
    Dlg dialog(nullptr, mode, 0, 0);
    Open(dialog);
    const auto place = [&] {
      plat::Rect ok, client;
      plat::GetWindowRect(dialog.FindControlById(Dlg::kOk)->GetSysObj(), &ok);
      plat::GetClientRect(dialog.GetSysObj(), &client);
      return std::pair{ok.left, client.Width()};
    };
    const auto opened = place();
    for (const auto& [listId, pageId] : {std::pair{Dlg::kFormatsList, Dlg::kFormatsPageId},
                                         std::pair{Dlg::kApplicationsList, Dlg::kApplicationsPageId}}) {
      ShowTab(dialog, pageId);
      for (const std::string& row : Items(dialog, listId)) {
        Choose(dialog, listId, row);
        EXPECT_EQ(place(), opened) << (mode ? "import " : "export ") << row;
      }
    }
  }
}

}  // namespace
