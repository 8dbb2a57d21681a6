/*
 * Fills event records when they are built and turns them into text for tracing. The base
 * constructor samples the cursor and modifier state, and the list constructor also samples the
 * control's selection. DescribeInto goes through the virtual Describe, so it picks up a derived
 * event's wording.
 */
#include "ui/zolEvent.h"

#include <cstdio>
#include <cstring>

#include "plat/pump.h"
#include "plat/win32_values.h"
#include "ui/DialogKeys.h"
#include "ui/zolControl.h"

zolEvent::zolEvent(std::int16_t r, std::int16_t g, zolControl* c) : group(g), reason(r), control(c) {
  // The member defaults have already run, so the point starts at -1, -1 and keeps that if
  // ToolCursorAt leaves it unchanged.
  plat::Point at{cursorX, cursorY};
  ToolCursorAt(&at);
  cursorX = static_cast<std::int16_t>(at.x);
  cursorY = static_cast<std::int16_t>(at.y);
  modifiers = GetModifierState();
}

// The buffer must hold 256 characters, as no length is passed. Returns null when disabled, and for
// input reasons without a case, such as MOUSEWHEEL.
const char* zolEvent::Describe(char* buffer, std::int16_t enable) const {
  if (!buffer || !enable) return nullptr;
  const unsigned long from = static_cast<unsigned long>(fromWindow);
  const unsigned long ctrl = control ? static_cast<unsigned long>(control->GetSysObj()) : 0UL;
  if (group == kGroupInput) {
    const char* name = nullptr;
    switch (reason) {
      case 0: name = "NIL"; break;
      case MOUSEMOVE: name = (modifiers & kModSetCursor) ? "MOUSEMOVE(SETCURSOR)" : "MOUSEMOVE"; break;
      case MOUSEBTN: name = "MOUSEBTN"; break;
      case KEYDOWN: name = "KEYDOWN"; break;
      default: return nullptr;
    }
    std::snprintf(buffer, 256, "zolEvent:%s FromSysObj=0x%08lX CtrlSysObj=0x%08lX", name, from, ctrl);
    return buffer;
  }
  std::snprintf(buffer, 256, "Group=0x%04lX Reason=0x%04lX  FromSysObj=0x%08lX CtrlSysObj=0x%08lX",
                static_cast<unsigned long>(static_cast<std::uint16_t>(group)),
                static_cast<unsigned long>(static_cast<std::uint16_t>(reason)), from, ctrl);
  return buffer;
}

void zolEvent::DescribeInto(char* buffer, int length) const {
  if (!buffer || length <= 0) return;
  // Formatting into a local 256-character array lets the caller's buffer be shorter; the copy is
  // cut to fit, and a null description becomes an empty string.
  char text[256];
  const char* described = Describe(text, 1);
  std::snprintf(buffer, static_cast<std::size_t>(length), "%s", described ? described : "");
}

const char* zolEventEdit::Describe(char* buffer, std::int16_t enable) const {
  if (!buffer || !enable) return nullptr;
  const char* name = reason == EDIT_TEXTCHANGE ? "TEXTCHANGE" : reason == EDIT_SETFOCUS ? "SETFOCUS"
                     : reason == EDIT_KILLFOCUS ? "KILLFOCUS" : "?";
  std::snprintf(buffer, 256, "zolEventEdit:%s FromSysObj=0x%08lX", name, static_cast<unsigned long>(fromWindow));
  return buffer;
}

int zolEventToolTip::GetText(char* buffer, int length) const {
  if (!buffer || length <= 0) return 0;
  const int n = std::snprintf(buffer, static_cast<std::size_t>(length), "%s", tip.c_str());
  // snprintf returns the full length even when it cuts the text: a 10-character tip in a 6-byte
  // buffer gives n = 10, and the method returns the 5 characters stored.
  return n < length ? n : length - 1;
}

// A null control, or one that is not a list, fails the cast and keeps the "no selection" defaults.
// Item data is looked up only after a selection is found.
zolEventBaseList::zolEventBaseList(std::int16_t r, zolControl* list) : zolEvent(r, kGroupList, list) {
  auto* base = dynamic_cast<zolBaseListControl*>(list);
  if (!base) return;
  std::int32_t index = -1;
  if (!base->GetSelection(&index, nullptr, 0)) return;
  hasSelection = 1;
  selected = index;
  std::int32_t data = 0;
  if (base->GetItemData(index, &data)) {
    hasData = 1;
    selectedData = data;
  }
}
