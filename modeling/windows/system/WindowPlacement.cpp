/*
 * Places windows on the screen: enlarging, tiling, clamping to the work area and folding to a band
 * at an edge. The rectangle arithmetic is kept in functions that take plain values, and the Window
 * methods feed them and move the system window. After an ordinary placement the system window is
 * asked for its real rectangle, which goes into the record and the view. Folding differs: the
 * record keeps the open rectangle while the system window shrinks, and the collapse flags tell the
 * two states apart.
 */
#include "windows/system/WindowPlacement.h"

#include <algorithm>

#include "cad_entities/core/AppContext.h"
#include "display/view/View.h"
#include "plat/window.h"
#include "windows/system/DrawTarget.h"
#include "windows/system/MiniCaption.h"
#include "windows/system/PaletteWindowKinds.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"
#include "windows/system/WindowLayoutEntries.h"

namespace {

// Tiling: gap between windows, room for a title bar, and the room kept at
// the left when no main tool palette is docked there.
constexpr short kTileGap = 6, kTitleRoom = 22, kPaletteRoom = 35;
constexpr short kDockedPaletteLeftMax = 5;
constexpr int kMaxTiled = 6;
// Palettes whose frame stays as built: the show/hide palette and the two
// colour palettes.
constexpr short kShowHideGroup = 114, kFillColourGroup = 250, kPenColourGroup = 251;
// Frame styles the palette menu lays out in: margins and the border.
constexpr short kMarginsFrame = 2, kBorderFrame = 3;
// Enlarged windows keep this margin above and below.
constexpr short kEnlargeMargin = 3;

WindowPlacedHook gPlacedHook = nullptr;
CollapseMenuRunner gMenuRunner = nullptr;

CollapseEdges EdgesOf(const Window& w) {
  return {w.collapseLeft != 0, w.collapseRight != 0, w.collapseTop != 0, w.collapseBottom != 0};
}

bool IsChildWindow(const Window& w) { return w.kind == kDrawingWindow && MdiClientWindow(); }

// Screen coordinates to those MoveViewWindow takes for the window: the
// MDI client's for drawing windows, the screen's for the others.
void ToParent(const Window& w, short* x, short* y) {
  if (IsChildWindow(w)) ViewScreenToClient(kMdiClientIndex, x, y);
}

// The record takes the rectangle its system window has now; the views follow.
void AfterPlaced(Window* w) {
  // Starting from the record's values means that a query that writes nothing leaves the rectangle
  // as it was.
  short l = w->left, t = w->top, r = w->right, b = w->bottom;
  GetViewWindowRect(w->id, &l, &t, &r, &b);
  w->SetRect(l, t, r, b);
  // The view counts from its own corner, so a window from 100 to 500 gives it 0 to 400. An empty
  // rectangle is not passed on.
  if (w->kind == kDrawingWindow && w->document.view && r > l && b > t)
    w->document.view->SetScreenRect(0, static_cast<short>(r - l), 0, static_cast<short>(b - t));
  if (gPlacedHook) gPlacedHook(w);
}

// Palette windows report the rectangle their caption bar and frame lie in,
// while moving and sizing take the part inside them: the rectangle as
// moving and sizing take it.
PlaceRect Inner(const Window& w, const PlaceRect& r) {
  if (w.kind == kDrawingWindow || w.kind == kStatusLineWindow || w.kind == kStatusAreaWindow) return r;
  // Adjusting an empty rectangle yields the frame's thickness on each side, negative at the left
  // and top. With a frame of -3, -18, 3, 3, an outer rectangle of 100, 100, 200, 200 becomes 103,
  // 118, 197, 197.
  plat::Rect frame{0, 0, 0, 0};
  MiniCaption_AdjustWindowRect(GetViewWindowHandle(w.id), &frame);
  return {static_cast<short>(r.left - frame.left), static_cast<short>(r.top - frame.top),
          static_cast<short>(r.right - frame.right), static_cast<short>(r.bottom - frame.bottom)};
}

// The size is kept at 1 or more because the frame can be thicker than a folded band. Without move
// the window keeps its upper left corner, which is right for folds to the left or top, where that
// corner does not change.
void ShowAt(const Window& w, const PlaceRect& outer, bool move) {
  const PlaceRect inner = Inner(w, outer);
  SizeViewWindow(w.id, static_cast<short>(std::max(1, inner.right - inner.left)),
                 static_cast<short>(std::max(1, inner.bottom - inner.top)));
  if (move) MoveViewWindow(w.id, inner.left, inner.top, 0);
}

void MoveAndSize(Window* w, short l, short t, short r, short b) {
  MoveViewWindow(w->id, l, t, 0);
  SizeViewWindow(w->id, static_cast<short>(std::max(1, r - l)), static_cast<short>(std::max(1, b - t)));
}

Window* FirstOfKind(short kind) {
  for (short i = 0; i < Window::Count(); ++i)
    if (Window* w = Window::At(i); w && w->kind == kind) return w;
  return nullptr;
}

}  // namespace

void SetWindowPlacedHook(WindowPlacedHook hook) { gPlacedHook = hook; }
void SetCollapseMenuRunner(CollapseMenuRunner runner) { gMenuRunner = runner; }

PaletteMenuState MakePaletteMenuState(bool canRelayout, short group, short frameStyle, const CollapseEdges& edges) {
  PaletteMenuState state;
  const bool fixedFrame = group == kShowHideGroup || group == kFillColourGroup || group == kPenColourGroup;
  state.enabled = canRelayout && !fixedFrame ? 1 : 0;
  state.style2 = frameStyle == kMarginsFrame ? 1 : 0;
  state.style3 = frameStyle == kBorderFrame ? 1 : 0;
  state.collapseTop = edges.top ? 1 : 0;
  state.collapseRight = edges.right ? 1 : 0;
  state.collapseBottom = edges.bottom ? 1 : 0;
  state.collapseLeft = edges.left ? 1 : 0;
  return state;
}

short FrameStyleOfMenuItem(short item) {
  return item == 1 ? kMarginsFrame : item == 2 ? kBorderFrame : 0;
}

// Items 1 and 2 lay the palette out in another frame style and end there; 4 to 7 switch a folding
// edge. Other answers reach ToggleCollapseEdge, which leaves the edges alone. The style hooks are
// called only when all three are installed, since the menu state is otherwise disabled.
short PaletteContextMenu(short id, short x, short y) {
  Window* w = Window::Get(id);
  if (!w || !gMenuRunner || (!w->palette && w->kind != kTrackballWindow)) return 0;
  const PaletteLayoutHooks& hooks = GetPaletteLayoutHooks();
  const bool canRelayout = w->palette && hooks.frameStyle && hooks.commandGroup && hooks.relayoutInStyle;
  PaletteMenuState state = MakePaletteMenuState(canRelayout, canRelayout ? hooks.commandGroup(w->palette) : 0,
                                                canRelayout ? hooks.frameStyle(w->palette) : 0, EdgesOf(*w));
  state.window = id;
  const short chosen = gMenuRunner(state, x, y);
  if (const short style = FrameStyleOfMenuItem(chosen); style && state.enabled) {
    hooks.relayoutInStyle(w->palette, style);
    return chosen;
  }
  // A folded window opens before its edge changes, so it unfolds from where
  // it folded.
  if (chosen >= 4) w->RestoreSize();
  CollapseEdges edges = EdgesOf(*w);
  ToggleCollapseEdge(chosen, edges);
  w->collapseLeft = edges.left;
  w->collapseRight = edges.right;
  w->collapseTop = edges.top;
  w->collapseBottom = edges.bottom;
  return chosen;
}

// Folds each axis on its own; an axis with no edge set keeps its full extent, and left or top wins
// if both opposites are set. With a band of 10, a column palette from 100 to 200 folded right
// becomes 200 to 210, then shifts inside to 190 to 200. A row palette starts at 200 to 200, is
// widened to 200 to 210 and ends at the same place.
PlaceRect FoldedRect(short kind, const PlaceRect& rect, const CollapseEdges& edges) {
  const bool across = kind == kColumnPalette || kind == kBoxPalette || kind == kTrackballWindow;
  const bool upDown = kind == kRowPalette;
  PlaceRect band = rect;
  if (edges.left) {
    band.right = static_cast<short>(rect.left + (across ? kCollapseBand : 0));
  } else if (edges.right) {
    band.left = rect.right;
    band.right = static_cast<short>(rect.right + (across ? kCollapseBand : 0));
  }
  if (edges.top) {
    band.bottom = static_cast<short>(rect.top + (upDown ? kCollapseBand : 0));
  } else if (edges.bottom) {
    band.top = rect.bottom;
    band.bottom = static_cast<short>(rect.bottom + (upDown ? kCollapseBand : 0));
  }
  // A band of no thickness could never be reached by the mouse again.
  if ((edges.left || edges.right) && band.right - band.left < kCollapseBand)
    band.right = static_cast<short>(band.left + kCollapseBand);
  if ((edges.top || edges.bottom) && band.bottom - band.top < kCollapseBand)
    band.bottom = static_cast<short>(band.top + kCollapseBand);
  // Bands at the right or bottom edge lie inside the window's rectangle.
  if (!edges.left && edges.right) {
    band.left = static_cast<short>(band.left - kCollapseBand);
    band.right = static_cast<short>(band.right - kCollapseBand);
  }
  if (!edges.top && edges.bottom) {
    band.top = static_cast<short>(band.top - kCollapseBand);
    band.bottom = static_cast<short>(band.bottom - kCollapseBand);
  }
  return band;
}

namespace {
// Both bounds belong to the area, so 0 to 99 has room for 100. A size of 150 is cut to 100 and
// starts at 0; this case comes first because no shift could make it fit. A size of 20 at 90 moves
// to 79, and a start of -5 moves to 1, each one pixel inside the bound.
void ClampAxis(short low, short high, short* start, short* size) {
  const int room = high - low + 1;
  if (*size > room) {
    *size = static_cast<short>(room);
    *start = low;
  } else if (*start + *size - 1 > high) {
    *start = static_cast<short>(high - *size);
  } else if (*start < low) {
    *start = static_cast<short>(low + 1);
  }
}
}  // namespace

// An axis with a null pointer is left alone, so a caller can clamp one direction by itself.
void ClampRect(const PlaceRect& area, short* left, short* top, short* width, short* height) {
  if (left && width) ClampAxis(area.left, area.right, left, width);
  if (top && height) ClampAxis(area.top, area.bottom, top, height);
}

// The bottom comes from statusAreaTop alone, so a caller without a status area must set it to the
// bottom of the work area. For work 0, 0, 1000, 700, a status line of 20, a status area at 680 and
// no docked palette, the result is 35, 26, 999, 673.
PlaceRect TileArea(const TileSurroundings& around) {
  PlaceRect a = around.work;
  a.top = static_cast<short>(a.top + around.statusLineHeight + 3);
  a.bottom = static_cast<short>(around.statusAreaTop - 4);
  const bool docked = around.paletteShown && around.paletteLeft >= 0 && around.paletteLeft <= kDockedPaletteLeftMax;
  a.left = static_cast<short>(a.left + (docked ? around.paletteRight : kPaletteRoom));
  a.right = static_cast<short>(a.right - 1);
  a.top = static_cast<short>(a.top + 3);
  a.bottom = static_cast<short>(a.bottom - 3);
  return a;
}

// Columns fill from the left, the lower window of a split column before the upper one. In an area
// of 0, 0, 1000, 600, two windows get 0 to 494 and 506 to 1000 across. With three, the left column
// splits into 328 to 600 and 0 to 300, the extra 22 leaving room for the lower title bar. Counts
// above six give six rectangles; zero or less gives none.
std::vector<PlaceRect> TileRects(int count, const PlaceRect& area) {
  const int L = area.left, T = area.top, R = area.right, B = area.bottom;
  const int g = kTileGap, v = kTitleRoom;
  const int H = (L + R) / 2, M = (T + B) / 2;
  // Thirds of the width, measured from the left edge.
  const int X1 = L + (R - L) / 3, X2 = L + 2 * (R - L) / 3;
  auto rect = [](int l, int t, int r, int b) {
    return PlaceRect{static_cast<short>(l), static_cast<short>(t), static_cast<short>(r), static_cast<short>(b)};
  };
  switch (std::clamp(count, 0, kMaxTiled)) {
    case 1: return {rect(L, T, R, B)};
    case 2: return {rect(L, T, H - g, B), rect(H + g, T, R, B)};
    case 3: return {rect(L, M + g + v, H - g, B), rect(L, T, H - g, M), rect(H + g, T, R, B)};
    case 4:
      return {rect(L, M + v + g, H - g, B), rect(L, T, H - g, M), rect(H + g, M + v + g, R, B), rect(H + g, T, R, M)};
    case 5:
      return {rect(L, M + v + g, X1 - g, B), rect(L, T, X1 - g, M), rect(X1 + g, M + v + g, X2 - g, B),
              rect(X1 + g, T, X2 - g, M), rect(X2 + g, T, R, B)};
    case 6:
      return {rect(L, M + v + g, X1 - g, B), rect(L, T, X1 - g, M),          rect(X1 + g, M + v + g, X2 - g, B),
              rect(X1 + g, T, X2 - g, M),    rect(X2 + g, M + v + g, R, B),  rect(X2 + g, T, R, M)};
    default: return {};
  }
}

// Setting an edge clears the opposite one, since a window cannot fold both ways along an axis.
// Neighbouring edges such as top and left may be set together. Clearing an edge does not bring the
// opposite one back.
void ToggleCollapseEdge(short item, CollapseEdges& edges) {
  bool* edge = nullptr;
  bool* opposite = nullptr;
  switch (item) {
    case 4: edge = &edges.top, opposite = &edges.bottom; break;
    case 5: edge = &edges.right, opposite = &edges.left; break;
    case 6: edge = &edges.bottom, opposite = &edges.top; break;
    case 7: edge = &edges.left, opposite = &edges.right; break;
    default: return;
  }
  *edge = !*edge;
  if (*edge) *opposite = false;
}

// Ignored while folded, so the open rectangle survives for RestoreSize.
void Window::SetRect(short l, short t, short r, short b) {
  if (collapsed) return;
  left = l;
  top = t;
  right = r;
  bottom = b;
  SelectDrawWindow(id);
}

// State 2 means enlarged; another value saves the present rectangle and enlarges. Going back uses
// the saved rectangle, even if the window was moved in the meantime.
void Window::ToggleEnlarge() {
  if (kind != kDrawingWindow) return;
  short l = 0, t = 0, r = 0, b = 0;
  GetWorkArea(IsChildWindow(*this) ? 0 : 1, &l, &t, &r, &b, nullptr);
  PlaceRect target{l, static_cast<short>(t + kEnlargeMargin), r, static_cast<short>(b - kEnlargeMargin)};
  if (enlargeState == 2) {
    enlargeState = 1;
    target = {savedLeft, savedTop, savedRight, savedBottom};
  } else {
    enlargeState = 2;
    // The record holds screen coordinates but MoveAndSize takes the parent's, so the corner is
    // converted before saving. With the client's origin at 10, 40, a record of 110, 140, 510, 440
    // is saved as 100, 100, 500, 400.
    short x = left, y = top;
    ToParent(*this, &x, &y);
    savedLeft = x;
    savedTop = y;
    savedRight = static_cast<short>(x + right - left);
    savedBottom = static_cast<short>(y + bottom - top);
  }
  MoveAndSize(this, target.left, target.top, target.right, target.bottom);
  AfterPlaced(this);
}

void Window::OnEnlargeCommand() {
  if (kind == kDrawingWindow) {
    ToggleEnlarge();
  } else if (kind == kBoxPalette) {
    // A box palette enlarges by laying itself out again; the record takes
    // the rectangle that gives its window.
    const PaletteLayoutHooks& hooks = GetPaletteLayoutHooks();
    if (!palette || !hooks.relayout) return;
    hooks.relayout(palette);
    short l = left, t = top, r = right, b = bottom;
    GetViewWindowRect(id, &l, &t, &r, &b);
    SetRect(l, t, r, b);
  } else if (kind == kTrackballWindow) {
    RunTrackballEnlarge();
  }
}

// Takes a drawing window's corner in MDI client coordinates when there is a client, while the
// record afterwards holds what the system reports.
void Window::PlaceAt(short x, short y, short width, short height) {
  MoveAndSize(this, x, y, static_cast<short>(x + width), static_cast<short>(y + height));
  AfterPlaced(this);
}

void PlaceWindow(Window* window, short left, short top, short right, short bottom) {
  if (window) window->PlaceAt(left, top, static_cast<short>(right - left), static_cast<short>(bottom - top));
}

void Window::Collapse() {
  const CollapseEdges edges = EdgesOf(*this);
  if (collapsed || !(edges.left || edges.right || edges.top || edges.bottom)) return;
  // The window may have been dragged since the record last heard of it: it
  // opens again where it is now.
  short l = left, t = top, r = right, b = bottom;
  GetViewWindowRect(id, &l, &t, &r, &b);
  if (r > l && b > t) SetRect(l, t, r, b);
  // Set after SetRect, which would otherwise refuse the new rectangle, and before the window
  // shrinks, so that the band's size cannot enter the record.
  collapsed = 1;
  ShowAt(*this, FoldedRect(kind, {left, top, right, bottom}, edges), edges.right || edges.bottom);
}

// Relies on the edges the window was folded with: a right or bottom fold moved the corner, so it
// has to move back. Changing the edges first would leave the window at the band's corner.
void Window::RestoreSize() {
  if (!collapsed) return;
  ShowAt(*this, {left, top, right, bottom}, collapseRight || collapseBottom);
  collapsed = 0;
}

// Windows without a folding edge stay as they are, because Collapse returns early for them. An id
// that matches no window folds all that have an edge.
void Window::CollapseAllBut(short id) {
  if (!globals) return;
  for (short i = 0; i < Count(); ++i) {
    Window* w = At(i);
    if (!w) continue;
    if (w->id == id) {
      w->RestoreSize();
    } else {
      w->Collapse();
    }
  }
}

void Window::ClampToWorkArea(short* l, short* t, short* width, short* height, short frame) {
  PlaceRect area;
  GetWorkArea(frame ? 0 : 1, &area.left, &area.top, &area.right, &area.bottom, nullptr);
  ClampRect(area, l, t, width, height);
}

void TileWindows() {
  std::vector<Window*> tiled;
  // Takes the first six open drawing windows in record order; minimized ones use up no place, and
  // later ones stay where they are.
  for (short i = 0; i < Window::Count() && static_cast<int>(tiled.size()) < kMaxTiled; ++i) {
    Window* w = Window::At(i);
    if (w && w->kind == kDrawingWindow && !IsViewWindowIconic(w->id)) tiled.push_back(w);
  }
  if (tiled.empty()) return;
  TileSurroundings around;
  const bool inClient = MdiClientWindow() != 0;
  GetWorkArea(inClient ? 0 : 1, &around.work.left, &around.work.top, &around.work.right, &around.work.bottom,
              nullptr);
  // Drawing windows live in the MDI client, which already lies between the
  // status line and the status area.
  around.statusAreaTop = around.work.bottom;
  if (!inClient) {
    if (const Window* line = FirstOfKind(kStatusLineWindow))
      around.statusLineHeight = static_cast<short>(line->bottom - line->top);
    if (const Window* area = FirstOfKind(kStatusAreaWindow)) around.statusAreaTop = area->top;
  }
  if (const Window* palette = FirstOfKind(kMainToolPalette)) {
    // The palette's record is in screen coordinates. Both corners are converted so that they can
    // be compared with the work area of the MDI client.
    short l = palette->left, t = palette->top, r = palette->right, b = palette->bottom;
    if (inClient) {
      ViewScreenToClient(kMdiClientIndex, &l, &t);
      ViewScreenToClient(kMdiClientIndex, &r, &b);
    }
    around.paletteShown = true;
    around.paletteLeft = l;
    around.paletteRight = r;
  }
  const std::vector<PlaceRect> rects = TileRects(static_cast<int>(tiled.size()), TileArea(around));
  for (std::size_t i = 0; i < tiled.size() && i < rects.size(); ++i)
    PlaceWindow(tiled[i], rects[i].left, rects[i].top, rects[i].right, rects[i].bottom);
}
