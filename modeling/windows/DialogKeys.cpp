#include "windows/DialogKeys.h"

#include "misc/Journal.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "windows/EventPump.h"

using namespace plat;

namespace {
// Set while the last event delivered to a dialog had a button down.
short gButtonHeld = 0;
}  // namespace

std::uint32_t ModifierWord(bool shift, bool control, bool primary, bool secondary, bool middle) {
  std::uint32_t word = 0;
  if (shift) word |= kModShift;
  if (control) word |= kModControl;
  word |= primary ? kModPrimaryDown : kModPrimaryUp;
  word |= secondary ? kModSecondaryDown : kModSecondaryUp;
  word |= middle ? kModMiddleDown : kModMiddleUp;
  return word;
}

std::uint32_t GetModifierState() {
  auto down = [](int vk) { return (AsyncKeyState(vk) & 0x8000) != 0; };
  // The X server swaps the buttons itself, so the left button is the primary one.
  return ModifierWord(down(VK_SHIFT), down(VK_CONTROL), down(VK_LBUTTON), down(VK_RBUTTON), down(VK_MBUTTON));
}

std::uint8_t DialogKeyCode(int vk) {
  switch (vk) {
    case VK_TAB: return 9;
    case VK_RETURN: return 7;
    case VK_ESCAPE: return 5;
    case VK_DELETE: return 8;
    case VK_LEFT: return 0x80;
    case VK_RIGHT: return 0x81;
    case VK_UP: return 0x82;
    case VK_DOWN: return 0x83;
    case VK_PRIOR: return 0x84;
    case VK_NEXT: return 0x85;
    case VK_HELP: return 0x86;
    case VK_HOME: return 0x87;
    case VK_END: return 0x88;
    case VK_INSERT: return 0x89;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    default: return 0;
  }
}

// The program's own dialogs do not exist yet, so no window is a toolkit
// dialog and nothing is consumed.
short DialogPreTranslateMessage(const Msg&) { return 0; }

short ToolCursorAt(Point* point) {
  if (!point) return 0;
  *point = CursorPos();
  if (JournalRecordEvent(0)) {
    JournalRecord record;
    record.x = point->x;
    record.y = point->y;
    record.lParam = gButtonHeld ? JOURNAL_CURSOR_MARK : 0;
    JournalWriteRecord(record);
  }
  return 1;
}

void FlushPendingEvents() {
  while (QueueStatus() & QS_ALLEVENTS) GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
}
