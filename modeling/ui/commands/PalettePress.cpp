// A press in a palette window: the item under the pointer is selected and
// runs its own action, and a button that stands for a sub-palette pops that
// sub-palette out beside it while the button is held. Releasing over one of
// its tools picks the tool; dragging right past the pop-out tears the
// sub-palette off as a floating palette.
#include <cstdlib>
#include <string>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/zolTimer.h"
#include "cad_entities/core/AppContext.h"
#include "dialogs/zolInputStrDlgC.h"
#include "plat/control.h"
#include "plat/window.h"
#include "ui/commands/PaletteHover.h"
#include "ui/commands/PopUpClass.h"
#include "ui/zolEventPump.h"
#include "windows/system/MiniCaption.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"

short PopOutWindowId = kNoPopOutWindow;
short PopOutClosePick = -1;

namespace {

constexpr std::uint32_t kHoldTicks = 15;
constexpr short kFillPatternGroup = 252;
constexpr short kPaletteHide = 4;
constexpr std::uint32_t kTextEnterValue = 1612;

short Magnitude(short v) { return v < 0 ? static_cast<short>(-v) : v; }

// Makes the current drawing window the target of later drawing again.
void RestoreDrawTarget() {
  if (globals) Window::SetDrawPort(globals->CurDrawWindow, 0);
}

plat::Point ToScreen(short window, short x, short y) {
  ViewClientToScreen(window, &x, &y);
  return {x, y};
}

// The screen point of a point of the palette's grid.
plat::Point GridToScreen(const PopUpClass& p, short x, short y) {
  const plat::Point origin = PaletteGridOrigin(p);
  return ToScreen(p.WindowId, static_cast<short>(x + origin.x), static_cast<short>(y + origin.y));
}

// The grid point of the palette under a screen point.
plat::Point ScreenToGrid(const PopUpClass& p, plat::Point screen) {
  short x = static_cast<short>(screen.x), y = static_cast<short>(screen.y);
  ViewScreenToClient(p.WindowId, &x, &y);
  const plat::Point origin = PaletteGridOrigin(p);
  return {x - origin.x, y - origin.y};
}

// The pop-out window's screen rectangle: where its palette's grid lies.
plat::Rect PopOutRect(const PopUpClass& c) {
  const plat::Point at = GridToScreen(c, 0, 0);
  return {at.x, at.y, at.x + c.GetPixelWidth(), at.y + c.GetHeight()};
}

bool Inside(const plat::Rect& r, plat::Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Moves the pop-out window so that the grid of the palette shown in it
// starts at the screen point.
void PlaceGrid(const PopUpClass& c, plat::Point at) {
  const plat::Wnd wnd = GetViewWindowHandle(PopOutWindowId);
  plat::Rect outer{};
  if (!wnd || !plat::GetWindowRect(wnd, &outer)) return;
  const plat::Point now = GridToScreen(c, 0, 0);
  const int dx = at.x - now.x, dy = at.y - now.y;
  plat::MoveWindow(wnd, {outer.left + dx, outer.top + dy, outer.right + dx, outer.bottom + dy}, true);
}

}  // namespace

short OpenPopOutWindow(short parent, short x, short y, short width, short height) {
  ViewClientToScreen(parent, &x, &y);
  short left = 0, top = 0, right = 0, bottom = 0, count = 0;
  GetWorkArea(1, &left, &top, &right, &bottom, &count);
  if (right > left && x + width > right) x = static_cast<short>(right - width - 2);
  if (bottom > top && y + height > bottom) y = static_cast<short>(bottom - height);
  if (PopOutWindowId == kNoPopOutWindow || !Window::Get(PopOutWindowId)) {
    short id = kNoPopOutWindow;
    if (!Window::New(x, y, static_cast<short>(x + width), static_cast<short>(y + height), kPopupPalette, 0, &id))
      return PopOutWindowId = kNoPopOutWindow;
    PopOutWindowId = id;
  } else {
    MoveViewWindow(PopOutWindowId, x, y, 0);
  }
  SizeViewWindow(PopOutWindowId, width, height);
  return PopOutWindowId;
}

short WaitForHold(short window, short limit) {
  const std::uint32_t start = TickCount();
  for (;;) {
    short x = 0, y = 0, buttons = 0, w = -1;
    std::uint8_t key = kNoKey;
    ToolkitNextEvent(&x, &y, &key, &buttons, &w, kPollMode);
    if (buttons == 0) return 0;
    if (TickCount() - start > kHoldTicks) return 1;
    if (w == -1) continue;
    if (w != window) return 2;
    // The limit is a point of the palette's grid.
    const PopUpClass* p = PopUpClass::FindByWindow(window);
    const short gridX = p ? static_cast<short>(x - PaletteGridOrigin(*p).x) : x;
    if (gridX > limit) return 3;
  }
}

short PopUpClass::HandleMouseDown(short window, short x, short y) {
  for (PopUpClass* p : PaletteTable) {
    if (!p || p->WindowId != window) continue;
    const plat::Point origin = PaletteGridOrigin(*p);
    short item = 0;
    return p->TrackClick(&item, static_cast<short>(x - origin.x), static_cast<short>(y - origin.y));
  }
  return 0;
}

short PressPaletteAt(short window, short code) {
  if (window != 40 || code != 8) return 0;
  const PopUpClass* p = PopUpClass::FindByWindow(window);
  const plat::Point origin = p ? PaletteGridOrigin(*p) : plat::Point{0, 0};
  return PopUpClass::HandleMouseDown(window, static_cast<short>(256 + origin.x), static_cast<short>(14 + origin.y));
}

void PopUpClass::DoItemAction(PopUpClass* p, short item, short* handled) {
  if (!p || !handled) return;
  switch (p->Kind) {
    case POPUP_ICONS:
    case POPUP_CUSTOM:
    case POPUP_ICONS_RAISED:
    case POPUP_ICONS_BOXED:
    case POPUP_SKINNED:
    case POPUP_SKINNED_TOGGLE: *handled = 1; return;
    case POPUP_STRS: break;
    default: return;
  }
  *handled = 1;
  if (item < 0 || item >= p->NumItems) return;
  const auto at = static_cast<std::size_t>(item);
  const short type = p->Icons[at];
  if (std::abs(type) == kNumericRow) {
    double value = p->ItemData[at];
    if (RunInputStrDlg(LanguageText(kTextEnterValue).c_str(), &value)) {
      p->ItemData[at] = value;
      p->Draw(0, -1, -1);
    }
    // The modal dialog takes the button's release; waiting for it here could
    // wait for ever on a button state no release will reach.
    return;
  }
  if (type == kCheckRow) {
    if (p->ItemData[at] == 1.0)
      p->ItemData[at] = 0.0;
    else if (p->ItemData[at] == 0.0)
      p->ItemData[at] = 1.0;
    p->Draw(0, -1, -1);
  }
}

short PopUpClass::TrackClick(short* outItem, short x, short y) {
  HidePaletteToolTip(1);
  short handled = 0;
  const short width = GetPixelWidth();
  Window::SetDrawPort(WindowId, 0);
  // A press on the frame or caption bar above the grid is the window's own.
  if (ToolChanged == 0 && x > 0 && x < width && y >= 0) {
    ClickX = x;
    ClickY = y;
    short hit = -1;
    if (MenuId == kFillPatternGroup) {
      Orientation = kFixedPalette;
      hit = HitTest(x, y);
      Orientation = kVerticalPalette;
    } else {
      hit = HitTest(x, y);
    }
    IsActive = 1;
    if (hit >= 0) {
      if (hit < NumItems) {
        OnSelect(this, hit);
        DoItemAction(this, hit, &handled);
      }
      if (!PopOutTracking && hit < NumItems) {
        short dx = 0, dy = 0;
        if (Orientation == kVerticalPalette) {
          dy = static_cast<short>(hit * ButtonHeight);
        } else {
          dx = static_cast<short>((hit - 1) * ButtonWidth);
          dy = ButtonHeight;
        }
        const short v = ItemValues[static_cast<std::size_t>(hit)];
        bool pop = v < -2;
        if (!pop && v != -1) pop = WaitForHold(WindowId, static_cast<short>(dx + ButtonWidth)) != 0;
        if (pop) {
          Window::SetDrawPort(WindowId, 0);
          PopOutSubPalette(Orientation, WindowId, v, dx, dy);
          RedrawItem(3, 1, Selection);
        }
      }
    }
    if (IsToolPalette) {
      ToolChanged = 1;
      // The tool chosen now is the one that runs: an Esc typed before it
      // (which the last tool left unanswered) does not take the user back
      // to the selection tool instead.
      if (globals) globals->EscapePressed = 0;
    }
    if (OnActivate) OnActivate(this, 1);
  }
  if (outItem) *outItem = Selection;
  HidePaletteToolTip(1);
  RestoreDrawTarget();
  return handled;
}

short PopOutSubPalette(short orientation, short window, short value, short dx, short dy) {
  PopUpClass* c = nullptr;
  if (!PopUpClass::Find(Magnitude(value), &c) || !c) return 0;
  return c->TrackPopOut(orientation, window, value, dx, dy);
}

short PopUpClass::TrackPopOut(short, short parentWindow, short value, short dx, short dy) {
  HidePaletteToolTip(1);
  const short width = GetPixelWidth(), height = GetHeight();
  // The parent's button in its window's surface.
  const PopUpClass* parent = FindByWindow(parentWindow);
  const plat::Point parentOrigin = parent ? PaletteGridOrigin(*parent) : plat::Point{0, 0};
  const short bx = static_cast<short>(dx + ButtonWidth + parentOrigin.x), by = static_cast<short>(dy + parentOrigin.y);
  if (OpenPopOutWindow(parentWindow, bx, by, width, height) == kNoPopOutWindow) return 0;
  Window* popOut = Window::Get(PopOutWindowId);
  if (!popOut) return 0;
  short sx = bx, sy = by;
  ViewClientToScreen(parentWindow, &sx, &sy);
  short left = 0, top = 0, right = 0, bottom = 0, count = 0;
  GetWorkArea(1, &left, &top, &right, &bottom, &count);
  if (right > left && sx + width > right) sx = static_cast<short>(right - width - 2);
  if (bottom > top && sy + height > bottom) sy = static_cast<short>(bottom - height);

  popOut->palette = this;
  const short ownWindow = WindowId;
  const std::uint8_t wasShown = IsShown;
  WindowId = PopOutWindowId;
  PlaceGrid(*this, {sx, sy});
  Window::SetDrawPort(PopOutWindowId, 2);
  IsShown = 1;
  const short remembered = Selection;
  Draw(0, -1, -1);

  bool first = true, tornOff = false, picked = false;
  plat::Point drop{0, 0};
  for (;;) {
    short x = 0, y = 0, buttons = 0, w = -1;
    std::uint8_t key = kNoKey;
    ToolkitNextEvent(&x, &y, &key, &buttons, &w, kWaitMode);
    if (w == -1 && buttons != 0) continue;
    // While the button is held the pointer's events may come from the
    // window that took the press: everything is judged on the screen.
    const plat::Point screen = w == -1 ? plat::Point{x, y} : ToScreen(w, x, y);
    const plat::Rect area = PopOutRect(*this);
    const bool over = Inside(area, screen);
    if (over) {
      ToolChanged = 0;
      const plat::Point at = ScreenToGrid(*this, screen);
      const short hit = HitTest(static_cast<short>(at.x), static_cast<short>(at.y));
      if (first || hit != Selection) {
        first = false;
        PopOutTracking = 1;
        InPopOut = 1;
        short item = 0;
        TrackClick(&item, static_cast<short>(at.x), static_cast<short>(at.y));
        PopOutTracking = 0;
        InPopOut = 0;
      }
      if (buttons == 0) {
        picked = hit >= 0 && hit < NumItems;
        break;
      }
      continue;
    }
    if (buttons == 0) break;
    if (w != -1 && screen.x > area.right) {
      const plat::Wnd wnd = GetViewWindowHandle(PopOutWindowId);
      plat::Rect outline{screen.x, screen.y, screen.x + (area.right - area.left) + 10, screen.y + (area.bottom - area.top)};
      MiniCaption_TrackOutline(wnd, &outline, {0, 0});
      drop = {outline.left, outline.top};
      tornOff = true;
      break;
    }
  }

  popOut->palette = nullptr;
  Window::SetDrawPort(PopOutWindowId, kPaletteHide);
  WindowId = ownWindow;
  if (tornOff) {
    Selection = remembered;
    Draw(2, static_cast<short>(drop.x), static_cast<short>(drop.y));
    IsShown = 1;
    if (Window* own = Window::Get(WindowId); own && own->palette == this) {
      own->left = static_cast<short>(drop.x);
      own->top = static_cast<short>(drop.y);
      own->right = static_cast<short>(drop.x + width);
      own->bottom = static_cast<short>(drop.y + height);
    }
    return 0;
  }
  PopOutClosePick = picked ? 1 : 0;
  DoPaletteOp(Magnitude(value), 0, 0, 0);
  PopOutClosePick = -1;
  // A torn-off palette goes back on show where it stood: only drawing it
  // would leave its window hidden while it counts as shown.
  if (wasShown) DoPaletteOp(Magnitude(value), PosX, PosY, 3);
  return picked ? 1 : 0;
}
