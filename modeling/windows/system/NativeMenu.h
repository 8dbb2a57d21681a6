#pragma once
// The program's native menus: entries by 1-based position, accelerator
// suffixes and the accelerator list, the frame window's menu bar and pop-up
// menu tracking. Every operation refuses a value that is not a menu.
#include <cstddef>
#include <cstdint>
#include <string>

#include "plat/menu.h"

using NativeMenu = plat::Menu;

// Accelerator modifier bits given with an item's key.
constexpr std::uint8_t kAccelControl = 1;
constexpr std::uint8_t kAccelAlt = 2;
constexpr std::uint8_t kAccelShift = 4;
// The key value that stands for the F4 function key.
constexpr std::uint8_t kAccelKeyF4 = 0xF3;

NativeMenu MenuCreateBar();
NativeMenu MenuCreatePopup(const char* title);
bool MenuDestroy(NativeMenu menu);
inline NativeMenu MenuHandle(NativeMenu menu) { return menu; }
bool MenuSetFrameMenu(NativeMenu menu);
bool MenuRedrawBar();
bool MenuAppendSubMenu(NativeMenu menu, NativeMenu subMenu, std::uint16_t id, const char* title);
bool MenuAppendItem(NativeMenu menu, std::uint16_t id, const char* text, std::uint8_t key, std::uint8_t modifiers);
// Appends the shown suffix of an accelerator to text and records the entry.
void AddAcceleratorText(std::uint16_t commandId, std::string& text, std::uint8_t key, std::uint8_t modifiers);
bool MenuAppendBitmapItem(NativeMenu menu, std::uint16_t id, std::int32_t bitmap);
// An entry showing the picture of the image data (PNG) before its text.
bool MenuAppendPictureItem(NativeMenu menu, std::uint16_t id, const char* text, const std::uint8_t* image,
                           std::size_t size);
bool MenuAppendSeparator(NativeMenu menu);
bool MenuDeleteItem(NativeMenu menu, int position);
bool MenuSetItemState(NativeMenu menu, int position, bool set, std::uint32_t bits);
bool MenuCheckItem(NativeMenu menu, int position, bool on);
bool MenuEnableItem(NativeMenu menu, int position, bool enable);
bool MenuGetItemText(NativeMenu menu, int position, char* buffer, int size);
bool MenuSetItemText(NativeMenu menu, int position, const char* text);
int MenuGetItemCount(NativeMenu menu);
// Returns the chosen item number (low 8 bits of the command, 0 when
// dismissed, 255 without a menu) and the menu id through menuId.
int MenuTrackPopup(plat::Wnd owner, NativeMenu menu, int x, int y, int* menuId);
inline int MenuUnsupported() { return 0; }

// The accelerator entries recorded so far, in the order recorded.
int AcceleratorCount();
const plat::Accel* AcceleratorEntries();
void DeleteAcceleratorList();
