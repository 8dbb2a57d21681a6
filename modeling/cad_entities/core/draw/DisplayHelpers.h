#pragma once
// Small drawing services beside the pen primitives: display points that
// hold several polylines in one entity buffer, the placement handle of a
// symbol, the two-pixel etched lines of owner-drawn grids, and the pass
// that draws the hidden-line picture of the current view.
#include <cstdint>
#include <string>

#include "math/dpt3d.h"
#include "math/pt3d.h"

class EntData;

// Display-point kind of an entity whose buffer holds a polyline set.
constexpr short kPolylineSetKind = 5;

namespace DisplayPoints {
// The layout: slot 0's x is the number of polylines, then for each one a
// slot whose x is its point count c, followed by c point slots.
// Slots in use, read only within capacity slots: 0 for a null buffer or
// no capacity, -1 for a layout that does not fit (counts that are not
// whole non-negative numbers, or polylines past the capacity).
int SlotCount(const DPt3D* buffer, int capacity);
// Appends a polyline to the entity's polyline-set buffer (capacity
// NumDispPts), growing it by the points plus 500 slots when needed. The
// (possibly moved) buffer, or null when nothing was appended: no buffer
// yet, a damaged one, no points, or a failed growth, which keeps the
// entity's buffer as it was.
DPt3D* AppendPolyline(EntData* entity, const Pt3D* points, int n);
}  // namespace DisplayPoints

namespace DrawUtil {
// Draws each polyline of a kind-5 buffer with the current pen; other kinds
// draw nothing. Only the capacity slots are read, and a polyline longer
// than the scratch array is drawn in pieces that join.
void DrawPolylineSet(short kind, const DPt3D* buffer, int capacity);
// The same with another drawing function (the pieces as drawn).
using PolylineDrawFn = void (*)(int count, const Pt3D* points, void* data);
void DrawPolylineSet(short kind, const DPt3D* buffer, int capacity, PolylineDrawFn draw, void* data);
// The most points one piece takes.
constexpr int kPolylineChunk = 4000;

// Modes 1, 2 and 10 draw the handle (a circle of radius 8 and four black
// triangles) when the point lies strictly inside the view's screen; -2, 0
// and -10 erase it with the background.
void DrawSymbolHandle(short mode, const Pt3D& point);

// The hidden-line picture of the current view, with the working message on
// the status line meanwhile (text 560). The redraw calls it for the hidden
// line display modes.
void DrawHiddenLines(short mode);
}  // namespace DrawUtil

// A shadow line and a highlight line beside it (raised swaps them).
void DrawEtchedLineH(short x0, short y, short x1, short raised);
void DrawEtchedLineV(short x, short y0, short y1, short raised);

// The status line the hidden-line pass reports on; installed by the shell.
struct StatusPromptHooks {
  std::string (*current)() = nullptr;
  void (*show)(short type, int textId, const char* text) = nullptr;
};
void SetStatusPromptHooks(const StatusPromptHooks& hooks);
