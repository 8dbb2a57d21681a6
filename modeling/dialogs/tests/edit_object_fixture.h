/*
 * Puts the fixture's own context, entity list, selection and undo manager behind the program's
 * globals for the length of a test, then empties and detaches them in an order the dialog can
 * bear. A test calls Open to select entities and load the dialog, then reaches a field by page id
 * and control id to read it, type into it or check its state. Both kinds of message box end up in
 * one list of texts, which BoxesWith counts. The installed tree works apart from the fixture: it
 * points the folder variables at a temporary tree and drops remembered folders on the way in and
 * out.
 */
#pragma once
// A document of the test's own with an undo manager and a selection, the
// Edit Object dialog opened on picked entities, the fields and buttons of
// one of its pages driven as the user drives them, and the message boxes
// it shows collected; and an installed tree of the test's own whose
// folders hold given files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/FolderList.h"
#include "base/FolderResolver.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/ShellFolders.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditPage.h"
#include "display/view/ColorPalette.h"
#include "plat/message_box.h"
#include "plat/window.h"
#include "testing/test_env.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "ui/zolTabPgMgrControl.h"
#include "undo/UndoManager.h"

namespace editobject_test {

class EditObjectDocumentTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    savedGlobals_ = globals;
    globals = &context_;
    context_.CurDrawWindow = 0;
    savedList_ = gEntList;
    gEntList = &list_;
    gUndo = &undo_;
    savedSelect_ = gSelect;
    gSelect = &select_;
    UseDialogSettingsFile("");
    // The palette is made only if none exists and is not removed in TearDown, so later tests share
    // it.
    if (!ColorPalette::Exists()) ColorPalette::Create();
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      boxes_.push_back(r.text);
      return plat::IDOK;
    });
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes_.push_back(text);
      return 1;
    });
  }
  void TearDown() override {
    // The dialog closes first, while the selection, entities and context it works on are still in
    // place and any box it shows is still answered. The undo records are then cleared before the
    // entities are deleted, and the globals go back last.
    EntEditDlgCommand(0);
    SetMessageBoxDlgAnswerer(nullptr);
    plat::SetMessageBoxAnswerer(nullptr);
    select_.DeselectAll(0);
    gSelect = savedSelect_;
    undo_.ClearAll();
    gUndo = nullptr;
    list_.DeleteAll();
    gEntList = savedList_;
    globals = savedGlobals_;
    ToolkitTest::TearDown();
  }

  // Opens the dialog, or reloads it, on the entities.
  zolEntEditDlgC& Open(const std::vector<EntData*>& entities) {
    select_.DeselectAll(0);
    for (EntData* e : entities) select_.Select(e, 0, 1, 0);
    // A dialog left open by an earlier call is used again. The refresh below runs in both cases,
    // so the pages follow the new selection.
    if (!IsEntEditDlgOpen()) {
      EXPECT_EQ(EntEditDlgCommand(1), 1);
    }
    RefreshEntEditDlg(0);
    return *GetEntEditDlg();
  }
  // Looks among the pages that have a tab, while PageOf looks among all of the dialog's pages, so
  // the two can answer differently for one id.
  static bool HasTab(zolEntEditDlgC& d, std::int32_t page) {
    for (zolEntEditCtlPage* p : d.TabbedPages())
      if (p->GetId() == page) return true;
    return false;
  }
  static zolEntEditCtlPage* PageOf(zolEntEditDlgC& d, std::int32_t page) {
    for (zolEntEditCtlPage* p : d.Pages())
      if (p->GetId() == page) return p;
    return nullptr;
  }
  static zolControl* Field(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    zolEntEditCtlPage* p = PageOf(d, page);
    return p ? p->FindControlById(id) : nullptr;
  }
  // Gives an empty string for a missing page or control as well as for an empty field, so a test
  // expecting "" should also know that the field exists. Text beyond 255 bytes is cut off.
  static std::string Text(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    char text[256] = {};
    if (zolControl* c = Field(d, page, id)) c->GetText(text, sizeof text);
    return text;
  }
  // A missing control counts as not enabled.
  static bool Enabled(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    zolControl* c = Field(d, page, id);
    return c && plat::IsWindowEnabled(c->GetSysObj());
  }
  // The user types into a field.
  static void Type(zolEntEditDlgC& d, std::int32_t page, std::int32_t id, const char* text) {
    zolControl* c = Field(d, page, id);
    // A failed ASSERT leaves only this helper. The test itself goes on with the failure recorded.
    ASSERT_NE(c, nullptr) << id;
    ASSERT_TRUE(plat::SetWindowText(c->GetSysObj(), text));
    // Handles the messages the new text has queued, so the dialog has reacted before the test
    // looks at it.
    uitest::Drain();
  }
  static void Press(zolDialog& d, std::int32_t id) {
    zolEvent press(BTN_CLICKED, kGroupPushBtn, nullptr);
    d.DispatchEvent(id, &press);
  }
  std::size_t BoxesWith(std::uint32_t text) const {
    std::size_t n = 0;
    for (const std::string& b : boxes_) n += b == LanguageText(text) ? 1 : 0;
    // Counts whole texts equal to the language text of that number, so a box with something added
    // or filled in is not counted.
    return n;
  }

  AppContext context_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  UndoManager undo_;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
  std::vector<std::string> boxes_;
};

// An installed tree of its own holding the files (paths below the install
// folder, "RurarIvadev/Decals/logo.bmp"), for as long as the scope lives.
class InstalledTreeScope {
 public:
  InstalledTreeScope(const char* name, std::initializer_list<const char*> files) {
    const std::string root = zoltest::MakeTempFolder(name);
    // The paths are joined without a separator, so root has to end in a slash.
    Set("ZOL_PROGRAM_DIR", root + "install/bin/");
    Set("XDG_DATA_HOME", root + "user/");
    Set("ZOL_COMMON_DATA_DIR", root + "common/");
    // An empty file makes sure the program folder exists even when no files are given.
    zoltest::WriteFile(root + "install/bin/.keep", "");
    for (const char* file : files) zoltest::WriteFile(root + "install/" + file, "");
    // Comes after the variables are set and the files written, so the next lookup sees the new
    // tree and not remembered folders.
    Forget();
  }
  ~InstalledTreeScope() {
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    Forget();
  }
  // The destructor writes the environment back, so a copy would do that a second time and too
  // early.
  InstalledTreeScope(const InstalledTreeScope&) = delete;
  InstalledTreeScope& operator=(const InstalledTreeScope&) = delete;

 private:
  static void Forget() {
    ResetExeFolder();
    FILE_ForgetFolderState();
    FILE_ForgetFolderLists();
  }
  void Set(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    // The old value is copied before setenv runs, since the pointer from getenv may no longer hold
    // after it.
    saved_.emplace_back(name, old ? old : "");
    setenv(name, value.c_str(), 1);
  }
  std::vector<std::pair<std::string, std::string>> saved_;
};

}  // namespace editobject_test
