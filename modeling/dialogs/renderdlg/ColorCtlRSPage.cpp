/*
 * Shows a colour argument as a swatch with its numbers beside it and lets a click on the swatch
 * choose another. The swatch is no control: the page paints it on the dialog's window and tests
 * mouse clicks against its rectangle. color_ is the shared state; Activate fills it from the
 * shader, and a chosen colour goes through the text, Commit and a repaint.
 */
#include <cstdio>

#include "dialogs/renderdlg/RenderStyleParamPages.h"
#include "dialogs/renderdlg/zolRenderDlgC.h"
#include "display/Win2D.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "rurarivadev/zolShader.h"
#include "ui/DialogParts.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::int32_t kColorType = 7;

bool SystemChooser(RGBColor* colour, zolRenderDlgC* owner) {
  return ChooseColorDialog(-1, colour, owner ? owner->GetSysObj() : 0);
}

// Shared by all colour pages. SetChooser puts SystemChooser back when given null, so the call in
// HandleEvent needs no test.
ColorCtlRSPage::Chooser gChooser = SystemChooser;

}  // namespace

void ColorCtlRSPage::SetChooser(Chooser chooser) { gChooser = chooser ? chooser : SystemChooser; }

ColorCtlRSPage::ColorCtlRSPage(zolRenderDlgC* dialog, std::int32_t pageId, std::uint32_t origin,
                               const char* caption, std::int32_t flags)
    : RenderStyleParamCtlPage(dialog, pageId, "Color", flags) {
  PlacePage(origin, 248, 21);
  // Set before the window test, so the swatch has its rectangle even when no label or text is
  // made.
  swatch_ = Inside(kSwatchLeft, kSwatchWidth, 21);
  if (!HasWindow()) return;
  if (zolControl* label = AddStaticText(dialog, 0, Inside(0, 118, 21), caption ? caption : "")) AddControl(label, 0);
  text_ = AddStaticText(dialog, ControlId(1), Inside(kSwatchLeft + kSwatchWidth + 4, 84, 21), "");
  if (text_) AddControl(text_, 0);
}

// The colour is loaded before the swatch is invalidated, so the repaint uses the new one. Hiding
// asks for the background to be erased instead.
void ColorCtlRSPage::Activate(std::int16_t show, std::int16_t focus) {
  zolCtlPage::Activate(show, focus);
  if (show && DefinedArgType() == kColorType) {
    zolShaderInfo* shader = Shader();
    const std::string name = GetArgName();
    // If the shader gives no colour, the low end of the argument's range is taken; without a range
    // the previous color_ stays.
    if (!shader->GetColor(name.c_str(), color_)) {
      RGBColor low, high;
      bool lowOpen[3] = {}, highOpen[3] = {};
      if (shader->GetColorRange(name.c_str(), low, lowOpen, high, highOpen)) color_ = low;
    }
    UpdateText();
  }
  InvalidateSwatch(!show);
}

void ColorCtlRSPage::UpdateText() {
  char text[40] = {};
  // Three ints of at most 11 characters, two separators of 2 and the terminator need 38 bytes,
  // which fit.
  std::snprintf(text, sizeof text, "%i, %i, %i", color_.r, color_.g, color_.b);
  shownText_ = text;
  if (text_) RenderDialog()->SetControlText(ControlId(1), text);
}

void ColorCtlRSPage::InvalidateSwatch(bool erase) {
  const plat::Wnd window = RenderDialog() ? RenderDialog()->GetSysObj() : 0;
  if (!window) return;
  // swatch_ includes its right and bottom edges while a window rectangle excludes them, hence the
  // added 1.
  const plat::Rect r{swatch_.left, swatch_.top, swatch_.right + 1, swatch_.bottom + 1};
  if (erase)
    plat::InvalidateRectNow(window, &r, true);
  else
    plat::InvalidateRect(window, &r, false);
}

void ColorCtlRSPage::PaintSwatch() {
  const plat::Wnd window = RenderDialog()->GetSysObj();
  const plat::Dc dc = window ? plat::GetDC(window) : plat::Dc{};
  if (!dc) return;
  const plat::Rect r{swatch_.left, swatch_.top, swatch_.right + 1, swatch_.bottom + 1};
  // The fill covers the whole rectangle and the black edges go over it afterwards. For a swatch
  // from 10 to 29 the rectangle runs from 10 to 30, and the side edges are columns 10 and 29.
  plat::FillRect(dc, r, {plat::FillKind::Solid, plat::Rgb(color_.r, color_.g, color_.b), 0});
  const plat::Fill black{plat::FillKind::Solid, plat::Rgb(0, 0, 0), 0};
  plat::FillRect(dc, {r.left, r.top, r.right, r.top + 1}, black);
  plat::FillRect(dc, {r.left, r.bottom - 1, r.right, r.bottom}, black);
  plat::FillRect(dc, {r.left, r.top, r.left + 1, r.bottom}, black);
  plat::FillRect(dc, {r.right - 1, r.top, r.right, r.bottom}, black);
  plat::ReleaseDC(window, dc);
}

// The control id is ignored because the swatch has none; event group, reason and cursor position
// decide.
void ColorCtlRSPage::HandleEvent(std::int32_t, zolEvent* event) {
  if (!event) return;
  // Every colour page of a style paints its own swatch: the paint is never
  // marked handled, so that the pages after this one get it too.
  if (event->reason == DLG_PAINT && event->group == kGroupDialog) {
    if (GetActive()) PaintSwatch();
    return;
  }
  if (event->group != kGroupInput || event->reason != MOUSEBTN || !(event->modifiers & kModPrimaryDown)) return;
  if (!GetActive()) return;
  zolPoint at{event->cursorX, event->cursorY};
  // The cursor is converted from screen to client coordinates, in which swatch_ is kept; without a
  // window it is compared as it comes.
  if (RenderDialog()->GetSysObj()) RenderDialog()->ScreenToClient(at);
  if (at.x < swatch_.left || at.x > swatch_.right || at.y < swatch_.top || at.y > swatch_.bottom) return;
  // Marked before the chooser runs, so a click whose choice is cancelled is handled too.
  event->handled = 1;
  // The chooser works on a copy, so cancelling leaves color_ unchanged.
  RGBColor chosen = color_;
  if (!gChooser(&chosen, RenderDialog())) return;
  // Has to be set first: the text, the page handed over in Commit and the repaint all depend on
  // it.
  color_ = chosen;
  UpdateText();
  Commit();
  InvalidateSwatch(false);
}

void ColorCtlRSPage::Commit() {
  if (!Shader()) return;
  RenderDialog()->SetColorArg(*this);
  RenderStyleParamCtlPage::Commit();
}
