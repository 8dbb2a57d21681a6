#pragma once
// Dialogs and frames for the toolkit's tests, driven without a user.
#include <gtest/gtest.h>

#include <vector>

#include "plat/pump.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/DialogWindows.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolEventPump.h"
#include "windows/EventPump.h"
#include "windows/system/ProgramWindows.h"

namespace uitest {

inline zolRect Box(int l, int t, int r, int b) {
  zolRect z;
  z.Set(l, t, r, b);
  return z;
}


// A control's rectangle in its dialog, read back with its right and bottom
// edges exclusive, as it was given.
inline zolRect ControlRect(zolDialog& dialog, std::int32_t id) {
  zolRect r;
  zolControl* control = dialog.FindControlById(id);
  EXPECT_TRUE(control && control->GetRect(r, 1)) << id;
  ++r.right;
  ++r.bottom;
  return r;
}

inline void Drain() {
  plat::test::ProcessToolkitEvents();
  plat::Msg msg;
  while (plat::PeekMessage(msg)) {
    plat::TranslateMessage(msg);
    plat::DispatchMessage(msg);
  }
}

// A built dialog shown and opened as its run would open it.
inline void OpenShown(zolDialog& dialog) {
  ASSERT_TRUE(dialog.GetSysObj());
  plat::ShowWindow(dialog.GetSysObj(), plat::SW_SHOW);
  zolEventDlg opening(DLG_OPENED);
  dialog.DispatchEvent(kIdDialog, &opening);
  Drain();
}

inline void PressButton(zolDialog& dialog, std::int32_t id) {
  zolEventPushBtn click(BTN_CLICKED);
  dialog.DispatchEvent(id, &click);
}

// The text typed into a control, its change events delivered.
inline void TypeText(zolDialog& dialog, std::int32_t id, const char* text) {
  Drain();
  plat::SetWindowText(dialog.FindControlById(id)->GetSysObj(), text);
  Drain();
}

inline bool ControlEnabled(zolDialog& dialog, std::int32_t id) {
  return plat::IsWindowEnabled(dialog.FindControlById(id)->GetSysObj());
}

// A modal or modeless dialog that records every event its handler sees.
class RecordingDialog : public zolDialog {
 public:
  explicit RecordingDialog(std::uint32_t flags) : zolDialog(100, "Test", MakeRect(), flags | kDlgNoOwner) {}
  void DoDialog(std::int32_t controlId, zolEvent* event) override {
    seen.push_back({controlId, event->reason, event->control != nullptr});
    if (endOnOpen && event->reason == DLG_OPENED) EndDialog(endOnOpen);
  }
  static zolRect MakeRect() {
    zolRect r;
    r.Set(20, 20, 320, 220);
    return r;
  }
  bool Saw(std::int16_t reason) const {
    for (const auto& s : seen)
      if (s.reason == reason) return true;
    return false;
  }
  struct Seen {
    std::int32_t id;
    std::int16_t reason;
    bool hasControl;
  };
  std::vector<Seen> seen;
  std::int16_t endOnOpen = 0;
};

// An edit control over the native edit window.
class TestEdit : public zolControl {
 public:
  TestEdit(zolDialog* dialog, std::int32_t id) : zolControl(dialog, kTypeEdit, id, 0) {
    sysObj = CreateEditWindow(dialog->GetSysObj(), id, Box(10, 40, 300, 60), 0, "");
    dialog->AddControl(this);
  }
};

// A frame procedure that only does what every window does.
inline std::intptr_t PlainFrameProc(plat::Wnd wnd, std::uint32_t m, std::uintptr_t w, std::intptr_t l) {
  return plat::DefWindowProc(wnd, m, w, l);
}

// The program's frame window with the given procedure. A class registered
// by an earlier test keeps its procedure, so the class is made afresh.
inline plat::Wnd MakeFrame(plat::WndProc proc) {
  plat::UnregisterClass(kFrameClass);
  plat::RegisterClass(kFrameClass, proc, 0, 0, 0, 0);
  const plat::Wnd frame = plat::CreateWindow(kFrameClass, "frame", plat::WS_OVERLAPPEDWINDOW | plat::WS_VISIBLE, 0,
                                             {0, 0, 400, 300}, 0, 0);
  SetFrameWindows(frame, 0);
  return frame;
}

// Dialogs run on the shell's event pump, as in the program.
class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    SetToolkitEventPump({GetNextEvent, TrackMouse});
  }
  void TearDown() override {
    Drain();
    SetToolkitEventPump({});
  }
};

}  // namespace uitest
