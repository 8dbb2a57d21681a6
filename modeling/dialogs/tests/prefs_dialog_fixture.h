#pragma once
// A preferences dialog over a fresh folder tree, opened on one page, for the
// tests of single pages driven by their own events.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/tests/folder_fixture.h"
#include "dialogs/zolPrefsDlgC.h"
#include "plat/window.h"
#include "preferences/PrefsMgr.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"

class PrefsPageFixture : public FolderFixture {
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
    uitest::Drain();
    SetToolkitEventPump({});
    FolderFixture::TearDown();
  }
  // The dialog showing the page of that name.
  std::unique_ptr<zolPrefsDlgC> OpenOn(const std::string& page) {
    auto dialog = std::make_unique<zolPrefsDlgC>(prefs_.get());
    zolEventDlg opened(DLG_OPENED);
    dialog->DispatchEvent(kIdDialog, &opened);
    zolListPgMgrControl* list = dialog->PageList();
    EXPECT_TRUE(list->SelectText(page.c_str()));
    zolEventList event(LIST_SELCHANGE, list);
    dialog->DispatchEvent(list->GetId(), &event);
    return dialog;
  }
  static void Press(zolDialog& dialog, std::int32_t id) {
    zolEvent press(BTN_CLICKED, kGroupPushBtn, dialog.FindControlById(id));
    dialog.DispatchEvent(id, &press);
  }
};
