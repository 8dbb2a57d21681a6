#pragma once
// Where program windows go on the screen: the enlarge toggle of drawing
// windows, palettes folded to a thin band along an edge, positions pulled
// into the work area, and tiled drawing windows. The geometry is worked out
// by the plain functions here; Window's members apply it.
#include <vector>

class Window;

struct PlaceRect {
  short left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const PlaceRect&) const = default;
};

// Thickness of a folded palette's band.
constexpr short kCollapseBand = 12;

struct CollapseEdges {
  bool left = false, right = false, top = false, bottom = false;
};

// Where the system window of a folded palette goes (x, y) and its size
// (right - left, bottom - top of the result). The band lies inside the
// window's rectangle along the chosen edge: kinds 3, 6 and 9 fold across,
// kind 2 up or down; a window folded along an edge its kind does not fold
// to keeps a band all the same, so the mouse can still reach it.
PlaceRect FoldedRect(short kind, const PlaceRect& rect, const CollapseEdges& edges);

// Pulls a window into a work area whose right and bottom are inclusive:
// wider than the area it takes the area's width at its left; past the right
// edge it ends one pixel inside; before the left edge it starts one pixel
// inside. The same vertically.
void ClampRect(const PlaceRect& area, short* left, short* top, short* width, short* height);

// The area drawing windows are tiled in: the work area below the status
// line, above the status area and right of a main tool palette docked at the
// left (or 35 pixels in without one), with a small margin.
struct TileSurroundings {
  PlaceRect work;
  short statusLineHeight = 0;
  short statusAreaTop = 0;
  bool paletteShown = false;
  short paletteLeft = 0, paletteRight = 0;
};
PlaceRect TileArea(const TileSurroundings& around);
// Rectangles for n (1 to 6) drawing windows, first window first.
std::vector<PlaceRect> TileRects(int count, const PlaceRect& area);

// The palette menu's collapse items (4 top, 5 right, 6 bottom, 7 left)
// toggle their edge; an edge turned on clears the opposite one.
void ToggleCollapseEdge(short item, CollapseEdges& edges);

// The palette context menu: items 1 and 2 lay the palette out with margins
// or with a border (offered only while the palette can be laid out again),
// item 3 a separator, items 4 to 7 the collapse edges top, right, bottom and
// left, marked as set.
struct PaletteMenuState {
  short enabled = 0;
  short style2 = 0, style3 = 0;
  short collapseTop = 0, collapseRight = 0, collapseBottom = 0, collapseLeft = 0;
  short window = -1;
};
// The menu's state: the frame-style items are offered for a palette that
// can be laid out again (canRelayout) unless it is the show/hide palette
// (command group 114) or a colour palette (250, 251), and marked by its
// frame style 2 or 3; the collapse items are marked by the window's edges.
PaletteMenuState MakePaletteMenuState(bool canRelayout, short group, short frameStyle, const CollapseEdges& edges);
// The frame style a menu item lays the palette out in (items 1 and 2), 0
// for the other items.
short FrameStyleOfMenuItem(short item);
// Shows the menu at a screen point and answers the chosen item (0 none).
using CollapseMenuRunner = short (*)(const PaletteMenuState& state, short x, short y);
void SetCollapseMenuRunner(CollapseMenuRunner runner);
// Builds the state for a palette window, runs the menu and applies the
// choice; the chosen item, 0 for none or without a menu.
short PaletteContextMenu(short id, short x, short y);

// Places a window; nothing for null.
void PlaceWindow(Window* window, short left, short top, short right, short bottom);
// Tiles up to six drawing windows that are not minimised, in table order.
void TileWindows();

// Runs after a window was placed (enlarged, tiled): the shell lets the
// views follow, lays out the status line and redraws. Without one only the
// window's own view follows the new size.
using WindowPlacedHook = void (*)(Window* window);
void SetWindowPlacedHook(WindowPlacedHook hook);
