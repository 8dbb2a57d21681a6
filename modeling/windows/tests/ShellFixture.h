#pragma once
// A frame window with one empty drawing window on the off-screen platform,
// and per-user data folders of the test's own (backups, settings), so that
// no test sees what another one left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/FolderResolver.h"
#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "base/MessageBoxLayout.h"
#include "base/ShellFolders.h"
#include "cad_entities/core/AppContext.h"
#include "dialogs/DesignExplorer.h"
#include "plat/control.h"
#include "plat/message_box.h"
#include "plat/pump.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "testing/test_env.h"
#include "ui/commands/StatusLine.h"
#include "ui/DialogWindows.h"
#include "windows/EventPump.h"
#include "windows/ShellHooks.h"
#include "windows/system/Journal.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"
#include "windows/WindowProcs.h"
#include "test_paths.h"

class ShellTest : public ::testing::Test {
 protected:
  static int ShowAsPlatformBox(const char* text, const char* title, int style) {
    const MessageBoxButtons buttons = MessageBoxButtonsOf(style);
    const std::uint32_t flags = buttons == MessageBoxButtons::YesNo      ? plat::MB_YESNO | plat::MB_ICONQUESTION
                                : buttons == MessageBoxButtons::OkCancel ? plat::MB_OKCANCEL
                                                                         : plat::MB_OK;
    const int answer = plat::MessageBox(0, text, title ? title : "", flags);
    return answer == plat::IDYES || answer == plat::IDOK ? 1 : 0;
  }
  void SetUp() override {
    if (const char* data = std::getenv("XDG_DATA_HOME")) savedDataHome = data;
    setenv("XDG_DATA_HOME", zoltest::MakeTempFolder("data").c_str(), 1);
    FILE_ForgetFolderState();
    ASSERT_TRUE(plat::test::EnsureApplication());
    // The program's own window classes, whatever an earlier test registered.
    UnregisterMainWindowClasses();
    RegisterMainWindowClasses();
    plat::SetMessageBoxAnswerer([](const plat::MessageBoxRequest&) { return plat::IDNO; });
    globals = new AppContext;
    InstallShellHooks();
    // The program's boxes go to the platform's box, which the tests answer.
    SetMessageBoxDlgShower(ShowAsPlatformBox);
    SetMessageBoxDlgOnceShower([](const char* text, const char* title, int style, bool*) {
      return ShowAsPlatformBox(text, title, style);
    });
    ASSERT_TRUE(CreateFrameWindow());
    ShowDocWindow(kFrameWindowIndex, kShowActivate);
    StartupComplete = 1;
    id = Window::OpenNew(0);
    ASSERT_GE(id, 0);
    wnd = GetViewWindowHandle(id);
    Drain();
  }
  void TearDown() override {
    JournalStopPlayback();
    JournalStopRecording();
    // As the program's shutdown does: the explorer and the progress dialogs
    // the program keeps go before their frame.
    DesignExplorerCommand(0, 0);
    StatusLine_Destroy();
    DestroyWindowRecords();
    DestroyFrameWindows();
    Drain();
    // A dialog outliving its frame would stay on screen, owned by a frame
    // that no longer exists, under the next test's frame.
    EXPECT_EQ(LiveDialogCaptions(), "") << "dialogs left open";
    delete globals;
    globals = nullptr;
    StartupComplete = 0;
    ToolChanged = 0;
    plat::SetMessageBoxAnswerer({});
    SetMessageBoxDlgShower(nullptr);
    SetMessageBoxDlgOnceShower(nullptr);
    setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
    FILE_ForgetFolderState();
  }
  // The captions of the dialog windows that exist, each in brackets.
  static std::string LiveDialogCaptions() {
    std::string captions;
    for (int slot = 0; slot < DialogWindowSlotCount(); ++slot)
      if (const plat::Wnd w = DialogWindowInSlot(slot)) {
        char caption[80] = {};
        plat::GetWindowText(w, caption, sizeof caption);
        captions += std::string("[") + caption + "]";
      }
    return captions;
  }
  static void Drain() {
    for (int i = 0; i < 200 && (plat::QueueStatus() & plat::QS_ALLEVENTS); ++i)
      GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
  }
  short id = -1;
  plat::Wnd wnd = 0;
  std::string savedDataHome;
};

// The shell over the staged program folder and its string table, so that
// texts read as the user sees them.
class StagedShellTest : public ShellTest {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("ZOL_PROGRAM_DIR")) savedProgramDir_ = old;
    UseProgramFolder(std::string(ZOL_STAGE_DIR) + "/bin/");
    ASSERT_EQ(LoadStringTable(), 1);
    ShellTest::SetUp();
  }
  void TearDown() override {
    ShellTest::TearDown();
    FreeStringTable();
    UseProgramFolder(savedProgramDir_);
  }
  static void UseProgramFolder(const std::string& folder) {
    setenv("ZOL_PROGRAM_DIR", folder.c_str(), 1);
    ResetExeFolder();
    FILE_ForgetFolderState();
  }
  std::string savedProgramDir_;
};
