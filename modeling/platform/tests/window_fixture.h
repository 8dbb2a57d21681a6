/*
 * Gives window tests one visible pop-up whose messages go into a shared log. SetUp registers the
 * window classes, creates the window, then drains the queue and empties the log, so a test body
 * starts without the messages of creation; TearDown drains and empties again after destroying the
 * window.
 */
#pragma once
// A registered test class whose procedure logs every message it gets.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "plat/pump.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"

namespace plattest {

struct Logged {
  plat::Wnd wnd;
  std::uint32_t message;
  std::uintptr_t wParam;
  std::intptr_t lParam;
};

// One function-local static serves all tests of the process, so entries would carry over from test
// to test if the fixture did not clear it.
inline std::vector<Logged>& Log() {
  static std::vector<Logged> log;
  return log;
}

inline std::intptr_t LoggingProc(plat::Wnd wnd, std::uint32_t m, std::uintptr_t w, std::intptr_t l) {
  Log().push_back({wnd, m, w, l});
  return plat::DefWindowProc(wnd, m, w, l);
}

inline void Drain() {
  plat::Msg msg;
  while (plat::PeekMessage(msg)) {
    plat::TranslateMessage(msg);
    plat::DispatchMessage(msg);
  }
}

class WindowTest : public ::testing::Test {
 protected:
  static constexpr const char* kClass = "PlatTestWindow";
  static constexpr const char* kDblClass = "PlatTestDblClk";

  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    plat::RegisterClass(kClass, LoggingProc, plat::CS_OWNDC, 20, 0, 0);
    plat::RegisterClass(kDblClass, LoggingProc, plat::CS_DBLCLKS, 0, 0, 0);
    wnd = plat::CreateWindow(kClass, "test", plat::WS_POPUP | plat::WS_VISIBLE, 0, {10, 10, 210, 160}, 0, 0);
    ASSERT_NE(wnd, 0);
    Drain();
    Log().clear();
  }
  void TearDown() override {
    plat::DestroyWindow(wnd);
    Drain();
    Log().clear();
  }

  plat::Wnd wnd = 0;
};

}  // namespace plattest
