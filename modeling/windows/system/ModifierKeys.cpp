#include "windows/system/ModifierKeys.h"

#include "cad_entities/core/AppContext.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "windows/system/ProgramWindows.h"

int ControlComboLatch = 0;

namespace {

bool Active(int stamp) { return stamp != 0 && stamp != -1; }

}  // namespace

int ModifierStampNow() {
  const int now = static_cast<int>(plat::TickCount64() & 0x3FFFFFFF);
  return now == 0 ? 1 : now;
}

void StepModifierState(AppContext& c, ModifierKeysDown keys, int now, const std::function<void()>& wake) {
  if (keys.ctrl || Active(c.CtrlDownTime)) c.CtrlWithOtherKey = keys.withCtrl;
  if (keys.ctrl) {
    if (Active(c.ShiftDownTime)) {
      c.CtrlShiftDownTime = now;
      c.CallControlShiftKeyHook(0);
      c.ShiftDownTime = -1;
      wake();
      c.CallShiftKeyHook(0);
    } else if (ControlComboLatch == 0 && c.CtrlDownTime == 0) {
      c.CtrlDownTime = now;
      c.CallControlKeyHook(0);
    } else if (c.CtrlShiftDownTime != 0) {
      c.CallControlShiftKeyHook(0);
    }
  } else {
    if (Active(c.CtrlShiftDownTime)) {
      c.ShiftDownTime = now;
      c.CallShiftKeyHook(0);
      c.CtrlShiftDownTime = -1;
      wake();
      c.CallControlShiftKeyHook(0);
    } else if (ControlComboLatch == 0 && Active(c.CtrlDownTime)) {
      c.CtrlDownTime = -1;
      wake();
      c.CallControlKeyHook(0);
    } else {
      ControlComboLatch = 0;
      c.CtrlShiftDownTime = 0;
      c.CtrlDownTime = 0;
    }
  }

  if (keys.shift) {
    if (Active(c.CtrlDownTime)) {
      c.CtrlShiftDownTime = now;
      c.CallControlShiftKeyHook(0);
      c.CtrlDownTime = -1;
      wake();
      ControlComboLatch = c.CallControlKeyHook(1);
    } else if (c.ShiftDownTime == 0) {
      c.ShiftDownTime = now;
      c.CallShiftKeyHook(0);
    } else if (c.CtrlShiftDownTime != 0) {
      c.CallControlShiftKeyHook(0);
    }
  } else {
    if (Active(c.CtrlShiftDownTime)) {
      c.CtrlDownTime = now;
      c.CallControlKeyHook(0);
      c.CtrlShiftDownTime = -1;
      wake();
      c.CallControlShiftKeyHook(0);
    } else if (Active(c.ShiftDownTime)) {
      c.ShiftDownTime = -1;
      wake();
      c.CallShiftKeyHook(0);
    } else {
      c.CtrlShiftDownTime = 0;
      c.ShiftDownTime = 0;
    }
  }

  if (keys.alt) {
    if (c.AltDownTime == 0) {
      c.AltDownTime = now;
      wake();
    }
  } else {
    c.AltDownTime = 0;
  }
}

namespace {

// Down now, or as the key messages taken so far left it: a press let go
// again before the pump came round (a quick tap, both messages taken in
// together) is still seen down once, at its own message.
bool Held(int vk) { return ((plat::AsyncKeyState(vk) | plat::KeyState(vk)) & 0x8000) != 0; }

}  // namespace

void PollModifierKeys() {
  if (!globals || globals->CurDrawWindow == -1) return;
  const ModifierKeysDown keys{Held(plat::VK_CONTROL), Held(plat::VK_SHIFT), Held(plat::VK_MENU),
                              plat::PressedWithCtrl()};
  StepModifierState(*globals, keys, ModifierStampNow(), [] {
    if (const plat::Wnd frame = FrameWindow()) plat::PostMessage(frame, plat::WM_USER, 0, 0);
  });
}

std::uint16_t IsKeyDown(int virtualKey) { return plat::AsyncKeyState(virtualKey) & 0x8000; }
