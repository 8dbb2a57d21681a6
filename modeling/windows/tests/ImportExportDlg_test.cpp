// The Import and Export dialog over the real filters: the file type tables
// as each mode lists them, the remembered choice, the tabs, the switches and
// line ends, an export of one file per selected object, and attach mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/FileSpec.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/document/FileCommands.h"
#include "base/document/FileDialog.h"
#include "base/document/FileDocumentHooks.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/LineClass.h"
#include "dialogs/ImportExportRun.h"
#include "dialogs/zolImportExportDlgC.h"
#include "files/filters/zolEPSFilterC.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "preferences/PrefsMgr.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "ui/zolTabPgMgrControl.h"
#include "windows/system/ProgramWindows.h"
#include "ui/tests/list_steps.h"
#include "windows/tests/ShellFixture.h"

namespace {

namespace fs = std::filesystem;
using Dlg = zolImportExportDlgC;

std::vector<std::string> Listed(const FilterList& filters, bool forImport) {
  std::vector<std::string> texts;
  for (const auto& f : filters)
    if (const char* d = f->GetDescription(forImport)) texts.emplace_back(d);
  return texts;
}

std::vector<std::string> Items(const zolDialog& dialog, std::int32_t id) { return uitest::ListItems(dialog, id); }

bool Enabled(const zolDialog& dialog, std::int32_t id) {
  const zolControl* c = dialog.FindControlById(id);
  return c && plat::IsWindowEnabled(c->GetSysObj());
}

bool Shown(const zolDialog& dialog, std::int32_t id) {
  const zolControl* c = dialog.FindControlById(id);
  return c && c->IsShown();
}

class ImportExportDlgTest : public StagedShellTest {
 protected:
  void TearDown() override {
    SetImportExportDlgAnswerer({});
    FileDialog::SetChooser({});
    StagedShellTest::TearDown();
  }
  static void Open(Dlg& dialog) {
    plat::ShowWindow(dialog.GetSysObj(), plat::SW_SHOWNOACTIVATE);
    zolEventDlg opened(DLG_OPENED);
    dialog.DispatchEvent(Dlg::kDialogId, &opened);
  }
  static void Choose(Dlg& dialog, std::int32_t id, const std::string& text) {
    ASSERT_TRUE(uitest::ChooseListText(dialog, id, text)) << text;
  }
  static void ShowTab(Dlg& dialog, std::int32_t pageId) {
    auto* tabs = dynamic_cast<zolTabPgMgrControl*>(dialog.FindControlById(Dlg::kTabs));
    ASSERT_TRUE(tabs && tabs->ShowPage(pageId));
    zolEvent changed(TAB_CHANGED, kGroupTabSet, tabs);
    dialog.DispatchEvent(Dlg::kTabs, &changed);
  }
  static void Click(Dlg& dialog, std::int32_t id, std::int16_t reason) {
    zolEvent press(reason, reason == BTN_CLICKED ? kGroupPushBtn : kGroupCheckBtn, dialog.FindControlById(id));
    dialog.DispatchEvent(id, &press);
  }
  static void Tick(Dlg& dialog, std::int32_t id, bool on) {
    auto* box = dynamic_cast<zolCheckBtnControl*>(dialog.FindControlById(id));
    ASSERT_NE(box, nullptr);
    box->SetChecked(on ? 1 : 0);
    Click(dialog, id, CHK_CLICKED);
  }
  static void Keep(const char* section, const std::string& choice) {
    IniFile(DialogSettingsFilePath()).SetString(section, "CurFilter", choice.c_str());
  }
};

// Each list shows the rows of its direction once each, in table order; a
// PDF attachment is offered no PDF row.
TEST_F(ImportExportDlgTest, TheTablesListedPerDirection) {
  const struct {
    std::int16_t mode, attach;
    std::size_t formats, applications;
  } cases[] = {{1, 0, 21, 29}, {0, 0, 23, 29}, {0, 1, 22, 28}};
  const std::string raster = LanguageText(5545);
  SetEpsWriter([](const FileSpec&) { return true; });  // the shell's, which the EPS row needs
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " attach " + std::to_string(c.attach));
    Dlg dialog(nullptr, c.mode, 0, c.attach);
    ASSERT_TRUE(dialog.GetSysObj());
    const bool forImport = c.mode == 1;
    for (const auto& [filters, count, listId] : {std::tuple{&dialog.Formats(), c.formats, Dlg::kFormatsList},
                                                 std::tuple{&dialog.Applications(), c.applications, Dlg::kApplicationsList}}) {
      std::vector<std::string> texts = Listed(*filters, forImport);
      EXPECT_EQ(texts.size(), count);
      EXPECT_EQ(std::count(texts.begin(), texts.end(), raster), forImport && listId == Dlg::kApplicationsList ? 0 : 1)
          << "a raster row at most once per list";
      for (const std::string& text : texts) {
        zolFileFilterC* found = listId == Dlg::kFormatsList ? dialog.FindFormatFilter(text.c_str())
                                                            : dialog.FindApplicationFilter(text.c_str());
        ASSERT_NE(found, nullptr) << text;
        EXPECT_STREQ(found->GetDescription(forImport), text.c_str());
      }
      std::sort(texts.begin(), texts.end());
      EXPECT_EQ(std::adjacent_find(texts.begin(), texts.end()), texts.end()) << "descriptions are unique";
    }
    Open(dialog);
    EXPECT_EQ(Items(dialog, Dlg::kFormatsList), Listed(dialog.Formats(), forImport)) << "in table order";
    EXPECT_EQ(Items(dialog, Dlg::kApplicationsList), Listed(dialog.Applications(), forImport));
    const std::vector<std::string> formats = Items(dialog, Dlg::kFormatsList);
    EXPECT_EQ(std::count(formats.begin(), formats.end(), "*.PDF"), c.mode == 0 && !c.attach ? 1 : 0);
    EXPECT_EQ(dialog.FindFormatFilter("*.stp, *.step"), nullptr) << "found by exact text";
    EXPECT_EQ(dialog.FindFormatFilter(nullptr), nullptr);
  }

  SetEpsWriter(nullptr);

  // Rows by application: which way each goes and the file type it shows.
  Dlg exporting(nullptr, 0, 0, 0), importing(nullptr, 1, 0, 0);
  const struct {
    const char* row;
    bool imports, exports;
    const char* extension;
  } rows[] = {{"CATIA v5", true, true, "stl"},     {"3dMAX", true, true, "stl"},        {"I-DEAS", false, true, "wrl"},
              {"Think3", false, true, "wrl"},      {"Truespace", true, false, "cob"},   {"Rhinoceros 3d", true, false, "3dm"},
              {"3D Studio", true, false, "3ds"},   {"Claris CAD", true, false, "ccad"}, {"SolidWorks", true, true, "x_t"},
              {"Pelmor", true, true, "pn"},        {"Autodesk AutoCAD", true, true, "dwg"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(importing.FindApplicationFilter(r.row) != nullptr, r.imports);
    zolFileFilterC* filter = exporting.FindApplicationFilter(r.row);
    EXPECT_EQ(filter != nullptr, r.exports);
    if (!filter) filter = importing.FindApplicationFilter(r.row);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(Dlg::FilterExtensionText(*filter), LanguageText(2699) + " (*." + r.extension + ")");
  }
  // One class under two rows keeps two sets of options.
  EXPECT_NE(exporting.FindFormatFilter("*.SAT"), exporting.FindApplicationFilter("3D"));
  EXPECT_EQ(exporting.FindFormatFilter("*.SAT")->GetTypeId(), exporting.FindApplicationFilter("3D")->GetTypeId());
}

// Opening restores the last format confirmed; a kept text that names no
// format (an application row, a text no description can be) selects
// nothing, and OK then waits for a choice.
TEST_F(ImportExportDlgTest, OpeningRestoresTheKeptFormat) {
  const struct {
    const char* kept;
    const char* current;  // null: nothing selected
  } cases[] = {{"", "*.PN"},
               {"*.stp, *.step", "*.STP, *.STEP"},
               {"SolidWorks", nullptr},
               {"*.STP, *.STEP and more than thirty-two characters", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    Keep("Import", c.kept);
    Dlg dialog(nullptr, 1, 0, 0);
    Open(dialog);
    EXPECT_EQ(dialog.CurrentFilter(), c.current ? dialog.FindFormatFilter(c.current) : nullptr);
    if (!c.current) {
      Click(dialog, Dlg::kOk, BTN_CLICKED);
      EXPECT_EQ(dialog.Ran(), -1) << "OK without a filter does nothing";
    }
  }
  EXPECT_EQ(IniFile(DialogSettingsFilePath()).GetString("Export", "CurFilter"), "") << "each mode its own section";
}

// Export: the line ends show for text outputs, carriage return and line
// feed at every opening; one file per object only with the selection.
TEST_F(ImportExportDlgTest, ExportSwitchesAndLineEnds) {
  Dlg dialog(nullptr, 0, 0, 0);
  Open(dialog);
  EXPECT_TRUE(Shown(dialog, Dlg::kSelectionOnly));
  EXPECT_TRUE(Shown(dialog, Dlg::kEachObject));
  EXPECT_FALSE(Enabled(dialog, Dlg::kEachObject));
  Tick(dialog, Dlg::kSelectionOnly, true);
  EXPECT_TRUE(Enabled(dialog, Dlg::kEachObject));
  Tick(dialog, Dlg::kEachObject, true);
  Tick(dialog, Dlg::kSelectionOnly, false);
  EXPECT_FALSE(Enabled(dialog, Dlg::kEachObject));
  EXPECT_EQ(dynamic_cast<zolCheckBtnControl*>(dialog.FindControlById(Dlg::kEachObject))->IsChecked(), 0);

  for (const std::string& text : Items(dialog, Dlg::kFormatsList)) {
    Choose(dialog, Dlg::kFormatsList, text);
    ASSERT_EQ(dialog.CurrentFilter(), dialog.FindFormatFilter(text.c_str()));
    EXPECT_EQ(Shown(dialog, Dlg::kLineEndList), dialog.CurrentFilter()->GetFlag() != 0) << text;
  }
  char buffer[3] = {};
  EXPECT_STREQ(dialog.GetLineEnd(nullptr, 0), "\r\n");
  EXPECT_EQ(dialog.GetLineEnd(buffer, sizeof buffer), buffer);
  EXPECT_STREQ(buffer, "\r\n");
  char tight[2] = {};
  EXPECT_STREQ(dialog.GetLineEnd(tight, sizeof tight), "\r\n") << "the constant when it does not fit";

  Dlg importing(nullptr, 1, 0, 0);
  Open(importing);
  EXPECT_FALSE(Shown(importing, Dlg::kSelectionOnly));
  EXPECT_FALSE(Shown(importing, Dlg::kEachObject));
  Choose(importing, Dlg::kFormatsList, "*.STP, *.STEP");
  EXPECT_FALSE(Shown(importing, Dlg::kLineEndList)) << "imports write nothing";
}

// The applications tab with nothing chosen keeps the filter of the formats
// tab, its page hidden; a choice there shows its file type.
TEST_F(ImportExportDlgTest, TabsKeepOrChangeTheCurrentFilter) {
  Dlg dialog(nullptr, 0, 0, 0);
  Open(dialog);
  Choose(dialog, Dlg::kFormatsList, "*.STP, *.STEP");
  zolFileFilterC* step = dialog.CurrentFilter();
  ShowTab(dialog, Dlg::kApplicationsPageId);
  EXPECT_EQ(dialog.CurrentFilter(), step);
  EXPECT_TRUE(Shown(dialog, Dlg::kApplicationsPlaceholder));
  Choose(dialog, Dlg::kApplicationsList, "SolidWorks");
  EXPECT_EQ(dialog.CurrentFilter(), dialog.FindApplicationFilter("SolidWorks"));
  char text[64] = {};
  dialog.FindControlById(Dlg::kApplicationsPlaceholder)->GetText(text, sizeof text);
  EXPECT_EQ(std::string(text), LanguageText(2699) + " (*.x_t)");
  ShowTab(dialog, Dlg::kFormatsPageId);
  EXPECT_EQ(dialog.CurrentFilter(), step) << "the formats list's choice";
}

// One file per selected object: names made safe and unique, a file per
// object holding that object alone, the selection given back.
TEST_F(ImportExportDlgTest, OneFilePerSelectedObject) {
  const std::string folder = zoltest::MakeTempFolder("each-object") + "/";
  std::vector<EntData*> lines;
  for (const char* name : {"A", "B", "A", "../x", ""}) {
    LineClass* line = LineClass::ConstructFromTwoPoints({0, 0, 0}, {1, 2, 0});
    if (*name) line->SetName(name);
    line->Header.Selected = 1;
    gEntList->Append(line);
    lines.push_back(line);
  }
  LineClass* unselected = LineClass::ConstructFromTwoPoints({0, 0, 0}, {5, 0, 0});
  gEntList->Append(unselected);
  FileDialog::SetChooser([folder](bool open, short, FileSpec& spec) {
    EXPECT_FALSE(open);
    EXPECT_EQ(spec.Name(), LanguageText(605) + ".ai") << "the proposal";
    spec = FileSpec(folder.c_str(), "part.ai");
    return true;
  });
  SetImportExportDlgAnswerer([](Dlg& dialog) {
    Choose(dialog, Dlg::kFormatsList, "*.AI");
    Tick(dialog, Dlg::kSelectionOnly, true);
    Tick(dialog, Dlg::kEachObject, true);
    return 1;
  });
  ASSERT_TRUE(FILE_ExportCommand());
  std::vector<std::string> written;
  for (const auto& entry : fs::directory_iterator(folder)) written.push_back(entry.path().filename().string());
  std::sort(written.begin(), written.end());
  ASSERT_EQ(written.size(), 5u) << ::testing::PrintToString(written);
  for (const char* name : {"part_A.ai", "part_A_2.ai", "part_B.ai", "part_..x.ai"})
    EXPECT_NE(std::find(written.begin(), written.end(), name), written.end()) << name;
  for (const std::string& name : written) EXPECT_EQ(name.rfind("part_", 0), 0u) << name << ": the unnamed line too";
  for (const std::string& name : written) {
    std::ifstream in(folder + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\r\n"), std::string::npos) << name << ": the chosen line ends";
  }
  for (EntData* line : lines) EXPECT_EQ(line->Header.Selected, 1);
  EXPECT_EQ(unselected->Header.Selected, 0);
}

// A DXF export through the dialog writes its file; the two-line progress
// window it shows is the program's own and goes at shutdown.
TEST_F(ImportExportDlgTest, DxfExportWritesTheChosenFile) {
  const std::string folder = zoltest::MakeTempFolder("dxf-export") + "/";
  gEntList->Append(LineClass::ConstructFromTwoPoints({0, 0, 0}, {3, 4, 0}));
  FileDialog::SetChooser([folder](bool, short, FileSpec& spec) {
    spec = FileSpec(folder.c_str(), "plan.dxf");
    return true;
  });
  SetImportExportDlgAnswerer([](Dlg& dialog) {
    Choose(dialog, Dlg::kFormatsList, "*.DXF");
    return 1;
  });
  ASSERT_TRUE(FILE_ExportCommand());
  EXPECT_GT(fs::file_size(folder + "plan.dxf"), 0u);
}

// Attach mode chooses only: OK runs nothing, even without a filter; the
// chosen format is written later.
TEST_F(ImportExportDlgTest, AttachModeChoosesAndWritesLater) {
  const PrefsMgr prefs;  // which keeps the document's name
  CurrentFileSpec() = FileSpec("/tmp/", "plan.v2.pn");
  Keep("AttachFile", "no such format");
  Dlg empty(nullptr, 0, 0, 1);
  Open(empty);
  EXPECT_EQ(empty.CurrentFilter(), nullptr);
  Click(empty, Dlg::kOk, BTN_CLICKED);
  EXPECT_EQ(empty.Ran(), -1);
  char ok[16] = {};
  empty.FindControlById(Dlg::kOk)->GetText(ok, sizeof ok);
  EXPECT_EQ(std::string(ok), LanguageText(5712));

  Dlg dialog(nullptr, 0, 0, 1);
  Open(dialog);
  Choose(dialog, Dlg::kFormatsList, "*.AI");
  Click(dialog, Dlg::kOk, BTN_CLICKED);
  EXPECT_EQ(dialog.Ran(), -1) << "nothing exported on OK";
  EXPECT_EQ(dialog.GetAttachFileName(), "plan.ai");
  EXPECT_EQ(IniFile(DialogSettingsFilePath()).GetString("AttachFile", "CurFilter"), "*.AI");
  gEntList->Append(LineClass::ConstructFromTwoPoints({0, 0, 0}, {1, 0, 0}));
  const std::string path = zoltest::MakeTempFolder("attach") + "/plan.ai";
  EXPECT_TRUE(dialog.ExportToFile(path.c_str()));
  EXPECT_GT(fs::file_size(path), 0u);
}

// The Export dialog while it is shown; 0 before it opens.
plat::Wnd ShownExportDialog() {
  for (int slot = 0; slot < DialogWindowSlotCount(); ++slot) {
    const plat::Wnd w = DialogWindowInSlot(slot);
    char caption[64] = {};
    if (w && plat::IsWindowVisible(w) && plat::GetWindowText(w, caption, sizeof caption) &&
        caption == LanguageText(2695))
      return w;
  }
  return 0;
}

// The user's modal run: the dialog opens from File > Export and its Cancel
// button ends it; nothing is exported and no choice is kept.
void ClickCancelOfExport() {
  if (const plat::Wnd w = ShownExportDialog()) {
    const plat::Wnd cancel = plat::GetDlgItem(w, Dlg::kCancel);
    plat::test::Mouse(cancel, plat::WM_LBUTTONDOWN, {5, 5}, plat::MK_LBUTTON);
    plat::test::Mouse(cancel, plat::WM_LBUTTONUP, {5, 5}, 0);
  }
}

TEST_F(ImportExportDlgTest, TheModalRunEndsWithCancel) {
  FileDialog::SetChooser([](bool, short, FileSpec&) {
    ADD_FAILURE() << "nothing is exported after Cancel";
    return false;
  });
  const std::uint32_t timer = plat::SetTimer(0, 0, 5, ClickCancelOfExport);
  EXPECT_FALSE(FILE_ExportCommand());
  plat::KillTimer(0, timer);
  EXPECT_EQ(IniFile(DialogSettingsFilePath()).GetString("Export", "CurFilter"), "");
}

// Escape pressed wherever the keyboard is in the dialog ends it as Cancel
// does; the Cancel button only stands in when Escape was not heard.
int gEscapeTicks = 0;
void PressEscapeInExport() {
  const plat::Wnd w = ShownExportDialog();
  if (!w) return;
  if (++gEscapeTicks > 20) {
    ClickCancelOfExport();
    return;
  }
  // The keyboard is where the dialog opens it: in the list of formats.
  zolDialog* dialog = nullptr;
  ASSERT_TRUE(GetDialogObject(w, &dialog) && dialog);
  const plat::Wnd focus = dialog->FindControlById(Dlg::kFormatsListBox)->GetSysObj();
  plat::SetFocus(focus);
  plat::test::Key(focus, plat::VK_ESCAPE, "\x1b");
  plat::test::KeyUp(focus, plat::VK_ESCAPE);
}

TEST_F(ImportExportDlgTest, EscapeEndsTheRunAsCancelDoes) {
  FileDialog::SetChooser([](bool, short, FileSpec&) {
    ADD_FAILURE() << "nothing is exported after Escape";
    return false;
  });
  gEscapeTicks = 0;
  const std::uint32_t timer = plat::SetTimer(0, 0, 5, PressEscapeInExport);
  EXPECT_FALSE(FILE_ExportCommand());
  plat::KillTimer(0, timer);
  EXPECT_LE(gEscapeTicks, 20) << "Escape did not end the dialog";
}

// The proposed export name is the document's without its extension.
TEST_F(ImportExportDlgTest, TheProposalDropsTheDocumentsExtension) {
  const struct {
    const char *document, *proposal;
  } cases[] = {{"part.pn", "part.stp"}, {"a.b.pn", "a.b.stp"}, {"plain", "plain.stp"}};
  for (const auto& c : cases) {
    CurrentFileSpec() = FileSpec("/tmp/", c.document);
    EXPECT_EQ(ProposedExportName("stp"), c.proposal) << c.document;
  }
}

// Opened for the first time the dialog stands centred on the drawing window
// at its widest.
TEST_F(ImportExportDlgTest, TheDialogOpensCentredAtItsWidest) {
  const plat::Wnd drawing = GetViewWindowHandle(100);
  ASSERT_NE(drawing, plat::Wnd{});
  plat::Rect view;
  plat::GetWindowRect(drawing, &view);
  for (const std::int16_t mode : {std::int16_t{0}, std::int16_t{1}}) {
    // No place kept from an earlier opening.
    std::filesystem::remove(DialogSettingsFilePath());
    Dlg dialog(nullptr, mode, 0, 0);
    Open(dialog);
    plat::Rect placed;
    plat::GetWindowRect(dialog.GetSysObj(), &placed);
    EXPECT_NEAR(placed.left + placed.right, view.left + view.right, 4) << (mode ? "import" : "export");
  }
  Drain();
}

}  // namespace
