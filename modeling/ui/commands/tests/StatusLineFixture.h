#pragma once
// A frame with the status window along its top and the status line laid
// out in it, on the off-screen platform.
#include <gtest/gtest.h>

#include "cad_entities/core/AppContext.h"
#include "plat/test.h"
#include "ui/commands/Progress.h"
#include "ui/commands/StatusLine.h"
#include "ui/tests/toolkit_fixture.h"
#include "windows/system/CommandLine.h"
#include "windows/system/Window.h"

namespace statustest {

using namespace uitest;

inline std::intptr_t FrameProc(plat::Wnd wnd, std::uint32_t m, std::uintptr_t w, std::intptr_t l) {
  return plat::DefWindowProc(wnd, m, w, l);
}

class StatusLineTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    if (!globals) {
      globals = new AppContext;
      ownGlobals = true;
    }
    frame = MakeFrame(FrameProc);
    ASSERT_NE(frame, 0);
    plat::RegisterClass(kMenuClass, FrameProc, plat::CS_OWNDC, 8, 0, 0);
    CreateStatusLineWindow();
    ASSERT_GE(StatusLineWindowIndex(), 0);
    CreateStatusLine();
    ASSERT_NE(GetStatusLine(), nullptr);
    Drain();
  }
  void TearDown() override {
    globals->Printing = 0;
    if (ownGlobals) {
      delete globals;
      globals = nullptr;
    }
    SetProcessArguments({});
    DestroyStatusLine();
    DestroyWindowRecords();
    SetFrameWindows(0, 0);
    plat::DestroyWindow(frame);
    // The classes took this test's frame procedure: later tests register their own.
    plat::UnregisterClass(kMenuClass);
    plat::UnregisterClass(kFrameClass);
    ToolkitTest::TearDown();
  }
  plat::Wnd Surface() const { return GetStatusLine()->GetWindow(); }
  std::uint32_t Pixel(int x, int y) const { return plat::GetSurface(Surface()).Pixel(x, y) | 0xFF000000; }
  plat::Wnd frame = 0;
  bool ownGlobals = false;
};

}  // namespace statustest
