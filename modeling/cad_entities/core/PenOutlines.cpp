/*
 * Computes the polylines of arrowheads in model space and turns a line weight into device pixels.
 * Each head function checks its pointers, builds a HeadFrame from the tip and a shaft point, and
 * writes a fixed number of points as offsets along and across the shaft. ArrowHeadPoints picks the
 * head function from a kind number. PenArrowOutlines runs it for both ends of a line and returns
 * the outlines in the array that brought the line in.
 */
#include "cad_entities/core/PenOutlines.h"

#include <cmath>

#include "cad_entities/core/Pen.h"
#include "display/view/View.h"

namespace {

bool PenOutlinesFinite(const Pt3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The frame of a head: u from the shaft to the tip, s across it.
struct HeadFrame {
  Pt3D tip, u, s, back;
};

Pt3D PenOutlinesUnit(const Pt3D& v) {
  const double len = std::sqrt(Pt3DDot(v, v));
  // A tip lying on its shaft point gives a zero vector instead of a division by zero, so the head
  // collapses instead of filling with NaN.
  return len > 1e-14 ? (1 / len) * v : Pt3D{0, 0, 0};
}

bool Usable(const Pt3D* tip, const Pt3D* from) { return tip && from && PenOutlinesFinite(*tip) && PenOutlinesFinite(*from); }

HeadFrame FrameOf(const Pt3D& tip, const Pt3D& from, const Pt3D* normal, double length) {
  HeadFrame f;
  f.tip = tip;
  f.u = PenOutlinesUnit(tip - from);
  // With normal (0,0,1) and u (1,0,0), s is (0,1,0). Without a normal, or with one along the
  // shaft, s is zero and the head flattens onto the shaft.
  f.s = normal ? PenOutlinesUnit(Pt3DCross(*normal, f.u)) : Pt3D{0, 0, 0};
  f.back = tip - length * f.u;
  return f;
}

}  // namespace

void ChevronPoints(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, double width, int* count,
                   Pt3D* out) {
  if (!Usable(tip, from) || !count || !out) return;
  const HeadFrame f = FrameOf(*tip, *from, normal, length);
  out[0] = f.tip;
  // For tip (0,0), u (1,0), s (0,1), length 10 and width 4 the path is (0,0), (-10,-2), (-8,0),
  // (-10,2), (0,0): the notch lies at 0.8 of the length.
  out[1] = f.back - (width / 2) * f.s;
  out[2] = f.tip - (0.8 * length) * f.u;
  out[3] = f.back + (width / 2) * f.s;
  out[4] = f.tip;
  *count = 5;
}

void TrianglePoints(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, double width, int* count,
                    Pt3D* out) {
  if (!Usable(tip, from) || !count || !out) return;
  const HeadFrame f = FrameOf(*tip, *from, normal, length);
  // The path begins on the shaft, so it draws the shaft up to the tip before going round the head.
  out[0] = *from;
  out[1] = f.tip;
  out[2] = f.back + (width / 2) * f.s;
  out[3] = f.back - (width / 2) * f.s;
  out[4] = f.tip;
  *count = 5;
}

void SlashPoints(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, short left, int* count,
                 Pt3D* out) {
  if (!Usable(tip, from) || !count || !out) return;
  const HeadFrame f = FrameOf(*tip, *from, normal, length);
  // With length 10, tip (0,0) and u (1,0), a left slash runs from (5,5) to (-5,-5), the other from
  // (5,-5) to (-5,5). The path then returns to the tip.
  const Pt3D s = f.tip + (length / 2) * f.u + (left ? length / 2 : -length / 2) * f.s;
  out[0] = s;
  out[1] = f.tip - (s - f.tip);
  out[2] = f.tip;
  out[3] = f.tip;
  *count = 4;
}

void DatumPoints(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, int* count, Pt3D* out) {
  if (!Usable(tip, from) || !count || !out) return;
  const HeadFrame f = FrameOf(*tip, *from, normal, length);
  out[0] = f.tip - (length / 2) * f.s;
  out[1] = f.tip - length * f.u;
  out[2] = f.tip + (length / 2) * f.s;
  out[3] = out[0];
  *count = 4;
}

void CrossPoints(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, int* count, Pt3D* out) {
  if (!Usable(tip, from) || !count || !out) return;
  const HeadFrame f = FrameOf(*tip, *from, normal, length);
  const Pt3D hs = (length / 2) * f.s, hu = (length / 2) * f.u;
  // Both diagonals are one path, so it passes through the tip between them.
  out[0] = f.tip;
  out[1] = f.tip + hs + hu;
  out[2] = f.tip - hs - hu;
  out[3] = f.tip;
  out[4] = f.tip + hs - hu;
  out[5] = f.tip - hs + hu;
  *count = 6;
}

void ArrowHeadPoints(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, double width,
                     short kind, int* count, Pt3D* out) {
  switch (kind) {
    case 1:
    case 3: ChevronPoints(tip, from, normal, length, width, count, out); break;
    case 2: TrianglePoints(tip, from, normal, length, width, count, out); break;
    case 5:
    case 6: SlashPoints(tip, from, normal, length, kind == 6, count, out); break;
    case 11: CrossPoints(tip, from, normal, length, count, out); break;
    default: break;
  }
}

void PenArrowOutlines(int* count, Pt3D* points, const Pen* pen, short* closed, int* startCount) {
  if (startCount) *startCount = 0;
  if (!count || !points) return;
  // count carries the line's length in and the outline's length out; it is zeroed before the
  // checks so that each early return reports no outline.
  const int n = *count;
  *count = 0;
  if (!pen || !gCurView || n < 2 || (!pen->IsStartArrowShown() && !pen->IsEndArrowShown())) return;
  // Copies, because the heads overwrite points: on a line of 2 points a start head already
  // replaces the end point.
  const Pt3D p0 = points[0], p1 = points[1], pa = points[n - 2], pb = points[n - 1];
  const Pt3D normal = gCurView->ViewDirection();
  const double length = pen->GetArrowLength(), width = pen->GetArrowWidth();
  int total = 0;
  auto add = [&](const Pt3D& tip, const Pt3D& from, short kind) {
    // An unknown kind leaves c at 0, so that end adds nothing.
    int c = 0;
    ArrowHeadPoints(&tip, &from, &normal, length, width, kind, &c, points + total);
    total += c;
    if ((kind == 5 || kind == 6) && closed) *closed = 0;
  };
  if (pen->IsStartArrowShown()) add(p0, p1, pen->GetStartArrowStyle());
  if (startCount) *startCount = total;
  if (pen->IsEndArrowShown()) add(pb, pa, pen->GetEndArrowStyle());
  *count = total;
}

short LineWidthPixels(double inches, double pixelsPerInch) {
  // The sign is dropped, so a negated inch weight works too: -0.016 at 96 pixels per inch is
  // 1.536, plus 0.5 is 2.036, giving 2.
  const double p = std::fabs(inches * pixelsPerInch) + 0.5;
  // Written as a negation so that NaN, which fails every comparison, also gives 1. The cap below
  // comes before the cast because an oversized double has no defined value as a short.
  if (!(p >= 1)) return 1;
  if (p >= kMaxLinePixels) return kMaxLinePixels;
  return static_cast<short>(p);
}
