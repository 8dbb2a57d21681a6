/*
 * Builds the button controls on native windows and paints the drawn ones straight into the
 * window's 32-bit surface. A draw event brings a rectangle and state bits to HandleEvent, which
 * paints and marks the event as handled. A pop-up button runs its chooser from the click and tells
 * the dialog about it through opening, changed and closed events. Radio buttons keep no value
 * themselves: a click goes to their set, which stores the id of the chosen button, and each button
 * later asks the set whether to show its check mark.
 */
#include "ui/zolButtons.h"

#include <algorithm>

#include "display/BitmapResources.h"
#include "display/Win2D.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "ui/DialogWindows.h"
#include "ui/zolDialog.h"
#include "ui/zolEvent.h"
#include "ui/zolPopupMgrDlg.h"

namespace {

constexpr std::uint32_t kPressedBit = 2, kEnabledBit = 8;

// The raised (0x94) or pressed (0x8C) frame of a button face in the window's surface.
void DrawBevel(plat::Wnd window, const zolRect& r, int style) {
  const plat::ImageView surface = plat::GetSurface(window);
  if (!surface.bits) return;
  const bool pressed = style == 0x8C;
  const std::uint32_t face = 0xFFF0F0F0, light = 0xFFFFFFFF, dark = 0xFF808080;
  // The rectangle is inclusive on all four sides. Clipping moves the border lines too, so a face
  // that sticks out of the surface gets its border at the surface edge.
  const int left = std::max<int>(r.left, 0), top = std::max<int>(r.top, 0);
  const int right = std::min<int>(r.right, surface.width - 1), bottom = std::min<int>(r.bottom, surface.height - 1);
  for (int y = top; y <= bottom; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(surface.bits + static_cast<std::ptrdiff_t>(y) * surface.stride);
    for (int x = left; x <= right; ++x) {
      const bool topLeft = x == left || y == top;
      const bool bottomRight = x == right || y == bottom;
      // The bottom and right lines are tested first and win at the shared corners: on a raised
      // button the pixel at left, bottom is dark, not light.
      row[x] = bottomRight ? (pressed ? light : dark) : topLeft ? (pressed ? dark : light) : face;
    }
  }
}

// The rendered pictures' background colour (0xRRGGBB), left out of the face.
constexpr std::uint32_t kPictureKey = 0xD9D9F3;

// The picture centred on the button face in the window's surface, shifted
// down and right by shift pixels; a picture that does not exist draws nothing.
void DrawPicture(plat::Wnd window, const zolRect& r, std::int32_t id, int shift) {
  const plat::Bitmap bmp = LoadBitmapResource(id);
  if (!bmp) return;
  const plat::ImageView picture = plat::BitmapPixels(bmp);
  const plat::ImageView surface = plat::GetSurface(window);
  if (picture.bits && surface.bits) {
    // The + 1 counts the inclusive right edge. With left 0, right 23 and a picture 16 wide, the
    // offset is (23 - 0 + 1 - 16) / 2 = 4.
    const int left = r.left + (r.right - r.left + 1 - picture.width) / 2 + shift;
    const int top = r.top + (r.bottom - r.top + 1 - picture.height) / 2 + shift;
    for (int y = 0; y < picture.height; ++y) {
      const int sy = top + y;
      // The comparisons with the rectangle include its edges, which keeps the picture off the
      // one-pixel bevel and crops a picture taller than the face.
      if (sy <= r.top || sy >= r.bottom || sy >= surface.height) continue;
      auto* row = reinterpret_cast<std::uint32_t*>(surface.bits + static_cast<std::ptrdiff_t>(sy) * surface.stride);
      for (int x = 0; x < picture.width; ++x) {
        const int sx = left + x;
        // The top byte is masked off so that it can't spoil the comparison with the key colour;
        // writing the pixel sets it to 0xFF.
        const std::uint32_t pixel = picture.Pixel(x, y) & 0xFFFFFF;
        if (sx <= r.left || sx >= r.right || sx >= surface.width || pixel == kPictureKey) continue;
        row[sx] = 0xFF000000u | pixel;
      }
    }
  }
  // The bitmap is loaded anew for each draw, so it must be released here even when one of the
  // pixel views was empty.
  plat::DeleteBitmap(bmp);
}

void Repaint(plat::Wnd window) {
  if (!window) return;
  plat::InvalidateRect(window, nullptr, true);
  plat::UpdateWindow(window);
}

// The chosen item drawn on the button's face, in the button's state. The
// item draws into a picture of the face first: the button's own surface is
// being painted and takes the pixels directly.
void DrawPopupItem(plat::Wnd window, const zolPopupItem& item, const zolRect& face, std::uint16_t state) {
  const int width = face.Width(), height = face.Height();
  const plat::ImageView surface = plat::GetSurface(window);
  if (!surface.bits || width <= 0 || height <= 0) return;
  const plat::Bitmap picture = plat::CreateBitmap(width, height);
  const plat::Dc dc = plat::CreateMemoryDc(picture);
  // Draw receives no device context, so the current one is switched to the picture for the call
  // and put back before this one is deleted.
  const plat::Dc previous = SetCurrentDC(dc);
  zolRect cell;
  // Corners are inclusive: a width of 40 and a height of 20 give the cell 0, 0, 39, 19.
  cell.Set(0, 0, width - 1, height - 1);
  item.Draw(cell, 0, state);
  SetCurrentDC(previous);
  plat::DeleteDc(dc);
  const plat::ImageView pixels = plat::BitmapPixels(picture);
  for (int y = 0; y < height && pixels.bits; ++y) {
    const int sy = face.top + y;
    if (sy < 0 || sy >= surface.height) continue;
    auto* row = reinterpret_cast<std::uint32_t*>(surface.bits + static_cast<std::ptrdiff_t>(sy) * surface.stride);
    for (int x = 0; x < width; ++x) {
      const int sx = face.left + x;
      if (sx >= 0 && sx < surface.width) row[sx] = 0xFF000000u | (pixels.Pixel(x, y) & 0xFFFFFF);
    }
  }
  plat::DeleteBitmap(picture);
}

}  // namespace

// The stored flags never contain 0x2 or 0x4; zolDrawnBtnControl is the one that stores 0x4.
zolPushBtnControl::zolPushBtnControl(zolDialog* dialog, std::int32_t controlId, std::uint32_t creationFlags,
                                     const char* caption, const zolRect& rect)
    : zolControl(dialog, kTypePushBtn, controlId, creationFlags & ~std::uint32_t{0x6}) {
  if (!dialog) return;
  sysObj = CreatePushButtonWindow(dialog->GetSysObj(), controlId, rect, creationFlags, caption);
  dialog->AddControl(this);
}

zolDrawnBtnControl::zolDrawnBtnControl(zolDialog* dialog, std::int32_t controlId, std::uint32_t creationFlags,
                                       const zolRect& rect)
    : zolControl(dialog, kTypePushBtn, controlId, (creationFlags & ~std::uint32_t{0x2}) | 0x4) {
  if (!dialog) return;
  // Uses the stored flags rather than the argument, so the window is created with 0x4 set and 0x2
  // cleared whatever the caller passed.
  sysObj = CreatePushButtonWindow(dialog->GetSysObj(), controlId, rect, flags, "");
  dialog->AddControl(this);
}

zolBitmapBtnControl::zolBitmapBtnControl(zolDialog* dialog, std::int32_t controlId, std::int32_t bitmapId,
                                         std::uint32_t creationFlags, const zolRect& rect)
    : zolDrawnBtnControl(dialog, controlId, creationFlags, rect), bitmap(bitmapId) {}

// Zero and negative numbers are ignored, so this call can replace a picture but not remove it. An
// unchanged number causes no repaint.
void zolBitmapBtnControl::SetBitmapId(std::int32_t bitmapId) {
  if (bitmapId <= 0 || bitmapId == bitmap) return;
  bitmap = bitmapId;
  Repaint(sysObj);
}

void zolBitmapBtnControl::HandleEvent(zolDialog*, zolEvent* event) {
  auto* draw = dynamic_cast<zolEventPushBtn*>(event);
  if (!draw || event->reason != BTN_DRAW) return;
  zolRect r = draw->itemRect;
  // The drawing helpers take inclusive edges, so an item rectangle of 0, 0, 24, 24 becomes 0, 0,
  // 23, 23.
  r.right = static_cast<std::int16_t>(r.right - 1);
  r.bottom = static_cast<std::int16_t>(r.bottom - 1);
  const bool pressed = draw->itemState & kPressedBit;
  DrawBevel(sysObj, r, pressed ? 0x8C : 0x94);
  // The picture moves one pixel down and right while pressed, together with the swapped light and
  // dark edges.
  if (bitmap) DrawPicture(sysObj, r, bitmap, pressed ? 1 : 0);
  event->handled = 1;
}

zolPopBoxControl::zolPopBoxControl(zolDialog* dialog, std::int32_t controlId, zolPopupMgrDlg* popupDialog,
                                   const zolRect& rect, std::int16_t cursorIndex, std::uint32_t creationFlags)
    : zolDrawnBtnControl(dialog, controlId, creationFlags, rect), popup(popupDialog), cursor(cursorIndex) {
  if (popup) selection = popup->FirstCheckedId();
}

// The chooser decides what is checked, so the selection is read back from it instead of being
// copied from the argument. The dialog gets no changed event for this.
void zolPopBoxControl::SetSelection(std::int32_t item) {
  if (!popup) return;
  popup->CheckItem(item);
  selection = popup->FirstCheckedId();
  Repaint(sysObj);
}

void zolPopBoxControl::HandleEvent(zolDialog*, zolEvent* event) {
  if (!event) return;
  switch (event->reason) {
    case BTN_CLICKED:
      if (event->group != kGroupPushBtn) return;
      RunPopup(event);
      event->handled = 1;
      return;
    case BTN_MEASURE:
      event->handled = 1;
      return;
    case BTN_DRAW:
      if (auto* draw = dynamic_cast<zolEventPushBtn*>(event)) {
        std::uint16_t state = (draw->itemState & kPressedBit) ? kPopupItemChecked : 0;
        if (draw->itemState & kEnabledBit) state = static_cast<std::uint16_t>(state | kPopupItemActive);
        // Without a chooser or a matching item nothing is painted, yet the event still counts as
        // handled.
        if (const zolPopupItem* item = popup ? popup->FindItem(selection) : nullptr) DrawPopupItem(sysObj, *item, draw->itemRect, state);
        event->handled = 1;
      }
      return;
    default:
      return;
  }
}

// Runs the chooser while the dialog is disabled. With selection 3 and a choice of 5, the dialog
// receives opening with 3, changed with 5 and closed with 5; if the loop returns false, it
// receives opening and closed, both with 3. The closed event goes out only after the dialog is
// enabled again.
void zolPopBoxControl::RunPopup(const zolEvent* click) {
  zolDialog* dialog = GetDialog();
  if (!dialog || !popup) return;
  zolEventPopBox opening(POPBOX_OPENING, selection);
  opening.control = this;
  dialog->DoDialog(id, &opening);
  dialog->Disable();
  // An earlier run that was not accepted may have left another item checked, so the mark is set
  // back first. This comes after the opening event, whose handler may still change the selection.
  popup->CheckItem(selection);
  popup->SetPosition({click->cursorX, click->cursorY}, 1);
  if (popup->RunLoop()) {
    const std::int32_t chosen = popup->FirstCheckedId();
    // Choosing the item that was already selected sends no changed event and causes no redraw.
    if (chosen != selection) {
      selection = chosen;
      zolEventPopBox changed(POPBOX_CHANGED, selection);
      changed.control = this;
      dialog->DoDialog(id, &changed);
      SetRedraw(1);
    }
  }
  dialog->SetEnabled(1);
  zolEventPopBox closed(POPBOX_CLOSED, selection);
  closed.control = this;
  dialog->DoDialog(id, &closed);
}

zolRadioBtnControl::zolRadioBtnControl(zolDialog* dialog, std::int32_t controlId, std::uint32_t creationFlags,
                                       const char* caption, const zolRect& rect)
    : zolControl(dialog, kTypeRadioBtn, controlId, creationFlags) {
  if (!dialog) return;
  sysObj = CreateRadioButtonWindow(dialog->GetSysObj(), controlId, rect, creationFlags, caption);
  dialog->AddControl(this);
}

void zolRadioBtnControl::HandleEvent(zolDialog*, zolEvent* event) {
  // A button outside any set leaves the click unhandled.
  if (!event || event->group != kGroupRadioBtn || event->reason != RADIO_CLICKED || !set) return;
  set->Select(this);
  event->handled = 1;
}

void zolRadioBtnControl::Manage() {
  if (set) set->RefreshButton(this);
}

void zolRadioBtnControl::ShowOnPage(std::int16_t show) {
  SetShown(show);
  if (set) set->ButtonShown(this, show);
}

void zolRadioBtnControl::Reset() {
  if (set) set->ButtonReset(this);
}

// The back pointer is written only after the list has accepted the button, because IsMember relies
// on that pointer alone.
std::int16_t zolRadioBtnSet::Add(zolRadioBtnControl* button) {
  if (!button || Find(button) || !zolList::Add(button)) return 0;
  button->set = this;
  return 1;
}

// The first value after a reset becomes the common one. Merging 5, 5 keeps 5 and returns 0; a
// following 7 sets both values to -1 and returns 1, and later values are only counted.
std::int16_t zolRadioBtnSet::MergeValue(std::int32_t value) {
  if (mergeCount++ == 0) {
    initialValue = currentValue = value;
    mixed = 0;
  } else if (!mixed && value != currentValue) {
    mixed = 1;
    initialValue = currentValue = -1;
  }
  return mixed;
}

// Returns 1 only when the choice differs from the merged value. After merging 5, selecting button
// 7 gives 7 and 1, and going back to button 5 gives 5 and 0. A set still mixed gives -1 and 0.
std::int16_t zolRadioBtnSet::GetValue(std::int32_t* value) const {
  const bool changed = !mixed && currentValue != initialValue;
  if (value) *value = changed ? currentValue : initialValue;
  return changed ? 1 : 0;
}

// The value is compared with button ids, so a mixed set or a value without a matching button
// leaves the buttons unchecked.
void zolRadioBtnSet::RefreshButton(zolRadioBtnControl* button) {
  if (IsMember(button)) button->SetRadioCheck(!mixed && button->GetId() == currentValue ? 1 : 0);
}

// Reset reaches the set once per button, but only the call from the first button in the list
// clears it. The calls from the others must not wipe it again.
void zolRadioBtnSet::ButtonReset(zolRadioBtnControl* button) {
  if (Count() == 0 || button != GetButton(0)) return;
  mergeCount = 0;
  mixed = 0;
  initialValue = currentValue = 0;
}

void zolRadioBtnSet::Select(zolRadioBtnControl* button) {
  if (!IsMember(button)) return;
  // A choice settles a mixed set. The initial value stays -1, so GetValue then reports the chosen
  // id as a change.
  mixed = 0;
  currentValue = button->GetId();
}
