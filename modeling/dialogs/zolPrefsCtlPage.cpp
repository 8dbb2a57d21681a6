/*
 * Holds what the preferences pages share: an id made from the group's ids, saving through the
 * group, painted canvases and a colour chooser. A canvas makes its own device context current
 * while its painter runs, so the painter can use the plain drawing calls, as the swatch and
 * gradient helpers do.
 */
#include "dialogs/zolPrefsCtlPage.h"

#include <utility>

#include "display/Win2D.h"
#include "plat/window.h"
#include "preferences/zolPrefsGroup.h"
#include "ui/zolDialog.h"
#include "ui/zolEvent.h"

namespace {

std::function<bool(RGBColor*)> gColorAnswerer;

std::int32_t PageId(const zolPrefsGroup* group) {
  // Vendor 1 and group 5 give 65536 + 5 = 65541. The shift is done unsigned so that a large vendor
  // id does not overflow a signed value.
  return group ? static_cast<std::int32_t>(static_cast<std::uint32_t>(group->VendorId()) << 16 | group->GroupId()) : 0;
}

}  // namespace

zolPrefsCtlPage::zolPrefsCtlPage(zolPrefsGroup* group, zolDialog* dialog, std::int32_t flags)
    : zolCtlPage(dialog, PageId(group), group ? group->GetSection() : "", flags), group_(group) {}

void zolPrefsCtlPage::SaveSettings() {
  if (group_) group_->Save();
}

zolPrefsCanvas::zolPrefsCanvas(zolDialog* dialog, std::int32_t id, const zolRect& rect, Painter painter)
    : zolOwnerDrawControl(dialog, id, 0, "", rect), painter_(std::move(painter)) {
  GetFlags() |= kODNoVBar | kODNoHBar;
}

void zolPrefsCanvas::OnPaint(zolDialog*, zolEvent* event) {
  zolRect r;
  if (sysObj && painter_ && GetClientRect(r)) {
    const plat::Dc dc = plat::GetDC(sysObj);
    const plat::Dc previous = SetCurrentDC(dc);
    painter_(r.right - r.left, r.bottom - r.top);
    // The previous context is put back before this one is released, or later drawing would go to a
    // released context.
    SetCurrentDC(previous);
    plat::ReleaseDC(sysObj, dc);
  }
  event->handled = 1;
}

void PaintSwatch(int width, int height, const RGBColor& color, bool framed) {
  SetPenStyle(0, 1, 1);
  SetPenColor(color);
  FillRectStyle(2, 0, 0, width, height, 0);
  if (!framed) return;
  SetPenColor(RGBColor{0, 0, 0});
  DrawRectFrame(0, 0, width - 1, height - 1);
}

RGBColor GradientRowColor(const RGBColor& top, const RGBColor& bottom, int row, int rows) {
  if (rows <= 0) return top;
  const auto mix = [&](std::uint8_t a, std::uint8_t b) {
    // From 200 to 100 over 4 rows, row 1 gives 200 * 3 / 4 + 100 * 1 / 4 = 150 + 25 = 175.
    return static_cast<std::uint8_t>(a * (rows - row) / rows + b * row / rows);
  };
  return RGBColor{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b)};
}

void DrawVerticalGradient(int left, int top, int right, int bottom, const RGBColor& topColor,
                          const RGBColor& bottomColor) {
  // The bottom row is included: 0 to 9 makes 10 rows.
  const int rows = bottom - top + 1;
  SetPenStyle(0, 1, 1);
  for (int i = 0; i < rows; ++i) {
    SetPenColor(GradientRowColor(topColor, bottomColor, i, rows));
    DrawLine(left, top + i, right, top + i);
  }
}

void SetPrefsColorAnswerer(std::function<bool(RGBColor*)> answerer) { gColorAnswerer = std::move(answerer); }

bool ChoosePrefsColor(zolDialog* dialog, RGBColor* color) {
  if (!color) return false;
  if (gColorAnswerer) return gColorAnswerer(color);
  // The chooser works on a copy, so a cancel leaves the caller's colour as it was.
  RGBColor pick = *color;
  if (dialog && dialog->GetSysObj()) plat::EnableWindow(dialog->GetSysObj(), false);
  const bool chosen = ChooseColorDialog(-1, &pick, dialog ? dialog->GetSysObj() : 0);
  if (dialog && dialog->GetSysObj()) plat::EnableWindow(dialog->GetSysObj(), true);
  if (chosen) *color = pick;
  return chosen;
}
