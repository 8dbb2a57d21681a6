/*
 * Holds drawing services that share little state beyond the current view and pen. The polyline-set
 * functions agree on one buffer layout: appending validates the existing layout before it writes,
 * while drawing checks each count as it walks and stops at the first that does not fit. The
 * hidden-line pass wraps the kernel call in status line messages through hooks that may be unset.
 */
#include "cad_entities/core/draw/DisplayHelpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "acis/AcisHiddenLine.h"
#include "base/Memory.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "display/DrawUtil.h"
#include "display/Win2D.h"
#include "display/view/View.h"

namespace {

constexpr int kGrowSlack = 500;
constexpr int kReallocTag = 12345;
constexpr int kHandleRadius = 8;
constexpr int kTriangle = 5;
constexpr short kShadowRole = 5, kHighlightRole = 7;
constexpr std::uint32_t kHiddenLineText = 560;

StatusPromptHooks gPromptHooks;

// A slot's x as a count: a whole number from 0 to limit, else -1.
int CountOf(const DPt3D& slot, int limit) {
  const double v = slot.x;
  // The range is tested before the cast, because converting a NaN or an oversized double to int is
  // undefined. A value such as 2.5 fails the floor comparison.
  if (!std::isfinite(v) || v < 0 || v > limit || v != std::floor(v)) return -1;
  return static_cast<int>(v);
}

// The 2D road projects the points in place, so the set's chunk is copied.
void DrawPolylinePiece(int count, const Pt3D* points, void*) {
  // The vector keeps its storage between calls on a thread, so drawing many pieces does not
  // allocate for each one.
  thread_local std::vector<Pt3D> copy;
  copy.assign(points, points + count);
  DrawUtil::DrawPolyline(count, copy.data(), nullptr, DrawUtil::kModelPoints);
}

RGBColor SysColor(short role) {
  RGBColor c;
  GetSysColorRGB(role, &c);
  return c;
}

// The line from (x0, y0) to (x1, y1) in the first colour and the one beside
// it, moved by (dx, dy), in the other.
void DrawEtchedPair(int x0, int y0, int x1, int y1, int dx, int dy, short raised) {
  const RGBColor shadow = SysColor(kShadowRole), highlight = SysColor(kHighlightRole);
  SetPenColor(raised ? highlight : shadow);
  DrawLine(x0, y0, x1, y1);
  SetPenColor(raised ? shadow : highlight);
  DrawLine(x0 + dx, y0 + dy, x1 + dx, y1 + dy);
}

}  // namespace

void SetStatusPromptHooks(const StatusPromptHooks& hooks) { gPromptHooks = hooks; }

// Walks from count slot to count slot without looking at the points. Polylines of 2 and 3 points
// use 1 + (1 + 2) + (1 + 3) = 8 slots. The running total is checked before each read, so a bad
// count cannot lead past the capacity.
int DisplayPoints::SlotCount(const DPt3D* buffer, int capacity) {
  if (!buffer || capacity <= 0) return 0;
  const int lines = CountOf(buffer[0], capacity);
  if (lines < 0) return -1;
  long used = 1;
  for (int i = 0; i < lines; ++i) {
    if (used >= capacity) return -1;
    const int c = CountOf(buffer[used], capacity);
    if (c < 0 || used + 1 + c > capacity) return -1;
    used += 1 + c;
  }
  return static_cast<int>(used);
}

DPt3D* DisplayPoints::AppendPolyline(EntData* entity, const Pt3D* points, int n) {
  if (!entity || !points || n <= 0) return nullptr;
  const int used = SlotCount(entity->DispPts, entity->NumDispPts);
  // This rejects both 0 (no buffer) and -1 (damaged layout). An empty set still has its slot 0, so
  // it counts as 1 and can be extended.
  if (used < 1) return nullptr;
  const long needed = static_cast<long>(used) + 1 + n;
  // The reallocation size is computed as an int, so the slots including the slack must stay within
  // 0x7fffffff bytes.
  if (needed + kGrowSlack > 0x7fffffffL / static_cast<long>(sizeof(DPt3D))) return nullptr;
  DPt3D* buffer = entity->DispPts;
  if (entity->NumDispPts < needed) {
    // With 8 slots in use and 3 points to add, 12 are needed and the buffer grows to 512, so the
    // next small appends need no reallocation.
    const int capacity = static_cast<int>(needed + kGrowSlack);
    auto* grown = static_cast<DPt3D*>(MemRealloc(buffer, capacity * static_cast<int>(sizeof(DPt3D)), kReallocTag));
    // A failed growth leaves the old buffer valid and the entity's.
    if (!grown) return nullptr;
    buffer = grown;
    entity->DispPts = grown;
    entity->NumDispPts = capacity;
  }
  // The polyline count is raised only once there is room, so the early returns above leave the
  // layout unchanged.
  buffer[0].x += 1.0f;
  buffer[used] = DPt3D{static_cast<float>(n), 0, 0};
  for (int i = 0; i < n; ++i) buffer[used + 1 + i].FromDouble(points[i]);
  return buffer;
}

void DrawUtil::DrawPolylineSet(short kind, const DPt3D* buffer, int capacity) {
  DrawPolylineSet(kind, buffer, capacity, DrawPolylinePiece, nullptr);
}

void DrawUtil::DrawPolylineSet(short kind, const DPt3D* buffer, int capacity, PolylineDrawFn draw, void* data) {
  if (kind != kPolylineSetKind || !buffer || capacity <= 0 || !draw) return;
  // A damaged slot 0 gives -1, so the loop does not run.
  const int lines = CountOf(buffer[0], capacity);
  std::vector<Pt3D> scratch;
  long at = 1;
  for (int line = 0; line < lines && at < capacity; ++line) {
    const int count = CountOf(buffer[at], capacity);
    // A polyline past the buffer's end is damaged: nothing of it is read.
    if (count < 0 || at + 1 + count > capacity) return;
    const DPt3D* pts = buffer + at + 1;
    // Pieces share their end points, so that the drawn line is unbroken.
    for (int start = 0; start < count - 1 || (count == 1 && start == 0);) {
      const int n = std::min(kPolylineChunk, count - start);
      scratch.resize(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) scratch[static_cast<std::size_t>(i)].FromFloat(pts[start + i]);
      draw(n, scratch.data(), data);
      if (n < 2) break;
      // The next piece starts on the last point of this one. For 9000 points the pieces cover
      // 0-3999, 3999-7998 and 7998-8999.
      start += n - 1;
    }
    at += 1 + count;
  }
}

void DrawUtil::DrawSymbolHandle(short mode, const Pt3D& point) {
  const ViewClass* view = gCurView;
  if (!view) return;
  short x = 0, y = 0;
  view->ModelToScreenPt(point.x, point.y, point.z, &x, &y);
  if (x <= view->screenLeft || x >= view->screenRight || y <= view->screenTop || y >= view->screenBottom) return;
  const int l = x - kHandleRadius, t = y - kHandleRadius, r = x + kHandleRadius, b = y + kHandleRadius;
  if (mode == 1 || mode == 2 || mode == 10) {
    DrawEllipse(5, l, t, r, b, 0);
    const int k = kTriangle;
    // Two triangles share the upper base and two the lower one; in each pair one apex is the
    // centre and the other lies on the circle. At (100, 100) the first two have the base (95,
    // 95)-(105, 95) and the apexes (100, 100) and (100, 92).
    const plat::Point triangles[4][3] = {
        {{x - k, y - k}, {x + k, y - k}, {x, y}},
        {{x - k, y - k}, {x + k, y - k}, {x, y - kHandleRadius}},
        {{x - k, y + k}, {x + k, y + k}, {x, y}},
        {{x - k, y + k}, {x + k, y + k}, {x, y + kHandleRadius}},
    };
    for (const auto& tri : triangles) FillTriangle(RGBColor{0, 0, 0}, tri);
    if (globals) globals->DrewOnScreen = 1;
  } else if (mode == -2 || mode == 0 || mode == -10) {
    DrawEllipse(1, l, t, r, b, 0);
  }
}

void DrawUtil::DrawHiddenLines(short mode) {
  // The present text is copied before the working message replaces it, so that it can be put back
  // after the pass.
  const std::string kept = gPromptHooks.current ? gPromptHooks.current() : std::string();
  if (gPromptHooks.show) gPromptHooks.show(4, static_cast<int>(kHiddenLineText), nullptr);
  SetPenStyle(1, 1, 1);
  AcisHiddenLineView(gCurView, mode, 0.1, 0, nullptr, nullptr, 0);
  if (gPromptHooks.show) gPromptHooks.show(1, 0, kept.c_str());
}

void DrawEtchedLineH(short x0, short y, short x1, short raised) {
  if (x0 > x1) std::swap(x0, x1);
  DrawEtchedPair(x0, y, x1, y, 0, 1, raised);
}

void DrawEtchedLineV(short x, short y0, short y1, short raised) {
  if (y0 > y1) std::swap(y0, y1);
  DrawEtchedPair(x, y0, x, y1, 1, 0, raised);
}
