#include "ui/DialogItemMessages.h"

#include "plat/control.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolEvent.h"

namespace {

zolRect ItemRect(const plat::Rect& r) {
  zolRect z;
  z.Set(r.left, r.top, r.right, r.bottom);
  return z;
}

}  // namespace

std::uint32_t ItemStateBits(std::uint32_t ods) {
  std::uint32_t bits = 0;
  if (ods & plat::ODS_SELECTED) bits |= 2;
  if (ods & plat::ODS_GRAYED) bits |= 4;
  if (!(ods & plat::ODS_DISABLED)) bits |= 8;
  if (ods & plat::ODS_FOCUS) bits |= 16;
  return bits;
}

std::intptr_t HandleDrawItem(zolDialog* dialog, std::uintptr_t wParam, std::intptr_t lParam) {
  const auto* item = reinterpret_cast<const plat::DrawItem*>(lParam);
  if (!item) return 0;
  const auto id = static_cast<std::int32_t>(wParam);
  if (item->ctlType == plat::ODT_BUTTON) {
    zolEventPushBtn event(BTN_DRAW);
    event.fromWindow = item->item;
    event.itemRect = ItemRect(item->rect);
    event.itemState = ItemStateBits(item->itemState);
    return dialog->DispatchEvent(id, &event);
  }
  if (item->ctlType == plat::ODT_LISTBOX) {
    zolEventList event(LIST_DRAW, nullptr);
    event.fromWindow = item->item;
    event.itemIndex = item->itemId;
    event.itemData = static_cast<std::int32_t>(item->itemData);
    event.itemRect = ItemRect(item->rect);
    event.itemState = ItemStateBits(item->itemState);
    return dialog->DispatchEvent(id, &event);
  }
  return 0;
}

std::intptr_t HandleDeleteItem(zolDialog* dialog, std::uintptr_t wParam, std::intptr_t lParam) {
  const auto* item = reinterpret_cast<const plat::DeleteItem*>(lParam);
  if (!item || item->ctlType != plat::ODT_LISTBOX) return 0;
  zolEventList event(LIST_DELETE, nullptr);
  event.fromWindow = item->item;
  event.itemIndex = item->itemId;
  event.itemData = static_cast<std::int32_t>(item->itemData);
  dialog->DispatchEvent(static_cast<std::int32_t>(wParam), &event);
  return 1;
}

std::intptr_t HandleMeasureItem(zolDialog* dialog, std::uintptr_t wParam, std::intptr_t lParam) {
  auto* measure = reinterpret_cast<plat::MeasureItem*>(lParam);
  if (!measure) return 0;
  const auto id = static_cast<std::int32_t>(wParam);
  if (measure->ctlType == plat::ODT_BUTTON) {
    zolEventPushBtn event(BTN_MEASURE);
    return dialog->DispatchEvent(id, &event);
  }
  if (measure->ctlType == plat::ODT_LISTBOX) {
    zolEventList event(LIST_MEASURE, nullptr);
    event.itemData = static_cast<std::int32_t>(measure->itemData);
    event.itemIndex = measure->itemId;
    const std::int16_t handled = dialog->DispatchEvent(id, &event);
    if (handled) measure->itemHeight = static_cast<std::uint32_t>(event.itemHeight);
    return handled;
  }
  return 0;
}

std::intptr_t HandleParentNotify(zolDialog* dialog, std::uintptr_t wParam, std::intptr_t lParam) {
  const std::uint16_t message = plat::LoWord(wParam);
  std::uint32_t button = 0;
  if (message == plat::WM_LBUTTONDOWN) button = kModPrimaryDown;
  if (message == plat::WM_RBUTTONDOWN) button = kModSecondaryDown;
  if (message == plat::WM_MBUTTONDOWN) button = kModMiddleDown;
  zolControl* list = dialog->FindControlById(static_cast<std::int16_t>(plat::HiWord(wParam)));
  if (!button || !list || list->GetType() != kTypeList) return 0;
  const plat::Wnd window = list->GetSysObj();
  plat::Point at{plat::PointX(lParam), plat::PointY(lParam)};
  if (!plat::ClientToScreen(dialog->GetSysObj(), &at) || !plat::ScreenToClient(window, &at)) return 0;
  const auto found = static_cast<std::uintptr_t>(
      plat::SendMessage(window, plat::LB_ITEMFROMPOINT, 0, plat::MakeLParam(at.x, at.y)));
  if (plat::HiWord(found) != 0) return 0;
  plat::Rect item;
  if (plat::SendMessage(window, plat::LB_GETITEMRECT, plat::LoWord(found), reinterpret_cast<std::intptr_t>(&item)) ==
          plat::LB_ERR ||
      at.x < item.left || at.x >= item.right || at.y < item.top || at.y >= item.bottom)
    return 0;
  zolEvent event(MOUSEBTN, kGroupInput, list);
  event.modifiers |= button;
  event.fromWindow = window;
  return dialog->DispatchEvent(list->GetId(), &event);
}
