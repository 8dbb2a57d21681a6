#pragma once
// Native controls: the built-in classes "STATIC", "EDIT", "BUTTON",
// "LISTBOX" and "COMBOBOX", created with CreateWindow as children of a
// window and driven by their Win32 messages (WM_SETTEXT, BM_, EM_, LB_, CB_).
// Their notifications are posted to the parent as WM_COMMAND (low word: the
// control id, high word: the code, lParam: the control) so that a handler may
// destroy the control. Input goes to the controls directly; WM_CHAR sent to
// an edit control types the character.
#include <cstdint>

#include "plat/types.h"

namespace plat {

using Font = std::int32_t;  // 0 = none

inline constexpr const char* kStaticClass = "STATIC";
inline constexpr const char* kEditClass = "EDIT";
inline constexpr const char* kButtonClass = "BUTTON";
inline constexpr const char* kListBoxClass = "LISTBOX";
inline constexpr const char* kComboBoxClass = "COMBOBOX";

// pixelHeight: character height in pixels.
Font CreateFont(const char* face, int pixelHeight, bool bold, bool italic, bool underline);
bool DeleteFont(Font);
bool IsFont(Font);

// The text of any window: a control's own text or a top-level window's title.
int GetWindowText(Wnd, char* buffer, int size);
int GetWindowTextLength(Wnd);

// Window rectangle in screen coordinates (right and bottom exclusive).
bool GetWindowRect(Wnd, Rect* rect);
bool SetWindowRedraw(Wnd, bool on);
bool SetWindowZOrder(Wnd, bool top);
void ClearFocus();
bool HasFocus(Wnd);

}  // namespace plat
