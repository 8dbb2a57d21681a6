// Dialog geometry: placing a dialog relative to another window, keeping it
// on the work area, resizing it from code with the user's size events, and
// the roll-up of floating dialogs to an edge strip.
#include <algorithm>

#include "cad_entities/core/AppContext.h"
#include "plat/screen.h"
#include "plat/window.h"
#include "ui/DialogWindows.h"
#include "ui/zolDialog.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr int kSideStrip = 30, kEdgeStrip = 20;
constexpr std::uint32_t kRefMask = 0xF0000000, kRefDrawing = 0x10000000, kRefCurrentView = 0x20000000,
                        kRefOwner = 0x40000000;
constexpr short kFirstViewIndex = 100;

bool WorkAreaRect(zolRect& area) {
  plat::Rect r;
  if (!plat::WorkArea(&r) || r.IsEmpty()) return false;
  area.Set(r.left, r.top, r.right - 1, r.bottom - 1);
  return true;
}

plat::Wnd ReferenceWindow(const zolDialog* dialog, std::uint32_t placement, plat::Wnd given) {
  switch (placement & kRefMask) {
    case kRefDrawing:
      return GetViewWindowHandle(kFirstViewIndex);
    case kRefCurrentView:
      return GetViewWindowHandle(globals ? static_cast<short>(globals->CurDrawWindow) : kFirstViewIndex);
    case kRefOwner:
      if (const zolUserObj* owner = dialog->GetOwner(); owner && owner->GetSysObj()) return owner->GetSysObj();
      return GetViewWindowHandle(kFirstViewIndex);
    default:
      return given;
  }
}

// One axis of the placement: the new low edge of a span of length d against
// the reference span [lo, hi]. Rule 0 centred, 1 low edges aligned, 2 high
// edges aligned.
int Align(int rule, bool outside, int lo, int hi, int d) {
  const int r = hi - lo + 1;
  switch (rule) {
    case 1:
      return outside ? lo - d : lo;
    case 2:
      return outside ? hi + 1 : hi - d + 1;
    default:
      return lo + (r - d) / 2;
  }
}

}  // namespace

std::int16_t zolDialog::PlaceRelative(std::uint32_t placement, plat::Wnd reference) {
  zolRect ref, d;
  const plat::Wnd refWindow = ReferenceWindow(this, placement, reference);
  if (!refWindow || !WindowGetRect(refWindow, &ref, false) || !GetRect(d, 0)) return 0;
  if (!ref.IsValid() || !d.IsValid()) return 0;
  // mode -> (vertical rule, horizontal rule)
  static constexpr int kRules[9][2] = {{0, 0}, {1, 1}, {1, 0}, {1, 2}, {2, 1}, {2, 0}, {2, 2}, {0, 1}, {0, 2}};
  const unsigned mode = std::min<unsigned>((placement & 0xF0) >> 4, 8);
  const int top = Align(kRules[mode][0], placement & 0x1, ref.top, ref.bottom, d.Height());
  const int left = Align(kRules[mode][1], placement & 0x2, ref.left, ref.right, d.Width());
  const bool moved = left != d.left || top != d.top;
  if (moved) SetPosition({static_cast<std::int16_t>(left), static_cast<std::int16_t>(top)}, 1);
  // A place beside a window at the screen's edge would put the dialog past
  // it: the dialog is kept whole on the work area.
  FitWindowInWorkArea(this);
  return moved ? 1 : 0;
}

std::int16_t FitWindowInWorkArea(zolDialog* dialog) {
  zolRect area, d;
  if (!dialog || !WorkAreaRect(area) || !dialog->GetRect(d, 0) || !d.IsValid()) return 0;
  int dx = 0, dy = 0, width = d.Width(), height = d.Height();
  bool shrink = false;
  const auto fit = [&](int lo, int hi, int areaLo, int areaHi, int& shift, int& span) {
    if (hi - lo > areaHi - areaLo) {
      shift = areaLo - lo;
      span = areaHi - areaLo + 1;
      shrink = true;
    } else if (hi > areaHi) {
      shift = areaHi - hi;
    } else if (lo < areaLo) {
      shift = areaLo - lo;
    }
  };
  fit(d.left, d.right, area.left, area.right, dx, width);
  fit(d.top, d.bottom, area.top, area.bottom, dy, height);
  if (dx || dy) dialog->MoveBy({static_cast<std::int16_t>(dx), static_cast<std::int16_t>(dy)});
  if (shrink) dialog->SetSize({static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)});
  return 1;
}

void FitFloatingDialogs() {
  for (zolDialog* d : zolDialog::AllDialogs())
    if (d) FitWindowInWorkArea(d);
}

void ShowFloatingDialogs(std::int16_t show) {
  for (zolDialog* d : zolDialog::AllDialogs())
    if (d && d->IsOpened()) d->SetShown(show);
}

void CollapseOtherDialogs(zolDialog* except) {
  // A dialog may be destroyed while another one rolls up: walk a copy.
  const std::vector<zolDialog*> all = zolDialog::AllDialogs();
  for (zolDialog* d : all)
    if (d && d != except) d->Collapse();
}

std::int16_t zolDialog::SetSizeWithEvents(zolSize size) {
  if (!TestFlags(kDlgResizable) || size.width <= 0 || size.height < 1) return 0;
  zolRect window;
  if (!GetRect(window, 0)) return 0;
  window.right = static_cast<std::int16_t>(window.left + size.width - 1);
  window.bottom = static_cast<std::int16_t>(window.top + size.height - 1);
  zolRect client;
  if (!ClientRectFromWindowRect(sysObj, window, &client)) return 0;
  zolEventDlg sizing(DLG_SIZING);
  sizing.edges = 10;
  sizing.proposed = client;
  DispatchEvent(id, &sizing);
  if (!WindowRectFromClientRect(sysObj, sizing.proposed, &window)) return 0;
  if (!zolUserObj::SetSize({static_cast<std::int16_t>(window.Width()), static_cast<std::int16_t>(window.Height())}))
    return 0;
  zolEventDlg sized(DLG_SIZED);
  sized.width = static_cast<std::int16_t>(sizing.proposed.Width());
  sized.height = static_cast<std::int16_t>(sizing.proposed.Height());
  DispatchEvent(id, &sized);
  return 1;
}

std::int16_t zolDialog::Collapse() {
  if (!opened || !allowCollapse || collapsed || (!lrCollapse && !tbCollapse) || TestFlags(kDlgModal)) return 0;
  zolRect full;
  if (!GetRect(full, 0) || !full.IsValid()) return 0;
  zolRect strip = full;
  if (lrCollapse == 'L') strip.right = static_cast<std::int16_t>(strip.left + kSideStrip);
  if (lrCollapse == 'R') strip.left = static_cast<std::int16_t>(strip.right - kSideStrip);
  if (tbCollapse == 'T') strip.bottom = static_cast<std::int16_t>(strip.top + kEdgeStrip);
  if (tbCollapse == 'B') strip.top = static_cast<std::int16_t>(strip.bottom - kEdgeStrip);
  if (strip.Equals(full) || !strip.IsValid()) return 0;
  savedRect = full;
  collapsed = 1;
  WindowSetRect(sysObj, strip, false);
  return 1;
}

std::int16_t zolDialog::Uncollapse() {
  if (!opened || !collapsed || TestFlags(kDlgModal) || !savedRect.IsValid()) return 0;
  if (!WindowSetRect(sysObj, savedRect, false)) return 0;
  SetZOrder(0);
  collapsed = 0;
  savedRect = zolRect::Empty();
  return 1;
}
