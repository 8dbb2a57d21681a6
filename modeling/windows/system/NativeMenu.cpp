#include "windows/system/NativeMenu.h"

#include <cstring>
#include <memory>

#include "base/zolList.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "windows/system/EventPumpState.h"
#include "windows/system/Journal.h"
#include "windows/system/ProgramWindows.h"

namespace {

std::unique_ptr<zolList> gAccelList;

}  // namespace

int AcceleratorCount() { return gAccelList ? gAccelList->Count() : 0; }

const plat::Accel* AcceleratorEntries() {
  return gAccelList ? static_cast<const plat::Accel*>(gAccelList->GetData()) : nullptr;
}

void DeleteAcceleratorList() { gAccelList.reset(); }

NativeMenu MenuCreateBar() { return plat::CreateMenu(false); }

NativeMenu MenuCreatePopup(const char*) { return plat::CreateMenu(true); }

bool MenuDestroy(NativeMenu menu) { return plat::IsMenu(menu) && plat::DestroyMenu(menu); }

bool MenuSetFrameMenu(NativeMenu menu) {
  const plat::Wnd frame = FrameWindow();
  if (!frame || !plat::IsMenu(menu)) return false;
  return plat::SetFrameMenu(frame, menu, AcceleratorEntries(), AcceleratorCount());
}

bool MenuRedrawBar() {
  const plat::Wnd frame = FrameWindow();
  return frame && plat::DrawMenuBar(frame);
}

bool MenuAppendSubMenu(NativeMenu menu, NativeMenu subMenu, std::uint16_t id, const char* title) {
  if (!plat::IsMenu(menu)) return false;
  return plat::AppendMenuItem(menu, id, title ? title : "", plat::MF_POPUP, subMenu);
}

void AddAcceleratorText(std::uint16_t commandId, std::string& text, std::uint8_t key, std::uint8_t modifiers) {
  if (key == 0) return;
  if (!gAccelList) gAccelList = std::make_unique<zolList>(static_cast<int>(sizeof(plat::Accel)), 50);
  plat::Accel entry;
  entry.key = static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<std::int8_t>(key)));
  entry.cmd = commandId;
  if (modifiers & kAccelControl) {
    entry.fVirt = plat::FCONTROL;
    text += "\tCtrl+";
    if (key >= 'A' && key <= 'Z') entry.key = static_cast<std::uint16_t>(key - 64);
  } else if (modifiers & kAccelAlt) {
    entry.fVirt = plat::FALT;
    text += "\tAlt+";
  } else if (modifiers & kAccelShift) {
    entry.fVirt = plat::FSHIFT;
    text += "\tShift+";
  }
  const bool anyModifier = modifiers & (kAccelControl | kAccelAlt | kAccelShift);
  if (key == kAccelKeyF4) {
    entry.key = static_cast<std::uint16_t>(plat::VK_F4);
    entry.fVirt |= plat::FVIRTKEY;
    if (!anyModifier) text += '\t';
    text += "F4";
  } else {
    if (!anyModifier) text += '\t';
    text += static_cast<char>(key);
  }
  gAccelList->Add(&entry);
}

bool MenuAppendItem(NativeMenu menu, std::uint16_t id, const char* text, std::uint8_t key, std::uint8_t modifiers) {
  if (!plat::IsMenu(menu) || !text) return false;
  // The whole text is kept, however long: nothing the user sees is cut.
  std::string shown = text;
  AddAcceleratorText(id, shown, key, modifiers);
  return plat::AppendMenuItem(menu, id, shown.c_str(), plat::MF_STRING);
}

bool MenuAppendBitmapItem(NativeMenu menu, std::uint16_t id, std::int32_t bitmap) {
  if (!plat::IsMenu(menu) || bitmap == 0) return false;
  return plat::AppendMenuItem(menu, id, nullptr, plat::MF_BITMAP);
}

bool MenuAppendPictureItem(NativeMenu menu, std::uint16_t id, const char* text, const std::uint8_t* image,
                           std::size_t size) {
  return plat::IsMenu(menu) && plat::AppendMenuPicture(menu, id, text, image, size);
}

bool MenuAppendSeparator(NativeMenu menu) { return plat::AppendMenuItem(menu, 0, nullptr, plat::MF_SEPARATOR); }

bool MenuDeleteItem(NativeMenu menu, int position) {
  if (position < 1 || position > plat::GetMenuItemCount(menu)) return false;
  return plat::DeleteMenuItem(menu, position);
}

bool MenuSetItemState(NativeMenu menu, int position, bool set, std::uint32_t bits) {
  const int state = plat::GetMenuItemState(menu, position);
  if (state < 0) return false;
  const std::uint32_t now = set ? (static_cast<std::uint32_t>(state) | bits) : (static_cast<std::uint32_t>(state) & ~bits);
  return plat::SetMenuItemState(menu, position, now);
}

bool MenuCheckItem(NativeMenu menu, int position, bool on) {
  return MenuSetItemState(menu, position, on, plat::MFS_CHECKED);
}

bool MenuEnableItem(NativeMenu menu, int position, bool enable) {
  return MenuSetItemState(menu, position, !enable, plat::MFS_GRAYED);
}

bool MenuGetItemText(NativeMenu menu, int position, char* buffer, int size) {
  if (!buffer || size <= 0) return false;
  if (plat::GetMenuItemText(menu, position, buffer, size) < 0) {
    buffer[0] = '\0';
    return false;
  }
  buffer[size - 1] = '\0';
  return true;
}

bool MenuSetItemText(NativeMenu menu, int position, const char* text) {
  return text && plat::SetMenuItemText(menu, position, text);
}

int MenuGetItemCount(NativeMenu menu) { return plat::GetMenuItemCount(menu); }

int MenuTrackPopup(plat::Wnd owner, NativeMenu menu, int x, int y, int* menuId) {
  int chosen = -1;
  if (JournalReadMenuChoice(&chosen)) {
    ButtonHeldFlag = 0;
  } else if (plat::IsMenu(menu)) {
    const plat::Rect work = plat::WorkArea();
    // The work area's right and bottom are inclusive; keep off a 5-pixel strip at its right edge.
    const plat::Rect strip{work.right - 5, 0, work.right, work.bottom};
    if (!owner) owner = FrameWindow();
    chosen = static_cast<int>(plat::TrackPopupMenu(menu, plat::Point{x, y}, owner, strip));
    ButtonHeldFlag = 0;
    JournalWriteMenuChoice(chosen);
  }
  if (menuId) *menuId = (chosen >> 8) & 0xFF;
  return chosen & 0xFF;
}
