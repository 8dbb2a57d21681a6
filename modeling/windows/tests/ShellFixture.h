#pragma once
// A frame window with one empty drawing window on the off-screen platform.
#include <gtest/gtest.h>

#include "cad_entities/core/AppContext.h"
#include "plat/message_box.h"
#include "plat/pump.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "windows/EventPump.h"
#include "windows/ShellHooks.h"
#include "windows/system/Journal.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"
#include "windows/WindowProcs.h"

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    RegisterMainWindowClasses();
    plat::SetMessageBoxAnswerer([](const plat::MessageBoxRequest&) { return plat::IDNO; });
    globals = new AppContext;
    InstallShellHooks();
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
    DestroyWindowRecords();
    DestroyFrameWindows();
    Drain();
    delete globals;
    globals = nullptr;
    StartupComplete = 0;
    ToolChanged = 0;
    plat::SetMessageBoxAnswerer({});
  }
  static void Drain() {
    for (int i = 0; i < 200 && (plat::QueueStatus() & plat::QS_ALLEVENTS); ++i)
      GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
  }
  short id = -1;
  plat::Wnd wnd = 0;
};

