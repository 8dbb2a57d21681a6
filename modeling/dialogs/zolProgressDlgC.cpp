#include "dialogs/zolProgressDlgC.h"

#include <algorithm>
#include <cmath>

#include "base/IString.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/DialogWindows.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kTitleText = 4385;

// Empty while no language table is loaded.
std::string Title() {
  const LocalString title(kTitleText);
  return title.c_str() ? title.c_str() : "";
}

zolRect MakeRect(int left, int top, int right, int bottom) {
  zolRect r;
  r.Set(static_cast<std::int16_t>(left), static_cast<std::int16_t>(top), static_cast<std::int16_t>(right),
        static_cast<std::int16_t>(bottom));
  return r;
}

// The message line and the bar: controls of the dialog without input.
class ProgressPart : public zolControl {
 public:
  ProgressPart(zolDialog* dialog, std::int16_t type, std::int32_t id, SysWindow window)
      : zolControl(dialog, type, id, 0) {
    sysObj = window;
    dialog->AddControl(this);
  }
};

}  // namespace

zolProgressDlgC::zolProgressDlgC()
    : zolDialog(0, Title().c_str(), MakeRect(200, 200, 560, 290), FrameWindow() ? 0 : kDlgNoOwner) {
  if (!sysObj) return;
  new ProgressPart(this, kTypeText, kMessageId, CreateStaticWindow(sysObj, kMessageId, MakeRect(12, 12, 348, 40), 0, ""));
  new ProgressPart(this, kTypeProgress, kBarId,
                   CreateProgressBarWindow(sysObj, kBarId, MakeRect(12, 52, 348, 72), 0, kBarRange));
}

void zolProgressDlgC::SetMessage(const char* text) {
  if (!text || message == text) return;
  message = text;
  SetControlText(kMessageId, text);
}

void zolProgressDlgC::SetProgress(double fraction) {
  const zolControl* bar = FindControlById(kBarId);
  if (!bar || !bar->GetSysObj()) return;
  if (!(fraction >= 0.0)) fraction = 0.0;  // NaN too
  const auto position = static_cast<std::uintptr_t>(std::lround(std::min(fraction, 1.0) * kBarRange));
  plat::SendMessage(bar->GetSysObj(), plat::PBM_SETPOS, position, 0);
}

int zolProgressDlgC::GetBarPosition() const {
  const zolControl* bar = FindControlById(kBarId);
  if (!bar || !bar->GetSysObj()) return 0;
  return static_cast<int>(plat::SendMessage(bar->GetSysObj(), plat::PBM_GETPOS, 0, 0));
}

void zolProgressDlgC::DoDialog(std::int32_t, zolEvent* event) {
  if (event->reason == DLG_OPENED) cancelled = 0;
  if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) cancelled = 1;
}
