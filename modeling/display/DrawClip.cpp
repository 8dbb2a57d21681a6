// Clipping of segments against the current view's box in projected view
// coordinates, so that screen values never overflow; view boxes; and the
// infinite construction line drawn across the screen.
#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "display/DrawOutput.h"
#include "display/DrawUtil.h"
#include "display/view/ShadedRenderOptions.h"

namespace {

// Each round moves one end onto one border. Rounding aside, an end needs at most three moves, one
// per axis, so six moves and the accepting test fit in seven rounds.
constexpr int kClipRounds = 9;
constexpr int kMaxExtendSteps = 100000;

void LogPrompt(short, int textId) { Log::Warning("Prompt " + std::to_string(textId) + ": a segment could not be clipped"); }
DrawUtil::PromptFn gPrompt = LogPrompt;

bool DepthClipping() { return gRenderOptions && gRenderOptions->DepthClip; }

struct Rect2 {
  double left, top, right, bottom;
};
Rect2 ScreenRect() {
  return {static_cast<double>(gCurView->screenLeft), static_cast<double>(gCurView->screenTop),
          static_cast<double>(gCurView->screenRight), static_cast<double>(gCurView->screenBottom)};
}

double Cross2(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Whether the segments p0-p1 and q0-q1 (x and y) meet, with a tolerance on
// both parameters.
bool SegmentsMeet(const Pt3D& p0, const Pt3D& p1, const Pt3D& q0, const Pt3D& q1, double tolerance) {
  const double rx = p1.x - p0.x, ry = p1.y - p0.y, sx = q1.x - q0.x, sy = q1.y - q0.y;
  const double den = Cross2(rx, ry, sx, sy);
  if (std::fabs(den) < 1e-14) return false;
  const double wx = q0.x - p0.x, wy = q0.y - p0.y;
  // Solves p0 + t * r = q0 + u * s. For (0,0)-(4,4) against (0,2)-(4,2), den is -16 and t and u
  // are both -8 / -16 = 0.5, so they meet halfway along both.
  const double t = Cross2(wx, wy, sx, sy) / den, u = Cross2(wx, wy, rx, ry) / den;
  return t >= -tolerance && t <= 1 + tolerance && u >= -tolerance && u <= 1 + tolerance;
}

Pt3D ModelToScreenExact(const Pt3D& p) {
  Pt3D s;
  gCurView->ModelToScreenPtD(p.x, p.y, p.z, &s.x, &s.y);
  return s;
}

}  // namespace

// One bit per border: 1 and 2 for low and high x, 4 and 8 for low and high y, 16 and 32 for near
// and far depth. In a window from 0 to 10 on both axes, (12,-1) gets 2 | 4 = 6. A point exactly on
// a border counts as inside, which ClipSegmentToView needs after moving an end there.
void ClipRegionCode(const Pt3D* point, short* code) {
  if (!code) return;
  *code = 0;
  if (!gCurView || !point) return;
  const ViewClass& v = *gCurView;
  if (point->x > v.windowMax.x)
    *code |= 2;
  else if (point->x < v.windowMin.x)
    *code |= 1;
  if (point->y > v.windowMax.y)
    *code |= 8;
  else if (point->y < v.windowMin.y)
    *code |= 4;
  if (DepthClipping()) {
    if (point->z > v.farDepth)
      *code |= 32;
    else if (point->z < v.nearDepth)
      *code |= 16;
  }
}

// Cuts *a and *b in place and returns 1 if part of the segment is left. The ends may already have
// been changed when it returns 0, so callers that still need them pass copies. *moved tells that
// at least one end was shifted.
std::uint8_t ClipSegmentToView(Pt3D* a, Pt3D* b, std::uint8_t* moved) {
  if (moved) *moved = 0;
  if (!gCurView || !a || !b) return 0;
  // Nothing sensible can be drawn of a segment that is not a segment.
  if (!DrawOut::Finite(*a) || !DrawOut::Finite(*b)) return 0;
  const ViewClass& v = *gCurView;
  short c1 = 0, c2 = 0;
  ClipRegionCode(a, &c1);
  ClipRegionCode(b, &c2);
  for (int round = 0; round < kClipRounds; ++round) {
    if (!(c1 | c2)) return 1;
    // A shared bit puts both ends beyond the same border, so no part can be visible. Past this
    // test the other end is not beyond the border being cut, so the divisors below are not zero.
    if (c1 & c2) return 0;
    const short c = c1 ? c1 : c2;
    const Pt3D d = *b - *a;
    Pt3D p;
    if (c & 8) {
      // With a->y = 20, b->y = 0 and windowMax.y = 10, t = (10 - 20) / -20 = 0.5. The border value
      // itself goes into p, not a computed one, so rounding cannot leave the bit set.
      const double t = (v.windowMax.y - a->y) / d.y;
      p = {a->x + t * d.x, v.windowMax.y, a->z + t * d.z};
    } else if (c & 4) {
      const double t = (v.windowMin.y - a->y) / d.y;
      p = {a->x + t * d.x, v.windowMin.y, a->z + t * d.z};
    } else if (c & 2) {
      const double t = (v.windowMax.x - a->x) / d.x;
      p = {v.windowMax.x, a->y + t * d.y, a->z + t * d.z};
    } else if (c & 1) {
      const double t = (v.windowMin.x - a->x) / d.x;
      p = {v.windowMin.x, a->y + t * d.y, a->z + t * d.z};
    } else if (c & 32) {
      const double t = (v.farDepth - a->z) / d.z;
      p = {a->x + t * d.x, a->y + t * d.y, v.farDepth};
    } else {
      const double t = (v.nearDepth - a->z) / d.z;
      p = {a->x + t * d.x, a->y + t * d.y, v.nearDepth};
    }
    // Coordinates too large for their difference: the segment is dropped.
    if (!DrawOut::Finite(p)) return 0;
    if (moved) *moved = 1;
    // Equal non-zero codes were rejected above, so c matches c1 only when a is the end being
    // moved.
    if (c == c1) {
      *a = p;
      ClipRegionCode(a, &c1);
    } else {
      *b = p;
      ClipRegionCode(b, &c2);
    }
  }
  gPrompt(1, kClipGaveUpText);
  return 0;
}

// On an 800 by 600 screen, (100,100)-(200,100) starts from its point nearest the centre,
// (400,100), and one step of 800 each way gives (-400,100) and (1200,100). A line that misses the
// screen may leave both points equal. Both take the depth of s.
void ExtendLineToScreen(Pt3D* s, Pt3D* t) {
  if (!gCurView || !s || !t || !DrawOut::Finite(*s) || !DrawOut::Finite(*t)) return;
  const double dx = t->x - s->x, dy = t->y - s->y;
  const double len = std::hypot(dx, dy);
  if (!(len >= 1e-6) || !std::isfinite(len)) return;
  const double ux = dx / len, uy = dy / len;
  const Rect2 r = ScreenRect();
  const double step = std::max(r.right - r.left, r.bottom - r.top);
  // A screen of no size has no border to reach.
  if (!(step >= 1)) return;
  const double cx = r.left + std::trunc((r.right - r.left) / 2), cy = r.top + std::trunc((r.bottom - r.top) / 2);
  const double along = (cx - s->x) * ux + (cy - s->y) * uy;
  const Pt3D foot{s->x + along * ux, s->y + along * uy, s->z};
  *s = foot;
  *t = foot;
  auto inside = [&](const Pt3D& p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; };
  auto backNeeded = [&](const Pt3D& p) {
    return inside(p) || (ux > 0 && p.x >= r.right) || (ux < 0 && p.x <= r.left) || (uy < 0 && p.y <= r.top) ||
           (uy > 0 && p.y >= r.bottom);
  };
  auto forwardNeeded = [&](const Pt3D& p) {
    return inside(p) || (ux > 0 && p.x <= r.left) || (ux < 0 && p.x >= r.right) || (uy < 0 && p.y >= r.bottom) ||
           (uy > 0 && p.y <= r.top);
  };
  for (int i = 0; i < kMaxExtendSteps && backNeeded(*s); ++i) {
    s->x -= step * ux;
    s->y -= step * uy;
  }
  for (int i = 0; i < kMaxExtendSteps && forwardNeeded(*t); ++i) {
    t->x += step * ux;
    t->y += step * uy;
  }
}

std::uint8_t LineCrossesScreen(const Pt3D* p, const Pt3D* q) {
  if (!gCurView || !p || !q) return 0;
  const Pt3D a = ModelToScreenExact(*p), b = ModelToScreenExact(*q);
  if (!DrawOut::Finite(a) || !DrawOut::Finite(b)) return 0;
  const Rect2 r = ScreenRect();
  // The left border is not tested: a line that runs clear across the screen also meets one of the
  // other three. This expects ends off the screen, as ExtendLineToScreen gives them; a segment
  // wholly inside answers 0.
  const Pt3D rb{r.right, r.bottom, 0}, lb{r.left, r.bottom, 0}, rt{r.right, r.top, 0}, lt{r.left, r.top, 0};
  constexpr double kTolerance = 1e-4;
  return SegmentsMeet(a, b, rb, lb, kTolerance) || SegmentsMeet(a, b, rb, rt, kTolerance) ||
         SegmentsMeet(a, b, rt, lt, kTolerance);
}

namespace DrawUtil {

void SetPromptHook(PromptFn fn) { gPrompt = fn ? fn : LogPrompt; }

void DrawExtentsBox(const Pt3D* min, const Pt3D* max) {
  if (!gCurView || !min || !max) return;
  const double x0 = min->x, y0 = min->y, z0 = min->z, x1 = max->x, y1 = max->y, z1 = max->z;
  // Corners 0 to 3 go round the face at min y and 4 to 7 round the other in the same order, so
  // corners i and i + 4 share an edge.
  const Pt3D c[8] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1},
                     {x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}};
  // DrawPolyline may project its points in place, so each call gets its own copy of the corners.
  Pt3D low[5] = {c[0], c[1], c[2], c[3], c[0]};
  DrawPolyline(5, low, nullptr, kModelPoints);
  Pt3D high[5] = {c[4], c[5], c[6], c[7], c[4]};
  DrawPolyline(5, high, nullptr, kModelPoints);
  for (int i = 0; i < 4; ++i) {
    Pt3D side[2] = {c[i], c[i + 4]};
    DrawPolyline(2, side, nullptr, kModelPoints);
  }
}

void DrawBoxEdges(const Pt3D* corners) {
  if (!gCurView || !corners) return;
  static constexpr int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                        {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  short screen[12][4];
  for (int e = 0; e < 12; ++e) {
    DrawOut::ModelToScreen(corners[kEdges[e][0]], &screen[e][0], &screen[e][1]);
    DrawOut::ModelToScreen(corners[kEdges[e][1]], &screen[e][2], &screen[e][3]);
    // An edge on the same pixels as an earlier one is left out. Start and end are compared in
    // order, so an edge running the other way counts as different.
    const bool seen = std::any_of(screen, screen + e, [&](const short* s) {
      return std::equal(s, s + 4, screen[e]);
    });
    if (seen) continue;
    Pt3D edge[2] = {corners[kEdges[e][0]], corners[kEdges[e][1]]};
    DrawPolyline(2, edge, nullptr, kModelPoints);
  }
}

void DrawConstructionLine(const Pt3D* points) {
  if (!gCurView || !points || !DrawOut::Finite(points[0]) || !DrawOut::Finite(points[1])) return;
  Pt3D s = ModelToScreenExact(points[0]), t = ModelToScreenExact(points[1]);
  const double zoom = gCurView->GetZoomPercent();
  const double step = zoom != 0 ? 3 / zoom : 1e-6;
  ExtendLineToScreen(&s, &t);
  // The dashes are three pixels long; a line under a pixel long on the
  // screen, or a scale that would make them far shorter, draws no more
  // pieces than the screen length allows.
  const double screenLength = std::hypot(t.x - s.x, t.y - s.y);
  if (!(screenLength >= 1) || !std::isfinite(screenLength)) return;
  // A dash and its gap take six pixels, so 1200 pixels use about 200 of the 402 pieces allowed;
  // the limit matters only when step is far too small. The 1e6 cap keeps the cast within int.
  const int maxPieces = static_cast<int>(std::min(screenLength / 3, 1e6)) + 2;
  Pt3D path[2];
  gCurView->ScreenToModelD(s.x, s.y, &path[0].x, &path[0].y, &path[0].z);
  gCurView->ScreenToModelD(t.x, t.y, &path[1].x, &path[1].y, &path[1].z);
  const double len = SegmentLength(&path[0], &path[1]);
  if (!LineCrossesScreen(&path[0], &path[1])) return;
  double pos = 0;
  for (int pieces = 0; pos < len && pieces < maxPieces; ++pieces, pos += 2 * step)
    DrawPathPieceGL(pos, std::min(pos + step, len), path, 2);
}

}  // namespace DrawUtil
