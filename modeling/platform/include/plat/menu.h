#pragma once
// Native menus, the accelerator table of the frame window and pop-up menus.
//
// Positions are 1-based. A chosen item of an installed menu bar posts
// WM_COMMAND (low word: the item's command id) to the frame window; menus
// carry no toolkit shortcuts of their own: keys reach accelerators only
// through TranslateAccelerator, called by the program's pump.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "plat/types.h"

namespace plat {

using Menu = std::int32_t;  // 0 = none

// One accelerator entry in the system's layout.
struct Accel {
  std::uint8_t fVirt = 0;  // FVIRTKEY, FSHIFT, FCONTROL, FALT
  std::uint16_t key = 0;   // a virtual key with FVIRTKEY, else a character (control codes for Ctrl)
  std::uint16_t cmd = 0;
};

Menu CreateMenu(bool popup);
bool DestroyMenu(Menu);
bool IsMenu(Menu);

// flags: MF_SEPARATOR appends a separator (text and cmd unused); with sub
// the entry opens that pop-up menu. The text after a tab is shown as the
// entry's shortcut column.
bool AppendMenuItem(Menu, std::uint16_t cmd, const char* text, std::uint32_t flags, Menu sub = 0);
// A command entry that shows a picture (PNG or another image format the
// platform reads) before its text; false when the data is no image.
// Pictures are shown at their own size, never shrunk to an icon's.
bool AppendMenuPicture(Menu, std::uint16_t cmd, const char* text, const std::uint8_t* image, std::size_t size);
// The size the menu draws its largest picture at (0 by 0 without pictures);
// false for a non-menu.
bool GetMenuPictureSize(Menu, int* width, int* height);
bool DeleteMenuItem(Menu, int position);
int GetMenuItemCount(Menu);  // 0 for a non-menu
// Text of the entry at a position (cut to size - 1); -1 when there is none.
int GetMenuItemText(Menu, int position, char* buffer, int size);
bool SetMenuItemText(Menu, int position, const char* text);
// MFS_ state bits (MFS_GRAYED, MFS_CHECKED); -1 when there is no such entry.
int GetMenuItemState(Menu, int position);
bool SetMenuItemState(Menu, int position, std::uint32_t state);
// Command id of the entry (0 for separators and sub-menus), -1 when none.
int GetMenuItemId(Menu, int position);

// Makes bar the frame's menu bar and the given entries its accelerator table.
bool SetFrameMenu(Wnd frame, Menu bar, const Accel* accels, int count);
Menu GetFrameMenu(Wnd frame);
bool DrawMenuBar(Wnd frame);
// A key-down that matches an entry of the installed table sends WM_COMMAND
// (low word: the command id, high word 1) to the frame; true when it did.
bool TranslateAccelerator(Wnd frame, const Msg& msg);
// Whether TranslateAccelerator would take the key-down, sending nothing.
bool IsAcceleratorKey(Wnd frame, const Msg& msg);

// Shows the menu at a screen point, kept clear of the excluded rectangle's
// left edge when it would overlap it, and pumps until it closes. Returns the
// chosen command id, 0 when dismissed; the owner is not notified.
std::uint32_t TrackPopupMenu(Menu, Point screen, Wnd owner, Rect excluded);

// Scripted runs answer pop-up menus through this instead of showing them;
// an empty function restores the real menus.
using PopupMenuAnswerer = std::function<std::uint32_t(Menu)>;
void SetPopupMenuAnswerer(PopupMenuAnswerer answerer);

}  // namespace plat
