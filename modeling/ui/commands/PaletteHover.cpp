// Hover tracking over palette buttons and the tooltip delay.
#include "ui/commands/PaletteHover.h"

#include <strings.h>

#include "base/AsciiCase.h"
#include "base/zolTimer.h"
#include "preferences/DrawingPrefs.h"
#include "ui/commands/KeySet.h"
#include "ui/commands/ShortcutFile.h"
#include "ui/commands/PopUpClass.h"
#include "ui/zolToolTip.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::size_t kTextLimit = 255;

// One record serves all palettes. Hovering fills in the button, point and text and starts the
// timer; the timer's callback shows what is stored, and hiding clears it. The button and text are
// -1 and empty while nothing is tracked.
struct HoverState {
  zolTimer* timer = nullptr;
  std::int32_t window = -1;
  std::int32_t item = -1;
  short lastX = -1, lastY = -1;
  std::string text;
  short showing = 0;
  std::uint32_t initialDelay = 8;
  std::uint32_t reshowDelay = 0;
};

HoverState& State() {
  static HoverState state;
  return state;
}

std::string Cut(const char* text) {
  std::string s(text);
  if (s.size() > kTextLimit) {
    // Cuts on a UTF-8 character boundary: while the first dropped byte is a continuation byte, the
    // cut moves back. With a two-byte character at bytes 254 and 255, n goes from 255 to 254 and
    // the whole character is dropped.
    std::size_t n = kTextLimit;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    s.resize(n);
  }
  return s;
}

std::string WithKey(const std::string& tip, short group, short subItem, short item) {
  KeyCode key = 0;
  return GetToolShortcutKey(group, subItem, item, &key) ? FormatToolTip(tip, key) : tip;
}

}  // namespace

void SetPaletteToolTipTimer(zolTimer* timer) {
  State().timer = timer;
  if (timer) timer->SetInterval(State().initialDelay);
}

int PaletteToolTipTimerFired(std::int32_t code) {
  HoverState& s = State();
  if (code != kTimerExpired || !s.timer) return 0;
  s.showing = 1;
  s.timer->SetInterval(s.reshowDelay);
  ToolTipControl(kToolTipShow, s.lastX, s.lastY, s.text.c_str());
  return 0;
}

void HidePaletteToolTip(short reset) {
  HoverState& s = State();
  if (!s.timer) return;
  s.window = s.item = -1;
  s.text.clear();
  s.showing = 0;
  s.timer->Activate(0);
  ToolTipControl(kToolTipHide, 0, 0, nullptr);
  if (reset) s.timer->SetInterval(s.initialDelay);
}

// The first move onto a button only records it and the point. A later move to a different point
// stores the text and starts the timer; a repeated event at the same point changes nothing, so the
// countdown can run out.
void HoverPaletteItem(std::int32_t window, std::int32_t item, short x, short y, const char* text) {
  HoverState& s = State();
  if (!s.timer) return;
  if (CurrentGeneralPrefs().ToolTips == 0 || !text || !*text) {
    HidePaletteToolTip(1);
    return;
  }
  if (window != s.window || item != s.item) {
    HidePaletteToolTip(window != s.window ? 1 : 0);
    // Set after the hide, which resets both to -1.
    s.window = window;
    s.item = item;
  } else if (x != s.lastX || y != s.lastY) {
    const std::string cut = Cut(text);
    // The stored text is empty after a change of button, so this also catches the first move
    // within it. A difference in ASCII case alone keeps the old text.
    if (!AsciiEqualNoCase(cut, s.text)) {
      HidePaletteToolTip(1);
      s.text = cut;
      s.window = window;
      s.item = item;
    }
    // Until the tooltip is up, each move restarts the wait; afterwards, moving within the button
    // leaves it showing.
    if (!s.showing) {
      s.timer->Activate(0);
      s.timer->Activate(1);
    }
  }
  s.lastX = x;
  s.lastY = y;
}

// Argument order doesn't matter unless -1 is used: (2, 5) and (5, 2) both give 5 initially and 2
// after. The running timer isn't touched; it takes a new delay at its next SetInterval.
void SetToolTipDelays(std::int32_t a, std::int32_t b) {
  HoverState& s = State();
  const std::uint32_t ua = a == -1 ? s.initialDelay : static_cast<std::uint32_t>(a);
  const std::uint32_t ub = b == -1 ? 0u : static_cast<std::uint32_t>(b);
  if (ua > ub) {
    s.initialDelay = ua;
    s.reshowDelay = ub;
  } else {
    s.initialDelay = ub;
    s.reshowDelay = ua;
  }
}

void GetToolTipDelays(std::uint32_t* initial, std::uint32_t* reshow) {
  if (initial) *initial = State().initialDelay;
  if (reshow) *reshow = State().reshowDelay;
}

std::string FormatToolTip(const std::string& text, KeyCode key) {
  const auto c = static_cast<std::uint8_t>(key & 0xFF);
  // Only the low byte is tested: control codes, space, and codes from 127 up other than F1 to F15
  // add no brackets. KeyToText still gets the whole key.
  if (c <= 32 || (c >= 127 && (c < kKeyF1 || c > kKeyF15))) return text;
  char shown[kKeyTextBytes] = {};
  KeyToText(key, shown);
  return text + "[" + shown + "]";
}

std::string PaletteToolTipText(const PopUpClass& p, short item) {
  if (item < 0 || item >= p.NumItems || static_cast<std::size_t>(item) >= p.ToolTips.size()) return std::string();
  const std::string& tip = p.ToolTips[static_cast<std::size_t>(item)];
  // An item without its own tip gets none, even if its sub-palette has one.
  if (tip.empty()) return std::string();
  // A sub-palette's tools are bound under the parent's item that stands for it.
  std::string text = p.ParentId == -1
                         ? WithKey(tip, p.MenuId, -1, item)
                         : WithKey(tip, p.ParentId, item, PopUpClass::FindItemByValue(p.ParentId, p.MenuId));
  const short value = static_cast<std::size_t>(item) < p.ItemValues.size()
                          ? p.ItemValues[static_cast<std::size_t>(item)]
                          : static_cast<short>(-1);
  PopUpClass* sub = nullptr;
  // The sign is dropped for the lookup, so -300 finds palette 300. Without a valid selection that
  // has a tip, the item's own text stands.
  if (value != -1 && PopUpClass::Find(static_cast<short>(value < 0 ? -value : value), &sub) && sub &&
      sub->Selection >= 0 && static_cast<std::size_t>(sub->Selection) < sub->ToolTips.size() &&
      !sub->ToolTips[static_cast<std::size_t>(sub->Selection)].empty())
    text = WithKey(sub->ToolTips[static_cast<std::size_t>(sub->Selection)], p.MenuId, sub->Selection, item);
  return text;
}

void PopUpClass::OnMouseMove(short screenX, short screenY) {
  short x = screenX, y = screenY;
  ViewScreenToClient(WindowId, &x, &y);
  // The window's surface holds its frame and caption bar before the grid.
  const plat::Point origin = PaletteGridOrigin(*this);
  const short item = HitTest(static_cast<short>(x - origin.x), static_cast<short>(y - origin.y));
  if (item < 0 || item >= NumItems) {
    HidePaletteToolTip(1);
    return;
  }
  if (static_cast<std::size_t>(item) >= ToolTips.size() || ToolTips[static_cast<std::size_t>(item)].empty()) return;
  const std::string text = PaletteToolTipText(*this, item);
  // The hit test needs grid coordinates, but the tooltip is placed by the screen point.
  HoverPaletteItem(WindowId, item, screenX, screenY, text.c_str());
}

bool PaletteToolTipShowing() { return State().showing != 0; }
// The reference follows the shared state, so copy the text to keep it past the next hide. It can
// be filled before the tooltip shows.
const std::string& PaletteToolTipStoredText() { return State().text; }
