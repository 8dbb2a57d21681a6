#pragma once
// A drawing window with a view of 10 pixels per model unit (client (0, 300)
// is the model origin) whose input is driven by posted messages or journal
// records.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "display/view/View.h"
#include "plat/gdi.h"
#include "plat/pump.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/EventPumpState.h"
#include "windows/tests/ShellFixture.h"

// The window's surface painted white all over, as a repaint for a view that
// moved paints a new picture without the inverted feedback drawn on the
// old one.
inline void PaintWindowBlank(plat::Wnd wnd) {
  const plat::Dc dc = plat::GetDC(wnd);
  const plat::ImageView s = plat::GetSurface(wnd);
  plat::FillRect(dc, plat::Rect{0, 0, s.width, s.height},
                 plat::Fill{plat::FillKind::Solid, plat::Rgb(255, 255, 255), 0});
  plat::ReleaseDC(wnd, dc);
}

class ToolInputTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    view.eye = {0, 0, 10};
    view.target = {0, 0, 0};
    view.up = {0, 1, 0};
    view.windowMin = {0, 0, 0};
    view.windowMax = {40, 30, 0};
    view.screenLeft = 0;
    view.screenRight = 400;
    view.screenTop = 0;
    view.screenBottom = 300;
    gCurView = &view;
    // The window's own view is the one screen boxes are refreshed in.
    savedWinView_ = gWinView;
    gWinView = &view;
    ToolChanged = 0;
    globals->EscapePressed = 0;
    ForgetClicks();
  }
  // A middle click far off: the next press is never the second half of a
  // double-click begun before.
  void ForgetClicks() {
    Post(plat::WM_MBUTTONDOWN, 395, 5, plat::MK_MBUTTON);
    Post(plat::WM_MBUTTONUP, 395, 5);
    Drain();
  }
  void TearDown() override {
    StopSteps();
    gCurView = nullptr;
    gWinView = savedWinView_;
    SetToolInputHooks({});
    ShellTest::TearDown();
  }

  void Post(std::uint32_t message, int x, int y, std::uintptr_t flags = 0) {
    plat::PostMessage(wnd, message, flags, plat::MakeLParam(x, y));
  }
  void Click(int x, int y) {
    Post(plat::WM_LBUTTONDOWN, x, y, plat::MK_LBUTTON);
    Post(plat::WM_LBUTTONUP, x, y);
  }
  void Char(std::uint8_t ch) { plat::PostMessage(wnd, plat::WM_CHAR, ch, 0); }

  // A journal record of a mouse message at client (x, y) and time ms.
  JournalRecord Record(std::uint32_t message, int x, int y, int ms, std::uintptr_t flags = 0) const {
    JournalRecord r;
    r.window = id;
    r.message = static_cast<std::int32_t>(message);
    r.x = x;
    r.y = y;
    r.lParam = static_cast<std::int32_t>(plat::MakeLParam(x, y));
    r.wParam = static_cast<std::int32_t>(flags);
    r.time = ms;
    return r;
  }

  // Input that takes the whole road (plat::test) activates the window's
  // document, which makes its own view current: the fixture's view takes
  // its place again after a first move.
  void TakeInputThroughTheWholeRoad() {
    plat::test::Mouse(wnd, plat::WM_MOUSEMOVE, {395, 295});
    Drain();
    gCurView = &view;
  }
  // The user's doings, one step at each tick of a timer that the tool's
  // own waiting serves: each step (a key into the window with the keyboard,
  // a press through the whole road) comes once the tool has taken in what
  // the one before did. The steps run out by themselves; StopSteps ends them
  // early. Their timer runs a little slower than the shell's 16 ms tick, so
  // that the program's timers tick between two steps, as between a user's.
  void PlaySteps(std::vector<std::function<void()>> steps) {
    PlayedSteps() = std::deque<std::function<void()>>(steps.begin(), steps.end());
    plat::SetTimer(wnd, kStepTimer, 20, [] {
      if (PlayedSteps().empty()) return;
      const std::function<void()> step = std::move(PlayedSteps().front());
      PlayedSteps().pop_front();
      step();
    });
  }
  void StopSteps() {
    plat::KillTimer(wnd, kStepTimer);
    PlayedSteps().clear();
  }
  // A key typed where the keyboard is (the drawing window when no field
  // has it), through the whole road.
  void TypeKey(int vk, const std::string& text) const {
    const plat::Wnd focus = plat::GetFocusWindow();
    plat::test::Key(focus ? focus : wnd, vk, text);
    plat::test::KeyUp(focus ? focus : wnd, vk);
  }
  // Digits and capital letters by their keys, a point by its key, other
  // characters as the keyboard layout's own (no key number).
  void TypeText(const std::string& text) const {
    for (const char c : text) {
      const bool keyed = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
      TypeKey(keyed ? c : c == '.' ? plat::VK_OEM_PERIOD : 0, std::string(1, c));
    }
  }

  std::vector<std::uint32_t> Pixels() const {
    const plat::ImageView s = plat::GetSurface(wnd);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) out.push_back(s.Pixel(x, y));
    return out;
  }

  ViewClass view;
  ViewClass* savedWinView_ = nullptr;

 private:
  static constexpr std::uint32_t kStepTimer = 0x57E9;
  static std::deque<std::function<void()>>& PlayedSteps() {
    static std::deque<std::function<void()>> steps;
    return steps;
  }
};
