// The dialog manager's keyboard interface: focus moves, default and cancel
// commands.
#include <algorithm>
#include <cstring>
#include <vector>

#include "plat/control.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "window_table.h"

namespace plat {
namespace {

using detail::Children;
using detail::Find;

// Climbs from wnd to its parents; the dialog itself counts as inside. The comparison comes before
// the kind test, so a dialog that is not a Child window still matches, while any other non-Child
// window on the way ends the climb and leaves its keys alone.
bool IsInside(Wnd dialog, Wnd wnd) {
  for (Wnd w = wnd; w; w = GetParent(w)) {
    if (w == dialog) return true;
    const detail::WindowRecord* rec = Find(w);
    if (!rec || rec->kind != detail::WindowKind::Child) return false;
  }
  return false;
}

// A result of zero or less counts as no match, so cls is not compared when it was never filled.
bool IsClass(Wnd wnd, const char* name) {
  char cls[32];
  return GetClassName(wnd, cls, sizeof cls) > 0 && std::strcmp(cls, name) == 0;
}

// The button type is a number held in the masked bits, not a set of flags, so it is compared
// whole.
bool IsRadio(Wnd wnd) {
  return IsClass(wnd, kButtonClass) && (GetWindowStyle(wnd) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

bool IsPushButton(Wnd wnd) {
  const std::uint32_t type = GetWindowStyle(wnd) & BS_TYPEMASK;
  return IsClass(wnd, kButtonClass) && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW);
}

bool CanTakeFocus(Wnd wnd) { return IsWindowVisible(wnd) && IsWindowEnabled(wnd); }

// The dialog's child that a key came to (the key may come to a grandchild).
Wnd ChildOf(Wnd dialog, Wnd wnd) {
  for (Wnd w = wnd; w; w = GetParent(w))
    if (GetParent(w) == dialog) return w;
  // Reached with wnd being the dialog itself; callers then treat the key as coming from no
  // control.
  return 0;
}

// The range 0 to -1 selects the whole text, so typing replaces it.
void FocusControl(Wnd wnd) {
  SetFocus(wnd);
  if (IsClass(wnd, kEditClass)) SendMessage(wnd, EM_SETSEL, 0, -1);
}

// Tab order is the order Children returns. True is returned even when there is no stop, so the key
// is consumed.
bool MoveTabFocus(Wnd dialog, Wnd from, bool back) {
  std::vector<Wnd> stops;
  for (Wnd child : Children(dialog))
    if ((GetWindowStyle(child) & (WS_CHILD | WS_TABSTOP)) == (WS_CHILD | WS_TABSTOP) && CanTakeFocus(child))
      stops.push_back(child);
  if (stops.empty()) return true;
  const auto at = std::find(stops.begin(), stops.end(), from);
  std::size_t next = 0;
  // A focus outside the stops enters at the first one, or at the last when going back.
  if (at == stops.end())
    next = back ? stops.size() - 1 : 0;
  else {
    const std::size_t i = static_cast<std::size_t>(at - stops.begin());
    // Adding the size before subtracting keeps the unsigned index from wrapping: with 3 stops,
    // back from 0 gives (0 + 3 - 1) % 3 = 2.
    next = back ? (i + stops.size() - 1) % stops.size() : (i + 1) % stops.size();
  }
  FocusControl(stops[next]);
  return true;
}

// Arrows move within the focused radio button's group and click the button.
bool MoveInRadioGroup(Wnd dialog, Wnd focus, bool back) {
  // False leaves the arrow key to controls that use it themselves.
  if (!focus || !IsRadio(focus)) return false;
  std::vector<Wnd> group;
  bool found = false;
  for (Wnd child : Children(dialog)) {
    if (!IsRadio(child)) continue;
    // A WS_GROUP radio button starts a group. With A and C so marked in A B C D, focus on D drops
    // A and B at C; focus on B stops at C.
    if (GetWindowStyle(child) & WS_GROUP) {
      if (found) break;
      group.clear();
    }
    group.push_back(child);
    if (child == focus) found = true;
  }
  // The focused button stays even if it cannot take focus, since the move is counted from its
  // place.
  std::erase_if(group, [focus](Wnd w) { return w != focus && !CanTakeFocus(w); });
  const auto at = std::find(group.begin(), group.end(), focus);
  if (at == group.end() || group.size() < 2) return true;
  const std::size_t i = static_cast<std::size_t>(at - group.begin());
  const Wnd next = group[back ? (i + group.size() - 1) % group.size() : (i + 1) % group.size()];
  SetFocus(next);
  SendMessage(next, BM_CLICK, 0, 0);
  return true;
}

// Only a button stands for the command it posts: a list or box that happens
// to carry the number of OK or Cancel would swallow Enter or Escape, so the
// command then goes to the dialog without a sender.
void PostCommand(Wnd dialog, int id) {
  const Wnd item = GetDlgItem(dialog, id);
  // The low word carries the id and the high word the notification; the 16-bit cast keeps a
  // negative id out of the high word.
  PostMessage(dialog, WM_COMMAND, (static_cast<std::uintptr_t>(BN_CLICKED) << 16) | static_cast<std::uint16_t>(id),
              item && IsPushButton(item) ? item : Wnd{});
}

}  // namespace

// True means the key was used up here and the caller should not dispatch it.
bool IsDialogMessage(Wnd dialog, const Msg& msg) {
  if (!IsWindow(dialog) || !IsInside(dialog, msg.wnd)) return false;
  const auto key = static_cast<int>(msg.wParam & 0xFF);
  // The characters that follow Tab, Escape (27) and Enter are swallowed too, as their key-down is
  // handled below; edit controls still get the Enter character.
  if (msg.message == WM_CHAR) return key == '\t' || key == 27 || (key == '\r' && !IsClass(msg.wnd, kEditClass));
  if (msg.message != WM_KEYDOWN) return false;
  const bool shift = AsyncKeyState(VK_SHIFT) & 0x8000;
  const Wnd from = ChildOf(dialog, msg.wnd);
  switch (key) {
    case VK_TAB: return MoveTabFocus(dialog, from, shift);
    case VK_LEFT:
    case VK_UP: return MoveInRadioGroup(dialog, from, true);
    case VK_RIGHT:
    case VK_DOWN: return MoveInRadioGroup(dialog, from, false);
    case VK_ESCAPE: PostCommand(dialog, IDCANCEL); return true;
    case VK_RETURN: {
      // A multi-line edit needs Enter for its own line breaks.
      if (IsClass(msg.wnd, kEditClass) && (GetWindowStyle(msg.wnd) & ES_MULTILINE)) return false;
      int id = IDOK;
      // The focused push button wins over the dialog's default id, and IDOK remains when neither
      // exists.
      if (from && IsPushButton(from))
        id = GetDlgCtrlID(from);
      else if (const std::intptr_t def = SendMessage(dialog, DM_GETDEFID, 0, 0); HiWord(static_cast<std::uintptr_t>(def)) == DC_HASDEFID)
        id = LoWord(static_cast<std::uintptr_t>(def));
      PostCommand(dialog, id);
      return true;
    }
    default: return false;
  }
}

}  // namespace plat
