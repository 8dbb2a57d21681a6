/*
 * Shows the progress of a long operation in a window whose controls depend on the style flags
 * given at construction. Later calls look controls up by id, so a text for a line the style left
 * out is stored but not shown. Bars have no control of their own: a new fraction is stored and a
 * strip of the window invalidated, and the paint event then draws both bars from the stored
 * fractions. Cancel input only raises a flag that the owner must poll, since nothing here ends the
 * dialog.
 */
#include "dialogs/zolProgressDlgC.h"

#include <cmath>
#include <cstring>
#include <string>

#include "base/IString.h"
#include "base/TextEncoding.h"
#include "cad_entities/core/AppContext.h"
#include "dialogs/DialogConstants.h"
#include "display/Win2D.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "windows/system/Window.h"

namespace {

constexpr std::uint32_t kProgressDlgTitleText = 4385;
constexpr const char* kProgressDlgDialogName = "Progress";
constexpr int kProgressDlgWidth = 281, kProgressDlgHeight = 152;
constexpr int kSubLineShrink = 55, kCancelShrink = 34;
constexpr std::uint32_t kEtchedFrame = 2;
constexpr short kFillSolid = 2;
constexpr std::uint8_t kEscapeKey = 5;  // the toolkit's key code

// Empty while no language table is loaded.
std::string Local(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

// A control's rectangle from inclusive edges (controls are made with the
// right and bottom edges exclusive).
zolRect Inclusive(int left, int top, int right, int bottom) { return DialogRect(left, top, right + 1, bottom + 1); }

// The frame stands outside the bar so that repainting the bar leaves it alone: kBarArea (16, 28,
// 263, 50) grown by 3 gives the inclusive edges 13, 25, 266 and 53.
zolRect Grown(const zolRect& r, int by) { return Inclusive(r.left - by, r.top - by, r.right + by, r.bottom + by); }

// The filled pixel count of a bar at a fraction.
int Fill(const zolRect& area, double fraction) { return static_cast<int>(area.Width() * fraction); }

// Must run before Fill, because converting a NaN or an out-of-range double to int is undefined in
// C++.
double Clamped(double fraction) {
  if (!(fraction >= 0.0)) return 0.0;  // below 0 and not a number
  return fraction > 1.0 ? 1.0 : fraction;
}

// Leaves the dialog where it is when the work area or the dialog's own rectangle cannot be had.
void CentreOnDesktop(zolDialog& dialog) {
  plat::Rect screen;
  zolRect d;
  if (!plat::WorkArea(&screen) || screen.IsEmpty() || !dialog.GetRect(d, 0)) return;
  dialog.SetPosition({static_cast<std::int16_t>(screen.left + (screen.Width() - d.Width()) / 2),
                      static_cast<std::int16_t>(screen.top + (screen.Height() - d.Height()) / 2)},
                     1);
}

}  // namespace

zolProgressDlgC::zolProgressDlgC(std::uint32_t style, std::uint32_t style1, std::uint32_t)
    : zolDialog(kIdDialog, Local(kProgressDlgTitleText).c_str(),
                DialogRect(0, 0, kProgressDlgWidth, kProgressDlgHeight), style1 | DialogOwnerFlag(), nullptr,
                kProgressDlgDialogName),
      style(style) {
  CreateControls();
}

// With an explicit owner the creation flags go through as given; the other constructor adds
// DialogOwnerFlag() instead.
zolProgressDlgC::zolProgressDlgC(zolUserObj* owner, std::uint32_t style, std::uint32_t style1, std::uint32_t)
    : zolDialog(owner, kIdDialog, Local(kProgressDlgTitleText).c_str(),
                DialogRect(0, 0, kProgressDlgWidth, kProgressDlgHeight), style1, nullptr, kProgressDlgDialogName),
      style(style) {
  CreateControls();
}

zolProgressDlgC::~zolProgressDlgC() = default;

// Both constructors end here. Without a window no control is made, and the texts and fractions
// still work as plain stored values.
void zolProgressDlgC::CreateControls() {
  cancelled = 0;
  message[0] = subMessage[0] = '\0';
  if (!sysObj) return;
  // The remembered place when there is one (this dialog never writes it),
  // else the middle of the desktop.
  if (!LoadLayout(0, 0)) CentreOnDesktop(*this);
  const zolRect line1 = Inclusive(kBarArea.left, 8, kBarArea.right, 24);
  const zolRect line2 = Inclusive(kSubBarArea.left, 62, kSubBarArea.right, 78);
  AddStaticText(this, kMessageId, line1, "Label1");
  new zolBoxControl(this, kBarFrameId, kEtchedFrame, Grown(kBarArea, 3));
  // Counts the rows the style does without. A window with neither a second line nor Cancel loses
  // 55 + 34 = 89 pixels, so 152 become 63; with Cancel alone it loses 55 and the button moves up
  // from 119 to 64.
  int shrink = 0;
  if (style & PROGDLG_SUBBAR) {
    AddStaticText(this, kSubMessageId, line2, "Label2");
    new zolBoxControl(this, kSubBarFrameId, kEtchedFrame, Grown(kSubBarArea, 3));
  } else if (style & PROGDLG_SUBTEXT) {
    // Reached only without PROGDLG_SUBBAR, which is how the second bar wins when both flags are
    // set.
    AddStaticText(this, kSubMessageId, line2, "Label2");
  } else {
    shrink = kSubLineShrink;
  }
  if (style & PROGDLG_CANCEL)
    new zolPushBtnControl(this, kIdCancel, 0, Local(kCancelText).c_str(), Inclusive(201, 119 - shrink, 276, 142 - shrink));
  else
    shrink += kCancelShrink;
  zolRect window;
  if (shrink && GetRect(window, 0)) {
    window.bottom = static_cast<std::int16_t>(window.bottom - shrink);
    SetRect(window, 0, 0);
  }
}

void zolProgressDlgC::SetMessage(const char* text, std::int16_t force) { SetLine(kMessageId, message, text, force); }

void zolProgressDlgC::SetSubMessage(const char* text, std::int16_t force) {
  SetLine(kSubMessageId, subMessage, text, force);
}

void zolProgressDlgC::SetLine(std::int32_t id, char* stored, const char* text, std::int16_t force) {
  const std::string given = text ? text : "";
  // Compares with the stored, possibly cut text, so a text longer than 255 bytes never counts as
  // unchanged and is set each time.
  if (!force && given == stored) return;
  // One byte stays free for the terminator; memcpy adds none, so the next lines write it.
  const std::size_t kept = Utf8CutLength(given, kTextBytes - 1);
  std::memcpy(stored, given.data(), kept);
  stored[kept] = '\0';
  const zolControl* line = FindControlById(id);
  if (!line) return;
  SetControlText(id, stored);
  // The operation keeps the pump waiting: the toolkit takes in its pending
  // events (the input among them stays queued) and the line paints now.
  if (!IsOpened() || !line->GetSysObj()) return;
  plat::QueueStatus();
  plat::UpdateWindow(line->GetSysObj());
}

void zolProgressDlgC::SetProgress(double fraction) { MoveBar(kBarArea, &position, fraction); }

void zolProgressDlgC::SetSubProgress(double fraction) {
  // Without a second bar the call is dropped and GetSubProgress stays 0.
  if (style & PROGDLG_SUBBAR) MoveBar(kSubBarArea, &subPosition, fraction);
}

// Works in whole pixels, so frequent calls with tiny steps cost no repaint. A fraction that fills
// the same pixels as before is not stored either, and the getter keeps returning the last one that
// moved the bar.
void zolProgressDlgC::MoveBar(const zolRect& area, double* stored, double fraction) {
  fraction = Clamped(fraction);
  const int before = Fill(area, *stored), after = Fill(area, fraction);
  if (before == after) return;
  // Right and bottom exclusive from here on: the surface's terms.
  plat::Rect strip{area.left, area.top, area.right + 1, area.bottom + 1};
  // A growing bar repaints only its new part and one column before it: from 100 to 110 filled
  // pixels in kBarArea the strip runs from 16 + 99 = 115 up to 126, exclusive. A shrinking bar
  // repaints its whole area, since old fill has to go.
  if (after > before) strip.left = area.left + before - 1, strip.right = area.left + after;
  *stored = fraction;
  if (sysObj && strip.right > strip.left + 1) plat::InvalidateRectNow(sysObj, &strip, true);
}

std::int16_t zolProgressDlgC::GetMessageWidth() { return LineWidth(kMessageId); }
std::int16_t zolProgressDlgC::GetSubMessageWidth() { return LineWidth(kSubMessageId); }
void zolProgressDlgC::SetMessageWidth(std::int16_t width) { SetLineWidth(kMessageId, width); }
void zolProgressDlgC::SetSubMessageWidth(std::int16_t width) { SetLineWidth(kSubMessageId, width); }

std::int16_t zolProgressDlgC::LineWidth(std::int32_t id) {
  zolRect r;
  if (!FindControlById(id) || !GetControlRect(id, &r)) return 0;
  return static_cast<std::int16_t>(r.Width());
}

// A positive width also shows a line hidden by an earlier call. The right edge is inclusive: left
// 16 and width 100 give right 115.
void zolProgressDlgC::SetLineWidth(std::int32_t id, std::int16_t width) {
  zolRect r;
  if (!FindControlById(id) || !GetControlRect(id, &r)) return;
  if (width <= 0) {
    HideControl(id);
    return;
  }
  r.right = static_cast<std::int16_t>(r.left + width - 1);
  SetControlRect(id, r);
  ShowControl(id, 1);
}

// Draws from the stored fractions alone, so it can run for a paint event at any time. The previous
// drawing context is put back before this one is released, or later drawing would use a released
// context.
void zolProgressDlgC::PaintBars() {
  const plat::Dc dc = plat::GetDC(sysObj);
  if (!dc) return;
  const plat::Dc previous = SetCurrentDC(dc);
  const auto bar = [](const zolRect& area, double at, std::uint32_t rgb) {
    const int fill = Fill(area, at);
    if (fill <= 0) return;
    // The colour constants hold red in the high byte: 0x1E90FF splits into 30, 144 and 255.
    SetPenColorValue(plat::Rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    FillRectStyle(kFillSolid, area.left, area.top, area.left + fill, area.bottom + 1, 0);
  };
  bar(kBarArea, position, kBarColor);
  if (style & PROGDLG_SUBBAR) bar(kSubBarArea, subPosition, kSubBarColor);
  SetCurrentDC(previous);
  plat::ReleaseDC(sysObj, dc);
  // A negative index means that there is no current drawing window to hand the draw port to.
  if (globals && globals->CurDrawWindow >= 0) Window::SetDrawPort(globals->CurDrawWindow, 0);
}

// Every event ends here and the base handler never runs: the dialog ends
// only when its owner hides it. The close box and Escape count as Cancel
// where there is a Cancel button, else they do nothing here (a job without
// one looks for Escape in the queue itself).
void zolProgressDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  event->handled = 1;
  if (controlId == kIdDialog && event->reason == DLG_OPENED) {
    // Empties the stored copies, so the first non-empty text after opening is not skipped as
    // unchanged.
    message[0] = subMessage[0] = '\0';
    plat::InvalidateRectNow(sysObj, nullptr, true);
  } else if (controlId == kIdDialog && event->reason == DLG_PAINT) {
    if (IsOpened())
      PaintBars();
    else
      plat::ShowWindow(sysObj, plat::SW_HIDE);
  } else if (controlId == kIdCancel && event->reason == BTN_CLICKED) {
    cancelled = 1;
  } else if (controlId == kIdDialog && event->reason == DLG_CLOSEREQ && FindControlById(kIdCancel)) {
    cancelled = 1;
  } else if (event->reason == KEYDOWN && event->key == kEscapeKey && FindControlById(kIdCancel)) {
    cancelled = 1;
  }
}
