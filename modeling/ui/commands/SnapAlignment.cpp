// Alignment guides: lines through earlier points at the chosen angles in the
// work plane, along the plane's normal and along the frame of the last
// snapped curve or face; where the cursor lies on one the point moves onto
// it. X, Y and Z held lock the point to the axis lines through those points.
#include <cmath>
#include <cstdlib>

#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CurveSnapOps.h"
#include "display/view/View.h"
#include "ui/commands/DraftingAssistant.h"
#include "windows/system/ModifierKeys.h"

namespace {

constexpr double kNormalAngle = 2880;
constexpr double kPi = 3.14159265358979323846;

Pt3D PlaneX() { return gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0}; }
Pt3D PlaneY() { return gWorkPlane ? gWorkPlane->GetYAxis() : Pt3D{0, 1, 0}; }
Pt3D PlaneNormal() { return gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1}; }
Pt3D ViewNormal() { return gCurView ? gCurView->ViewDirection() : Pt3D{0, 0, 1}; }

// The line through p along the view normal met with a plane; p itself when
// the line runs along the plane.
Pt3D ViewLineOnPlane(const Pt3D& p, const Pt3D& planePoint, const Pt3D& normal) {
  const Pt3D d = ViewNormal();
  const double dn = Pt3DDot(d, normal);
  if (std::fabs(dn) < 1e-12) return p;
  return p + (Pt3DDot(planePoint - p, normal) / dn) * d;
}

Pt3D FootOnLine(const Pt3D& q, const Pt3D& a, const Pt3D& b) {
  const Pt3D d = b - a;
  const double dd = Pt3DDot(d, d);
  if (dd < 1e-24) return a;
  return a + (Pt3DDot(q - a, d) / dd) * d;
}

bool InsideStrict(short x, short y, const Pt3D& p, int radius) {
  if (!gCurView) return false;
  short sx = 0, sy = 0;
  gCurView->ModelToScreenPt(p.x, p.y, p.z, &sx, &sy);
  return std::abs(sx - x) < radius && std::abs(sy - y) < radius;
}

bool InsideLoose(short x, short y, const Pt3D& p, int radius) {
  if (!gCurView) return false;
  short sx = 0, sy = 0;
  gCurView->ModelToScreenPt(p.x, p.y, p.z, &sx, &sy);
  return std::abs(sx - x) <= radius && std::abs(sy - y) <= radius;
}

bool IsSameAlignDirection(double a, double b) {
  const double d = std::fabs(a - b);
  return d < 5 || std::fabs(d - 180) < 5;
}

bool SnapAlignmentSamePoint(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6 && std::fabs(a.z - b.z) < 1e-6;
}

// The angle of a direction in the work plane, degrees from its X axis
// towards its Y axis; kNormalAngle for a direction across the plane.
double PlaneAngle(const Pt3D& d) {
  const double x = Pt3DDot(d, PlaneX()), y = Pt3DDot(d, PlaneY());
  if (std::hypot(x, y) < 1e-9 * (1 + d.Length())) return kNormalAngle;
  return std::atan2(y, x) * 180.0 / kPi;
}

// The point under the cursor point p on the line through o and h.
Pt3D PointOnLineUnderCursor(const Pt3D& o, const Pt3D& h, const Pt3D& p) {
  const Pt3D z = ViewNormal();
  const Pt3D up = gCurView ? gCurView->up : Pt3D{0, 1, 0};
  Pt3D right = Pt3DCross(up, z);
  if (right.Normalize() == 0) right = {1, 0, 0};
  Pt3D w = Pt3DCross(h - o, right);
  if (w.Length() < 0.0001) w = Pt3DCross(h - o, Pt3DCross(z, right));
  const Pt3D met = w.Length() < 1e-12 ? p : ViewLineOnPlane(p, o, w);
  return FootOnLine(met, o, h);
}

}  // namespace

struct SCData::AlignCandidates {
  static constexpr int kMax = 4;
  int count = 0;
  bool allowNormal = false;
  short hint[kMax] = {};
  double distance[kMax] = {};
  double angle[kMax] = {};
  Pt3D from[kMax], to[kMax];
  Pt3D cursor;
};

void SCData::AddAlignCandidate(AlignCandidates& c, const Pt3D& from, const Pt3D& to, double angle, short hint) const {
  const double distance = Pt3DDistance(c.cursor, FootOnLine(c.cursor, from, to));
  for (int i = 0; i < c.count; ++i) {
    if (!IsSameAlignDirection(angle, c.angle[i]) && !SnapAlignmentSamePoint(from, c.from[i])) continue;
    if (distance < c.distance[i]) {
      c.hint[i] = hint;
      c.distance[i] = distance;
      c.angle[i] = angle;
      c.from[i] = from;
      c.to[i] = to;
    }
    return;
  }
  if (c.count >= AlignCandidates::kMax) return;
  c.hint[c.count] = hint;
  c.distance[c.count] = distance;
  c.angle[c.count] = angle;
  c.from[c.count] = from;
  c.to[c.count] = to;
  ++c.count;
}

bool SCData::SnapToAngleLine(short x, short y, const Pt3D& base, Pt3D* q, const double* angles, int count,
                             double* angle) const {
  if (count <= 0 || !q) return false;
  double best = 1e12;
  Pt3D bestFoot;
  double bestAngle = 0;
  const Pt3D px = PlaneX(), py = PlaneY();
  for (int i = 0; i < count; ++i) {
    const double a = angles[i];
    Pt3D dir;
    if (a == 0 || a == 180)
      dir = px;
    else if (a == 90 || a == -90)
      dir = py;
    else if (a == 45 || a == 225)
      dir = 0.5 * (px + py);
    else if (a == -45 || a == 135)
      dir = 0.5 * (py - px);
    else
      dir = std::cos(a * kPi / 180.0) * px + std::sin(a * kPi / 180.0) * py;
    const Pt3D foot = FootOnLine(*q, base, base + dir);
    const double d = Pt3DDistance(*q, foot);
    if (d < best) {
      best = d;
      bestFoot = foot;
      bestAngle = a;
    }
  }
  if (best >= 1e12) return false;
  *q = bestFoot;
  if (angle) *angle = bestAngle;
  return AlignAnywhere || InsideStrict(x, y, bestFoot, HitRadius);
}

bool SCData::NormalGuide(short x, short y, const Pt3D& p, AlignCandidates& c, bool anywhere) const {
  if (!c.allowNormal) return false;
  c.cursor = ViewLineOnPlane(Snap.Point, p, PlaneX());
  const Pt3D foot = FootOnLine(c.cursor, p, p + PlaneNormal());
  if (!anywhere && !InsideStrict(x, y, foot, HitRadius)) return false;
  AddAlignCandidate(c, p, foot, kNormalAngle, AlignHint::kNormal);
  return true;
}

void SCData::AlignFromRecentSnaps(short x, short y, AlignCandidates& c) {
  if (Align.AlignAngleCount <= 0) return;
  const Pt3D cursor = Snap.Point;
  for (int i = 0; i < RecentSnapCount; ++i) {
    const Pt3D p = RecentSnaps[static_cast<std::size_t>(i)];
    if (InsideLoose(x, y, p, HitRadius)) continue;
    Pt3D q = ViewLineOnPlane(cursor, p, PlaneNormal());
    c.cursor = q;
    NormalGuide(x, y, p, c, false);
    double angle = 0;
    if (SnapToAngleLine(x, y, p, &q, Align.AlignAngles.data(), Align.AlignAngleCount, &angle))
      AddAlignCandidate(c, p, q, angle, AlignHint::kAngle);
  }
}

void SCData::AlignFromToolPoints(short x, short y, AlignCandidates& c) {
  const Pt3D cursor = Snap.Point;
  for (int i = 0; i < ToolPtCount; ++i) {
    const Pt3D p = ToolPts[static_cast<std::size_t>(i)];
    if (InsideLoose(x, y, p, HitRadius) && !AlignAnywhere) {
      // On the tool's own point: the point is taken as such.
      Snap.Point = p;
      Snap.Kind = SnapKind::kToolPoint;
      continue;
    }
    Pt3D q = ViewLineOnPlane(cursor, p, PlaneNormal());
    const Pt3D kept = q;
    c.cursor = q;
    NormalGuide(x, y, p, c, AlignAnywhere != 0);
    double angle = 0;
    if (Align.CreationAngleCount > 0 && i == ToolPtCount - 1 &&
        SnapToAngleLine(x, y, p, &q, Align.CreationAngles.data(), Align.CreationAngleCount, &angle))
      AddAlignCandidate(c, p, q, angle, AlignHint::kAngle);
    Pt3D q2 = kept;
    if (Align.AlignAngleCount > 0 &&
        SnapToAngleLine(x, y, p, &q2, Align.AlignAngles.data(), Align.AlignAngleCount, &angle))
      AddAlignCandidate(c, p, q2, angle, AlignHint::kAngle);
  }
}

void SCData::AlignFromFrame(short x, short y, AlignCandidates& c) {
  const Pt3D o = Align.FrameOrigin;
  short ox = 0, oy = 0;
  if (gCurView) gCurView->ModelToScreenPt(o.x, o.y, o.z, &ox, &oy);
  if (std::abs(ox - x) + std::abs(oy - y) <= 5) return;
  const Pt3D ends[2] = {Align.FrameAxisA, Align.FrameAxisB};
  const short hints[2] = {AlignHint::kFrameA, AlignHint::kFrameB};
  for (int i = 0; i < 2; ++i) {
    // A degenerate frame axis (a face frame's line A) offers no guide.
    if (Pt3DDistance(ends[i], o) < 1e-12) continue;
    const Pt3D on = PointOnLineUnderCursor(o, ends[i], c.cursor);
    if (!InsideStrict(x, y, on, HitRadius)) continue;
    AddAlignCandidate(c, o, on, PlaneAngle(ends[i] - o), hints[i]);
  }
}

short SCData::SnapToLockedAxis() {
  short axis = 0;
  if (IsKeyDown('Z')) axis = 4;
  if (IsKeyDown('Y')) axis = 2;
  if (IsKeyDown('X')) axis = 1;
  if (axis == 0 || (RecentSnapCount == 0 && ToolPtCount == 0)) return 0;
  const Pt3D dir = axis == 1 ? PlaneX() : axis == 2 ? PlaneY() : PlaneNormal();
  const Pt3D planeNormal = axis == 4 ? PlaneX() : PlaneNormal();
  double best = 1e9;
  Pt3D bestFrom, bestFoot;
  bool any = false;
  auto consider = [&](const Pt3D& p) {
    const Pt3D q = ViewLineOnPlane(Snap.Point, p, planeNormal);
    const Pt3D foot = FootOnLine(q, p, p + dir);
    const double d = Pt3DDistance(q, foot);
    if (d < best) {
      best = d;
      bestFrom = p;
      bestFoot = foot;
      any = true;
    }
  };
  for (int i = 0; i < RecentSnapCount; ++i) consider(RecentSnaps[static_cast<std::size_t>(i)]);
  for (int i = 0; i < ToolPtCount; ++i) consider(ToolPts[static_cast<std::size_t>(i)]);
  if (!any) return 0;
  Snap.Point = bestFoot;
  Snap.Kind = SnapKind::kAlign;
  AddAlignLine(&bestFrom, &bestFoot, axis == 4 ? AlignHint::kNormal : AlignHint::kAngle, axis == 2 ? 90.0 : 0.0);
  return 1;
}

bool SCData::IntersectAlignLines(short x, short y) {
  const SCGuideBlock& g = Align.Lines;
  if (g.Count < 2) return false;
  const Pt3D p = g.From[0], d = g.To[0] - g.From[0];
  const Pt3D q = g.From[1], e = g.To[1] - g.From[1];
  const double a = Pt3DDot(d, d), b = Pt3DDot(d, e), cc = Pt3DDot(e, e);
  const Pt3D w = p - q;
  const double den = a * cc - b * b;
  if (a < 1e-24 || cc < 1e-24 || std::fabs(den) <= 1e-12 * a * cc) return false;
  const double s = (b * Pt3DDot(e, w) - cc * Pt3DDot(d, w)) / den;
  const double t = (a * Pt3DDot(e, w) - b * Pt3DDot(d, w)) / den;
  const Pt3D f1 = p + s * d, f2 = q + t * e;
  const Pt3D gap = f1 - f2;
  if (Pt3DDot(gap, gap) > 0.0001 || (s == 0 && t == 0)) return false;
  if (!InsideStrict(x, y, f1, HitRadius)) return false;
  Snap.Point = f1;
  return true;
}

void SCData::KeepOneAlignLine(short x, short y) {
  SCGuideBlock& g = Align.Lines;
  if (g.Count <= 0) return;
  int keep = 0;
  for (int i = 0; i < g.Count; ++i) {
    short sx = 0, sy = 0;
    if (gCurView) gCurView->ModelToScreenPt(g.To[static_cast<std::size_t>(i)].x, g.To[static_cast<std::size_t>(i)].y,
                                            g.To[static_cast<std::size_t>(i)].z, &sx, &sy);
    const long dx = sx - x, dy = sy - y;
    if (dx * dx + dy * dy <= 100000) keep = i;
  }
  const auto k = static_cast<std::size_t>(keep);
  g.From[0] = g.From[k];
  g.To[0] = g.To[k];
  g.Angle[0] = g.Angle[k];
  g.Hint[0] = g.Hint[k];
  g.Count = 1;
  Snap.Point = g.To[0];
}

bool SCData::IntersectAlignLinesWithCurve(short x, short y) {
  if (!HitCurve1) return false;
  for (int i = 0; i < Align.Lines.Count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    Pt3D points[50];
    const int n = IntersectLineWithCurve(Align.Lines.From[k], Align.Lines.To[k] - Align.Lines.From[k], HitCurve1,
                                         points, 50);
    for (int j = 0; j < n; ++j)
      if (InsideStrict(x, y, points[j], HitRadius)) {
        Snap.Point = points[j];
        return true;
      }
  }
  return false;
}

short SCData::FindAlignments(short x, short y) {
  if (SnapToLockedAxis()) return 1;
  AlignCandidates c;
  c.cursor = Snap.Point;
  c.allowNormal = !PlaneFilter && std::fabs(Pt3DDot(PlaneNormal(), ViewNormal())) <= 0.9999;
  if (ActiveFlags[SnapKind::kTangent] && Align.FrameSet) AlignFromFrame(x, y, c);
  if (ActiveFlags[SnapKind::kAlign]) {
    if (RecentSnapCount > 0) AlignFromRecentSnaps(x, y, c);
    if (ToolPtCount > 0) AlignFromToolPoints(x, y, c);
  }
  const short onToolPoint = Snap.Kind == SnapKind::kToolPoint ? SnapKind::kToolPoint : 0;
  if (c.count == 0) return onToolPoint;
  int guidePoints = 0;
  bool added = false;
  for (int i = 0; i < c.count; ++i) {
    if (!AddAlignLine(&c.from[i], &c.to[i], c.hint[i], c.angle[i]) || guidePoints >= 47) continue;
    Snap.Point = c.to[i];
    Snap.Kind = SnapKind::kAlign;
    guidePoints += 2;
    added = true;
  }
  if (guidePoints > 2) {
    if (IntersectAlignLines(x, y))
      Align.Lines.Crossing = 1;
    else
      KeepOneAlignLine(x, y);
  }
  if (!Align.Lines.Crossing && guidePoints >= 2 && IntersectAlignLinesWithCurve(x, y)) Align.Lines.Crossing = 1;
  return added ? SnapKind::kAlign : onToolPoint;
}

short SCData::SetFrameFromSnap() {
  Align.FrameSet = 0;
  if (!RecentSnapsOn || Snap.Kind == SnapKind::kCentre || !ActiveFlags[SnapKind::kTangent]) return 0;
  const Pt3D p = Snap.Point;
  if (HitCurve1 && (HitCurve1->Header.Kind == EntKind::kLine || HitCurve1->Header.Kind == EntKind::kCircle)) {
    Pt3D foot, tangent, normal;
    if (!SnapCurveClosestPoint(HitCurve1, p, &foot, &tangent) || tangent.Length() < 1e-12) return 0;
    if (!SnapCurveNormal(HitCurve1, &normal)) normal = PlaneNormal();
    const Pt3D across = Pt3DCross(tangent, normal);
    return SetAlignFrame(&p, &tangent, &across);
  }
  if (HitEnt1 && (HitEnt1->Header.Kind == EntKind::kSolid || HitEnt1->Header.Kind == EntKind::kKernelSurface) &&
      Snap.Kind == SnapKind::kOnFace) {
    const Pt3D none{};
    return SetAlignFrame(&p, &none, &Snap.Direction);
  }
  return 0;
}
