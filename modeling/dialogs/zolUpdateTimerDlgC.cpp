/*
 * Drives a dialog's Apply from a periodic timer. The constructor registers the timer, DLG_OPENED
 * activates it, and each expiry calls Apply (1) before the base timer handles the same event. A
 * close request ends the dialog with 0 and sets ToolChanged.
 */
#include "dialogs/zolUpdateTimerDlgC.h"

#include "ui/zolEvent.h"
#include "windows/system/ShellGlobals.h"

namespace {
// The timer counts ticks, so a period of 3 seconds is passed as 180.
constexpr std::uint32_t kTicksPerSecond = 60;
}  // namespace

DlgUpdateTimer::DlgUpdateTimer(zolUpdateTimerDlgC* dialog, std::uint32_t ticks)
    : zolTimer(nullptr, ticks), dialog_(dialog) {}

void DlgUpdateTimer::OnEvent(std::int32_t code) {
  if (code != kTimerExpired) return;
  if (dialog_) dialog_->Apply(1);
  zolTimer::OnEvent(code);
}

zolUpdateTimerDlgC::zolUpdateTimerDlgC(std::int32_t id, const char* caption, const zolRect& rect,
                                       std::uint32_t seconds, const char* name, std::uint32_t value,
                                       std::uint32_t style)
    : zolDialog(id, caption, rect, style, reinterpret_cast<void*>(static_cast<std::uintptr_t>(value)), name),
      timer_(this, seconds * kTicksPerSecond) {
  gTimerMgr.AddTimer(&timer_);
}

zolUpdateTimerDlgC::~zolUpdateTimerDlgC() {
  // The timer is a member holding a pointer to this dialog, so it is stopped and unregistered
  // before either goes away.
  timer_.Activate(0);
  gTimerMgr.RemoveTimer(&timer_);
}

void zolUpdateTimerDlgC::DoDialog(std::int32_t, zolEvent* event) {
  if (!event || event->group != kGroupDialog) return;
  if (event->reason == DLG_OPENED) {
    timer_.Activate(1);
  } else if (event->reason == DLG_CLOSEREQ) {
    // The close box ends the command that keeps the dialog up.
    EndDialog(0);
    event->handled = 1;
    ToolChanged = 1;
  }
}
