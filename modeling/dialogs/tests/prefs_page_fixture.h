#pragma once
// A preferences dialog on a manager of its own, opened on one page and
// driven by the dialog's events, for the tests of single pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/tests/folder_fixture.h"
#include "dialogs/zolPrefsCtlPage.h"
#include "dialogs/zolPrefsDlgC.h"
#include "preferences/PrefsMgr.h"
#include "ui/DialogWindows.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "plat/window.h"

namespace prefstest {

class PageFixture : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    ASSERT_TRUE(plat::test::EnsureApplication());
    SetToolkitEventPump({GetNextEvent, TrackMouse});
    InstallPreferencesDialog();
    prefs_ = std::make_unique<PrefsMgr>();
    prefs_->LoadGroups();
  }
  void TearDown() override {
    prefs_.reset();
    SetPrefsColorAnswerer(nullptr);
    uitest::Drain();
    SetToolkitEventPump({});
    FolderFixture::TearDown();
  }
  // The dialog, shown on the page titled by the text id; the page in *page.
  template <class Page>
  std::unique_ptr<zolPrefsDlgC> Open(std::uint32_t titleText, Page** page) {
    auto dialog = std::make_unique<zolPrefsDlgC>(prefs_.get());
    WindowShow(dialog->GetSysObj(), true);
    zolEventDlg opened(DLG_OPENED);
    dialog->DispatchEvent(kIdDialog, &opened);
    zolListPgMgrControl* list = dialog->PageList();
    const std::string title = LanguageText(titleText);
    EXPECT_TRUE(list->SelectText(title.c_str()));
    zolEventList event(LIST_SELCHANGE, list);
    dialog->DispatchEvent(list->GetId(), &event);
    *page = dynamic_cast<Page*>(list->Pages().FindPageByName(title.c_str()));
    EXPECT_NE(*page, nullptr);
    return dialog;
  }
  static void Press(zolDialog& dialog, std::int32_t id) {
    zolEvent press(BTN_CLICKED, kGroupPushBtn, dialog.FindControlById(id));
    dialog.DispatchEvent(id, &press);
  }
  static std::string Text(zolDialog& dialog, std::int32_t id) {
    char text[64] = {};
    dialog.GetControlText(id, text, sizeof text);
    return text;
  }
  static std::string UserKey(const char* section, const char* key) {
    return IniFile(FILE_GetFilePath(2, 0), false).GetString(section, key);
  }

  std::unique_ptr<PrefsMgr> prefs_;
};

}  // namespace prefstest
