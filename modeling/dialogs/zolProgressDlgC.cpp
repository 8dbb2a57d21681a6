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

zolProgressDlgC::zolProgressDlgC(bool twoLines)
    : zolDialog(0, Title().c_str(), MakeRect(200, 200, 560, twoLines ? 360 : 290), FrameWindow() ? 0 : kDlgNoOwner),
      twoLines(twoLines) {
  if (!sysObj) return;
  new ProgressPart(this, kTypeText, kMessageId, CreateStaticWindow(sysObj, kMessageId, MakeRect(12, 12, 348, 40), 0, ""));
  new ProgressPart(this, kTypeProgress, kBarId,
                   CreateProgressBarWindow(sysObj, kBarId, MakeRect(12, 52, 348, 72), 0, kBarRange));
  if (!twoLines) return;
  new ProgressPart(this, kTypeText, kSubMessageId,
                   CreateStaticWindow(sysObj, kSubMessageId, MakeRect(12, 84, 348, 112), 0, ""));
  new ProgressPart(this, kTypeProgress, kSubBarId,
                   CreateProgressBarWindow(sysObj, kSubBarId, MakeRect(12, 124, 348, 144), 0, kBarRange));
}

void zolProgressDlgC::SetSubMessage(const char* text) {
  if (!twoLines || !text || subMessage == text) return;
  subMessage = text;
  SetControlText(kSubMessageId, text);
}

void zolProgressDlgC::Refresh() {
  if (!sysObj) return;
  // The toolkit takes in its pending events first (shown windows, exposed
  // parts); the input among them stays queued for the main loop.
  plat::QueueStatus();
  plat::UpdateWindow(sysObj);
  for (std::int32_t id : {kMessageId, kBarId, kSubMessageId, kSubBarId})
    if (const zolControl* part = FindControlById(id); part && part->GetSysObj()) plat::UpdateWindow(part->GetSysObj());
}

void zolProgressDlgC::SetSubProgress(double fraction) { SetBar(kSubBarId, fraction); }

int zolProgressDlgC::GetSubBarPosition() const { return BarPosition(kSubBarId); }

void zolProgressDlgC::SetMessage(const char* text) {
  if (!text || message == text) return;
  message = text;
  SetControlText(kMessageId, text);
}

void zolProgressDlgC::SetProgress(double fraction) { SetBar(kBarId, fraction); }

int zolProgressDlgC::GetBarPosition() const { return BarPosition(kBarId); }

void zolProgressDlgC::SetBar(std::int32_t id, double fraction) {
  const zolControl* bar = FindControlById(id);
  if (!bar || !bar->GetSysObj()) return;
  if (!(fraction >= 0.0)) fraction = 0.0;  // NaN too
  const auto position = static_cast<std::uintptr_t>(std::lround(std::min(fraction, 1.0) * kBarRange));
  plat::SendMessage(bar->GetSysObj(), plat::PBM_SETPOS, position, 0);
}

int zolProgressDlgC::BarPosition(std::int32_t id) const {
  const zolControl* bar = FindControlById(id);
  if (!bar || !bar->GetSysObj()) return 0;
  return static_cast<int>(plat::SendMessage(bar->GetSysObj(), plat::PBM_GETPOS, 0, 0));
}

void zolProgressDlgC::DoDialog(std::int32_t, zolEvent* event) {
  if (event->reason == DLG_OPENED) cancelled = 0;
  if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) cancelled = 1;
}
