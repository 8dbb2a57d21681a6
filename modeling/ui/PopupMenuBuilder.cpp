/*
 * Wraps one zolMenu that the builder owns, from Begin until the next Begin or the destructor
 * deletes it. Begin has to come first: before it, additions answer false, changes to items do
 * nothing and the item count is 0. Tracking goes through Track, which asks the installed answerer
 * if there is one and otherwise shows the menu at the given point.
 */
#include "ui/PopupMenuBuilder.h"

#include <cstring>
#include <utility>

#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"
#include "ui/zolUserObj.h"
#include "windows/system/ProgramWindows.h"

namespace {
// Shared by all builders, so one call replaces the menus of the whole program.
PopupMenuBuilder::TrackAnswerer gAnswerer;
}  // namespace

void PopupMenuBuilder::SetTrackAnswerer(TrackAnswerer answerer) { gAnswerer = std::move(answerer); }

PopupMenuBuilder::~PopupMenuBuilder() { delete menu; }

void PopupMenuBuilder::Begin(std::int32_t base) {
  delete menu;
  idBase = base;
  menu = new zolMenu("popup", base * 256);
}

bool PopupMenuBuilder::AddItem(int index, const char* text) {
  if (!menu) return false;
  // With base 3, index 5 gets the id 3 * 256 + 5 = 773; an index above 255 would run into the ids
  // of the next base.
  auto* item = new zolMenuItem(text, idBase * 256 + index, 0, 0, nullptr, 0, 0);
  menu->AddItem(item);
  return true;
}

bool PopupMenuBuilder::AddSubMenu(zolMenu* sub) { return menu && menu->AddSubMenu(sub); }

bool PopupMenuBuilder::AddSeparator() { return menu && menu->AddSeparator(); }

void PopupMenuBuilder::EnableItem(int position, std::int16_t flag) {
  if (zolMenuItem* item = menu ? menu->GetItem(position) : nullptr) item->SetEnabled(flag);
}

void PopupMenuBuilder::CheckItem(int position, std::int16_t flag) {
  if (zolMenuItem* item = menu ? menu->GetItem(position) : nullptr) item->SetChecked(flag);
}

void PopupMenuBuilder::GetItemText(int position, char* buffer, int length) const {
  if (!buffer || length <= 0) return;
  buffer[0] = '\0';
  if (const zolMenuItem* item = menu ? menu->GetItem(position) : nullptr) {
    std::strncpy(buffer, item->GetText(), static_cast<std::size_t>(length - 1));
    // strncpy leaves out the terminator when the text fills its limit, so a length of 8 gives at
    // most 7 characters and this zero.
    buffer[length - 1] = '\0';
  }
}

int PopupMenuBuilder::GetItemCount() const { return menu ? menu->GetItemCount() : 0; }

int PopupMenuBuilder::Track(plat::Wnd window, int x, int y, std::int32_t, std::int32_t* menuId) {
  int id = 0;
  if (gAnswerer) {
    const int item = gAnswerer(menu, &id);
    if (menuId) *menuId = id;
    return item;
  }
  const int item = MenuTrackPopup(window, menu ? menu->GetHandle() : 0, x, y, &id);
  if (menuId) *menuId = id;
  return item;
}

int PopupMenuBuilder::TrackOverControl(const zolControl* control, int x, int y, std::int32_t flags,
                                       std::int32_t* menuId) {
  const auto* obj = reinterpret_cast<const zolUserObj*>(control);
  return Track(obj ? obj->GetSysObj() : 0, x, y, flags, menuId);
}

int PopupMenuBuilder::TrackInView(int viewIndex, int x, int y, std::int32_t flags, std::int32_t* menuId) {
  const plat::Wnd window = viewIndex >= 0 ? GetViewWindowHandle(static_cast<short>(viewIndex)) : 0;
  // The answerer needs no window, so a missing view ends the call only when a real menu would be
  // shown.
  if (!window && !gAnswerer) return -1;
  return Track(window, x, y, flags, menuId);
}
