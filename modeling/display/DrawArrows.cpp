// Arrowheads: the eleven kinds, their outlines from a tip, a shaft point
// and a size, the heads a pen adds to its lines, the outlines export
// writers receive, the kinds' names, and the vector arrow of tools.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/DrawOutput.h"
#include "base/AsciiCase.h"
#include "display/DrawUtil.h"
#include "preferences/ColorPrefs.h"

namespace {

constexpr const char* kArrowNames[9] = {nullptr,           "Filled Chevron", "Filled Triangle",
                                        "Frame Chevron",   "{none}",         "Slash Right",
                                        "Slash Left",      "Filled Circle",  "Frame Circle"};

void DrawOutline(int count, const Pt3D* points) {
  Pt3D copy[DrawUtil::kArrowHeadPoints];
  std::copy(points, points + count, copy);
  DrawUtil::DrawPolyline(count, copy, nullptr, DrawUtil::kModelPoints);
}

// Fills the model points' screen images on the 2D device.
void FillOutline(int count, const Pt3D* points, short mode) {
  short xs[DrawUtil::kArrowHeadPoints], ys[DrawUtil::kArrowHeadPoints];
  for (int i = 0; i < count; ++i) DrawOut::ModelToScreen(points[i], &xs[i], &ys[i]);
  FillPolygonPattern(1, count, xs, ys, static_cast<short>(std::abs(mode)));
}

}  // namespace

namespace DrawUtil {

void DrawChevronHead(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, double width,
                     short filled, short mode) {
  if (!gCurView) return;
  Pt3D p[kArrowHeadPoints];
  int n = 0;
  ChevronPoints(tip, from, normal, length, width, &n, p);
  if (n == 0) return;
  if (!filled || DrawOut::InGL()) {
    DrawOutline(n, p);
    return;
  }
  // Filled only when some of the outline showed: the fill is not clipped.
  if (globals) globals->DrewOnScreen = 0;
  DrawOutline(n, p);
  if (globals && globals->DrewOnScreen) FillOutline(4, p, mode);
}

void DrawTriangleHead(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, double width,
                      short fillKind, short mode) {
  if (!gCurView) return;
  Pt3D p[kArrowHeadPoints];
  int n = 0;
  TrianglePoints(tip, from, normal, length, width, &n, p);
  if (n == 0) return;
  if ((fillKind == 1 || fillKind == 0) && !DrawOut::InGL()) {
    if (std::abs(mode) == 2 || fillKind == 1) {
      FillOutline(3, p + 1, mode);
    } else {
      plat::Point corners[3];
      for (int i = 0; i < 3; ++i) {
        short x = 0, y = 0;
        DrawOut::ModelToScreen(p[i + 1], &x, &y);
        corners[i] = {x, y};
      }
      const RGBColor background = gColorPrefs ? *gColorPrefs->GetBackgroundColor() : zolColorPrefsGroup{}.Background;
      FillTriangle(background, corners);
    }
  }
  if (fillKind == 0 || fillKind == 2 || DrawOut::InGL()) DrawOutline(4, p + 1);
}

void DrawSlashHead(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, short left) {
  if (!gCurView) return;
  Pt3D p[kArrowHeadPoints];
  int n = 0;
  SlashPoints(tip, from, normal, length, left, &n, p);
  // The tip lies in the middle of the slash; drawing it again would take
  // it out of an inverted slash.
  if (n != 0) DrawOutline(2, p);
}

void DrawCircleHead(const Pt3D* tip, const Pt3D*, short filled, double length, short mode) {
  if (!gCurView || !tip || !DrawOut::Finite(*tip) || !std::isfinite(length)) return;
  short x = 0, y = 0;
  DrawOut::ModelToScreen(*tip, &x, &y);
  if (!DrawOut::StrictlyInsideScreen(x, y)) return;
  short x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  DrawOut::ModelToScreen({length, length, length}, &x1, &y1);
  DrawOut::ModelToScreen({0, 0, 0}, &x0, &y0);
  const int r = std::abs(x1 - x0) / 2;
  if (filled) {
    // The device has no inverted disc: in exclusive-or nothing is drawn.
    if (std::abs(mode) != 2) DrawEllipse(2, x - r, y - r, x + r, y + r, 0);
  } else {
    DrawEllipse(5, x - r, y - r, x + r, y + r, 0);
  }
}

void DrawDatumHead(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, double, short filled,
                   short mode) {
  if (!gCurView) return;
  Pt3D p[kArrowHeadPoints];
  int n = 0;
  DatumPoints(tip, from, normal, length, &n, p);
  if (n == 0) return;
  if (filled && !DrawOut::InGL()) FillOutline(4, p, mode);
  DrawOutline(4, p);
}

void DrawCrossHead(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length) {
  if (!gCurView) return;
  Pt3D p[kArrowHeadPoints];
  int n = 0;
  CrossPoints(tip, from, normal, length, &n, p);
  if (n == 0) return;
  // Each bar once: the outline list runs over them twice.
  const Pt3D bar1[2] = {p[1], p[2]}, bar2[2] = {p[4], p[5]};
  DrawOutline(2, bar1);
  DrawOutline(2, bar2);
}

void DrawArrowHead(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, double width, short kind,
                   short mode) {
  switch (kind) {
    case 1: DrawChevronHead(tip, from, normal, length, width, 1, mode); break;
    case 2: DrawTriangleHead(tip, from, normal, length, width, 1, mode); break;
    case 3: DrawChevronHead(tip, from, normal, length, width, 0, mode); break;
    case 5: DrawSlashHead(tip, from, normal, length, 0); break;
    case 6: DrawSlashHead(tip, from, normal, length, 1); break;
    case 7: DrawCircleHead(tip, from, 1, length, mode); break;
    case 8: DrawCircleHead(tip, from, 0, length, mode); break;
    case 9: DrawDatumHead(tip, from, normal, length, width, 1, mode); break;
    case 10: DrawDatumHead(tip, from, normal, length, width, 0, mode); break;
    case 11: DrawCrossHead(tip, from, normal, length); break;
    default: break;
  }
}

void DrawPenArrows(const Pen* pen, const Pt3D* points, int count, short) {
  if (!gCurView || !pen || !points || count < 2) return;
  if (!pen->IsStartArrowShown() && !pen->IsEndArrowShown()) return;
  const Pt3D normal = DrawOut::ViewNormal();
  const double length = pen->GetArrowLength(), width = pen->GetArrowWidth();
  const short mode = DrawOut::DeviceMode();
  if (pen->IsStartArrowShown())
    DrawArrowHead(&points[0], &points[1], &normal, length, width, pen->GetStartArrowStyle(), mode);
  if (pen->IsEndArrowShown())
    DrawArrowHead(&points[count - 1], &points[count - 2], &normal, length, width, pen->GetEndArrowStyle(), mode);
}

const char* ArrowName(short kind, char* buffer, int bufferSize) {
  if (kind < 1 || kind > 8) return nullptr;
  const char* name = kArrowNames[kind];
  if (!buffer || bufferSize <= 0) return name;
  std::snprintf(buffer, static_cast<std::size_t>(bufferSize), "%s", name);
  return buffer;
}

short ArrowFromName(const char* text) {
  if (!text) return kArrowNone;
  for (short kind = 1; kind <= 8; ++kind)
    if (AsciiEqualNoCase(text, kArrowNames[kind])) return kind;
  return kArrowNone;
}

void DrawVectorArrow(Pt3D origin, const Pt3D* direction, double length, short mode) {
  if (!gCurView || !direction || !DrawOut::Finite(origin) || !DrawOut::Finite(*direction)) return;
  Pt3D step;
  Pt3DScaleTo(&step, *direction, length);
  const Pt3D tip = origin + step;
  const Pt3D normal = DrawOut::ViewNormal();
  DrawTriangleHead(&tip, &origin, &normal, 0.2 * length, 0.1 * length, 2, mode);
  Pt3D line[2] = {origin, tip};
  DrawPolyline(2, line, nullptr, kModelPoints);
}

}  // namespace DrawUtil
