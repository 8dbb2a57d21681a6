#pragma once
// Dialogs that edit records of the current model: a fresh entity list and
// application context in place of the program's, and the clicks and
// choices a user makes in them.
#include <gtest/gtest.h>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "dialogs/RenderDlgRun.h"
#include "dialogs/tests/toolkit_folder_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"

class ModelDialogTest : public ToolkitFolderTest {
 protected:
  void SetUp() override {
    ToolkitFolderTest::SetUp();
    savedList_ = gEntList;
    gEntList = &list_;
    savedGlobals_ = globals;
    globals = &context_;
  }
  void TearDown() override {
    SetRenderDlgAnswerer({});
    globals = savedGlobals_;
    list_.DeleteAll();
    gEntList = savedList_;
    ToolkitFolderTest::TearDown();
  }
  // The box ticked or cleared, its click delivered.
  static void Click(zolDialog& d, std::int32_t id, bool on) {
    auto* box = dynamic_cast<zolCheckBtnControl*>(d.FindControlById(id));
    ASSERT_NE(box, nullptr);
    box->SetChecked(on ? 1 : 0);
    zolEventCheckBtn click(CHK_CLICKED);
    d.DispatchEvent(id, &click);
  }
  // The item chosen by its place, its change delivered.
  static void Choose(zolDialog& d, std::int32_t id, int at) {
    auto* list = dynamic_cast<zolBaseListControl*>(d.FindControlById(id));
    ASSERT_NE(list, nullptr);
    list->SetSelection(at);
    zolEventBaseList change(LIST_SELCHANGE, list);
    d.DispatchEvent(id, &change);
  }

  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  AppContext context_{};
  AppContext* savedGlobals_ = nullptr;
};
