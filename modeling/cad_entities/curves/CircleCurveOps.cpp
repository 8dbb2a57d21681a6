// The curve operations a circle answers from its own geometry.
#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/CircleGeometry.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/LineClass.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"

namespace {

// Works out a circle's curve queries and edits directly from its centre, radius, normal and sweep,
// with the parameter t running from 0 at the start point to 1 at the end. Evaluate is the base:
// length, break, reverse and split build on it, while ClosestPoint serves tangents and offsets.
// Edits change the defining points in Pts according to the subtype and then call Regenerate,
// because regeneration derives the geometry from those points. Operations that give new entities
// either copy the circle or build arcs, lines or ellipses, and delete any half-made result on
// failure.
constexpr double kPi = 3.14159265358979323846;

// The vector along v with the given length, returned by value for use inside expressions: (3, 4,
// 0) scaled to 10 gives (6, 8, 0).
Pt3D CircleCurveOpsScaledTo(const Pt3D& v, double length) {
  Pt3D out;
  Pt3DScaleTo(&out, v, length);
  return out;
}

// Compares each coordinate separately, so points may lie slightly further apart than tol along a
// diagonal.
bool CircleCurveOpsSameWithin(const Pt3D& a, const Pt3D& b, double tol) {
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

}  // namespace

// ---- evaluation

short CircleClass::Evaluate(short, double t, Pt3D* outPoint, Pt3D* outTangent) {
  Pt3D start;
  KeyPointBySubtype(&start);
  const Pt3D c = Data.Center;
  // The sweep is measured from the defining start point, not from StartAngle: a start at 30
  // degrees with a 90-degree sweep gives 75 degrees at t = 0.5. t is not clamped, so values
  // outside 0 .. 1 carry on round the circle.
  const Pt3D p = PointAtAngle(AngleOfPoint(start) + t * Data.Angle);
  if (outPoint) *outPoint = p;
  // The first derivative along t: the sweep in radians times the radius.
  if (outTangent) *outTangent = (Data.Angle * kPi / 180.0) * Pt3DCross(Data.Normal.Normalized(), p - c);
  // A radius of zero or less reports failure, though the outputs have already been written.
  return Data.Radius > 0 ? 1 : 0;
}

// The order of t0 and t1 and the sign of the sweep do not matter; radius 2 with a 90-degree sweep
// over 0 .. 1 gives pi.
double CircleClass::GetLength(double t0, double t1) {
  return std::fabs(t1 - t0) * Data.Radius * std::fabs(Data.Angle) * kPi / 180.0;
}

short CircleClass::PointAtDistance(double distance, Pt3D* outPoint, Pt3D* outTangent, double* outParam) {
  const double total = GetLength(0, 1);
  if (!(total > 0)) return 0;
  // Arc length grows evenly with t, so a plain ratio suffices. A distance past the end
  // extrapolates: 12 on a length of 10 gives t = 1.2.
  const double t = distance / total;
  if (outParam) *outParam = t;
  Pt3D tangent;
  const short ok = Evaluate(0, t, outPoint, &tangent);
  if (outTangent) *outTangent = tangent.Normalized();
  return ok;
}

// ---- closest point

short CircleArcParamOfPoint(CircleClass* circle, const Pt3D* q, double* outParam, short checkOnCircle) {
  if (!circle || !q) return 0;
  const CircleData& d = circle->GetCircleData();
  if (checkOnCircle && std::fabs(Pt3DDistance(*q, d.Center) - d.Radius) > 1e-5) return 0;
  const auto s = circle->Header.SubType;
  // Whole circles accept the point at once and leave outParam unwritten, so a caller must set it
  // beforehand.
  if (s == 1 || s == 2 || s == 3 || s == 7 || std::fabs(d.Angle) > 359.9999) return 1;
  Pt3D start, end;
  CircleEndPoints(circle, &start, &end);
  // The ends are matched first, so that rounding in the angles below cannot turn a point at the
  // start into one a full turn away.
  if (CircleCurveOpsSameWithin(*q, start, 1e-6)) {
    if (outParam) *outParam = 0;
    return 1;
  }
  if (CircleCurveOpsSameWithin(*q, end, 1e-6)) {
    if (outParam) *outParam = 1;
    return 1;
  }
  const double a1 = Pt3DAngleDegrees(start, d.Center, *q, d.Normal);
  const double a2 = Pt3DAngleDegrees(*q, d.Center, end, d.Normal);
  if (outParam) *outParam = std::fabs(a1 / d.Angle);
  // The point is on the arc when the turns before and after it add up to the sweep. On a 90-degree
  // arc, a point 30 degrees in gives 30 + 60 = 90 and the parameter 30 / 90 = 0.333.
  return std::fabs(std::fabs(a1 + a2) - d.Angle) < 1e-5 ? 1 : 0;
}

// Drops the point onto the circle's plane and pushes it radially out or in to the radius. With
// mode 0 an arc's answer is held to the arc, and 0 is returned when an end had to stand in; with
// another mode the foot may lie on the circle beyond the arc, with a parameter below 0 or above 1.
short CircleClass::ClosestPoint(short mode, Pt3D point, Pt3D* outPoint, Pt3D* outTangent, double* ioParam) {
  const Pt3D c = Data.Center, n = Data.Normal.Normalized();
  Pt3D start, end;
  CircleEndPoints(this, &start, &end);
  Pt3D projected;
  Pt3DProjectToPlane(&projected, point, n, c);
  const Pt3D v = projected - c;
  if (v.Length() < 1e-12) {
    // Every point of the circle is as near: the start answers.
    if (outPoint) *outPoint = start;
    if (outTangent) *outTangent = Pt3DCross(n, start - c).Normalized();
    if (ioParam) *ioParam = 0;
    return std::fabs(Data.Angle) < 1e-6 ? 0 : 1;
  }
  const Pt3D foot = c + CircleCurveOpsScaledTo(v, Data.Radius);
  if (outPoint) *outPoint = foot;
  if (outTangent) *outTangent = Pt3DCross(n, v).Normalized();
  if (std::fabs(Data.Angle) < 1e-6) return 0;
  const bool full = Data.Angle > 359.999;
  if (full || mode != 0) {
    // The turn from the curve's own start, whatever its StartAngle; an arc's
    // unclamped parameter lies on the side of the gap nearer to it.
    double turn = std::fmod(Pt3DAngleDegrees(start, c, foot, n) + 360.0, 360.0);
    // For a 90-degree arc the gap is 270, so the limit is 90 + 135 = 225. A turn of 300 becomes
    // -60 and the parameter -0.667, before the start; a turn of 200 stays and gives 2.22, past the
    // end.
    if (!full && turn > Data.Angle + (360.0 - Data.Angle) / 2) turn -= 360.0;
    if (ioParam) *ioParam = turn / Data.Angle;
    return 1;
  }
  double t = 0;
  if (CircleArcParamOfPoint(this, &foot, &t, 0)) {
    if (ioParam) *ioParam = t;
    return 1;
  }
  // The foot fell in the gap, so the nearer end replaces the point already written above.
  const bool atStart = Pt3DDistance(projected, start) < Pt3DDistance(projected, end);
  const Pt3D e = atStart ? start : end;
  if (outPoint) *outPoint = e;
  if (outTangent) *outTangent = Pt3DCross(n, e - c);
  if (ioParam) *ioParam = atStart ? 0 : 1;
  return 0;
}

// ---- break, offset, extend, reverse

void CircleClass::BreakAtPoint(int, double t, const Pt3D*) {
  // Cleared before any test, so a caller finds null in both after a failed break and not the
  // pieces of an earlier one.
  gBreakPiece1 = gBreakPiece2 = nullptr;
  if (t < 0 || t > 1) return;
  Pt3D first[3], second[3];
  // One subtraction is enough to wrap: t is at most 1 and the largest step added to it is 0.75.
  auto at = [&](double u, Pt3D* p) { Evaluate(0, u > 1 ? u - 1 : u, p, nullptr); };
  if (!IsFull()) {
    // Each piece is given its start, middle and end; the middle point settles which way round the
    // arc goes. With t = 0.4 the samples are 0, 0.2, 0.4 and then 0.4, 0.7, 1.
    at(0, &first[0]), at(t / 2, &first[1]), at(t, &first[2]);
    at(t, &second[0]), at((t + 1) / 2, &second[1]), at(1, &second[2]);
  } else {
    Pt3D q[4];
    // One break point leaves a full circle in a single run, so it is also cut opposite. With t =
    // 0.3 the quarters are 0.3, 0.55, 0.8 and 0.05, giving halves from 0.3 to 0.8 and from 0.8
    // back to 0.3.
    for (int k = 0; k < 4; ++k) at(t + 0.25 * k, &q[k]);
    first[0] = q[0], first[1] = q[1], first[2] = q[2];
    second[0] = q[2], second[1] = q[3], second[2] = q[0];
  }
  // Both pieces or none, so that the caller never replaces the circle by
  // half of it.
  CircleClass* pieces[2] = {CreateCircleThroughPoints(first, CircleThroughMode::kArc, nullptr, nullptr),
                            CreateCircleThroughPoints(second, CircleThroughMode::kArc, nullptr, nullptr)};
  if (!pieces[0] || !pieces[1] || !gEntList || !gEntList->Append(pieces[0])) {
    delete pieces[0];
    delete pieces[1];
    return;
  }
  if (!gEntList->Append(pieces[1])) {
    // The first piece must leave the list before it is deleted, or the list would keep a dangling
    // pointer.
    gEntList->RemoveEnt(pieces[0]);
    delete pieces[0];
    delete pieces[1];
    return;
  }
  for (CircleClass* piece : pieces) piece->Header.Pen = Header.Pen;
  gBreakPiece1 = pieces[0];
  gBreakPiece2 = pieces[1];
}

// Sets the radius and also moves the defining points to match, since Regenerate would otherwise
// derive the old radius from them. The centre stays where it was, and subtype 1 relies on the
// radius value alone.
void CircleClass::SetRadiusConcentric(CircleClass* circle, double r) {
  if (!circle) return;
  circle->SetRadiusValue(r);
  Pt3D* p = circle->Pts;
  const int n = circle->NumDefPts;
  const Pt3D c = circle->Data.Center;
  auto radial = [&](const Pt3D& q) { return c + CircleCurveOpsScaledTo(q - c, r); };
  if (p) switch (circle->Header.SubType) {
      case 2:
        if (n > 1) p[1] = p[0] + CircleCurveOpsScaledTo(p[1] - p[0], r);
        break;
      case 3: case 4: case 8:
        for (int i = 0; i < 3 && i < n; ++i) p[i] = radial(p[i]);
        break;
      case 5: case 9:
        if (n > 1) p[1] = radial(p[1]);
        break;
      case 6:
        if (n > 2) {
          const Pt3D p0 = p[0];
          p[1] = c + CircleCurveOpsScaledTo(p[1] - p0, r);
          p[2] = c + CircleCurveOpsScaledTo(p[2] - p0, r);
        }
        break;
      case 7:
        if (n > 1) {
          // The diameter's direction is kept, and its two ends are placed one radius either side
          // of the centre.
          const Pt3D u = CircleCurveOpsScaledTo(p[1] - p[0], r);
          p[0] = c - u;
          p[1] = c + u;
        }
        break;
      case 10:
        if (n > 2) {
          // The second point is a tangent offset, not a point on the circle. It is saved before
          // the start moves and added again afterwards; moving the start radially leaves the
          // tangent direction unchanged.
          const Pt3D h = p[1] - p[0];
          p[0] = radial(p[0]);
          p[1] = p[0] + h;
          p[2] = radial(p[2]);
        }
        break;
      default:
        break;
    }
  circle->Regenerate();
}

void CircleClass::OffsetByPickSide(CircleClass* circle, const Pt3D* pick, double d) {
  if (!circle || !pick) return;
  Pt3D foot;
  circle->ClosestPoint(0, *pick, &foot, nullptr, nullptr);
  const double r = circle->Data.Radius;
  // The foot is taken before the radius changes. A positive product means the pick lies beyond the
  // curve: radius 5 and distance 2 give 7 outside and 3 inside. An inside distance of 8 gives 3 as
  // well, through the absolute value.
  const bool outside = Pt3DDot(*pick - foot, foot - circle->Data.Center) >= 0;
  SetRadiusConcentric(circle, outside ? r + d : std::fabs(r - d));
}

// Works on a copy, so this circle is unchanged and the caller receives the new entity. Mode 1
// passes through the pick point, mode 3 uses the distance on the picked side, and other modes give
// a copy of the same size.
EntData* CircleClass::MakeOffset(short mode, int, int, double distance, const Pt3D*, const Pt3D* pickPoint) {
  Xform3D identity;
  auto* o = static_cast<CircleClass*>(Copy(identity));
  if (!o) return nullptr;
  if (globals) o->Header.Pen = globals->DefaultPen;
  o->Header.LayerId = EntCurrentLayerId();
  o->Header.DisplayFlags = 0;
  if (mode == 1 && pickPoint) SetRadiusConcentric(o, Pt3DDistance(Data.Center, *pickPoint));
  if (mode == 3 && pickPoint) OffsetByPickSide(o, pickPoint, distance);
  if (o->Data.Radius < 1e-7) {
    delete o;
    return nullptr;
  }
  return o;
}

short CircleClass::ExtendToPoint(const Pt3D* point, short end) {
  if (!point || !Pts) return 1;
  const Pt3D c = Data.Center;
  // The target is pulled radially onto the present circle, so extending changes the sweep and not
  // the radius.
  const Pt3D q = c + CircleCurveOpsScaledTo(*point - c, Data.Radius);
  const int n = NumDefPts;
  // The tangent offset's length is measured before Pts[0] can move, so that it can be rebuilt
  // below with the same length.
  const double handle = n > 1 ? Pt3DDistance(Pts[1], Pts[0]) : 0;
  const auto s = Header.SubType;
  if (end == 1) {
    if ((s == 4 || s == 8 || s == 10) && n > 0) Pts[0] = q;
    if ((s == 5 || s == 6 || s == 9) && n > 1) Pts[1] = q;
  } else if (end == 2 && n > 2) {
    if (s == 4 || s == 8 || s == 9 || s == 10) Pts[2] = q;
    // Here the third point only gives a direction from the centre, so it is stored as picked.
    if (s == 6) Pts[2] = *point;
  }
  if (s == 10 && n > 1) Pts[1] = Pts[0] + CircleCurveOpsScaledTo(Pt3DCross(Data.Normal, Pts[0] - c), handle);
  Regenerate();
  return 1;
}

void CircleClass::ReverseDirection(short mode) {
  if (mode == 1) {
    CurveClass::ReverseDirection(mode);
    return;
  }
  if (mode != 0) return;
  const int n = NumDefPts;
  const auto s = Header.SubType;
  Pt3D endPoint, endTangent;
  // The old end must be read before any point or the normal changes, because Evaluate depends on
  // both.
  Evaluate(0, 1, &endPoint, &endTangent);
  if (s == 1 || s == 2) {
    Data.Normal = -1.0 * Data.Normal;
  } else if ((s == 3 || s == 4 || s == 8) && Pts && n > 2) {
    // Three-point subtypes take their direction from the order of the points, so the normal needs
    // no change here.
    std::swap(Pts[0], Pts[2]);
  } else if (s == 5 && Pts && n > 1) {
    // The sweep stays and the normal flips: a 90-degree arc starting at 0 now starts at 90 and
    // turns back to 0.
    Pts[1] = endPoint;
    Data.Normal = -1.0 * Data.Normal;
  } else if ((s == 6 || s == 9) && Pts && n > 2) {
    Pts[2] = Pts[1];
    Pts[1] = endPoint;
    Data.Normal = -1.0 * Data.Normal;
  } else if (s == 10 && Pts && n > 2) {
    const double d = Pt3DDistance(Pts[1], Pts[0]);
    Pts[2] = Pts[0];
    Pts[0] = endPoint;
    // The reversed curve leaves the old end against the old tangent, hence the subtraction; the
    // offset keeps its length.
    Pts[1] = Pts[0] - CircleCurveOpsScaledTo(endTangent, d);
    Data.Normal = -1.0 * Data.Normal;
  }
  Regenerate();
}

// ---- projection, tangents, split

Pt3D SnapAxisVector(Pt3D v) {
  // Expects a unit vector, as a longer one could pass a test without being near that axis. For a
  // unit vector the limit allows a tilt of about 0.26 degrees.
  constexpr double k = 0.99999;
  if (v.z > k) return {0, 0, 1};
  if (v.y > k) return {0, 1, 0};
  if (v.x > k) return {1, 0, 0};
  if (v.z < -k) return {0, 0, -1};
  if (v.y < -k) return {0, -1, 0};
  if (v.x < -k) return {-1, 0, 0};
  return v;
}

// Chooses by the angle between the planes: parallel ones give a moved copy, perpendicular ones a
// line, and others an ellipse, with the kernel hook as the last resort. The result belongs to the
// caller, and null means no image.
EntData* CircleClass::ProjectToPlane(const Pt3D* planePoint, const Pt3D* planeNormal, short mode) {
  if (!planePoint || !planeNormal) return nullptr;
  const Pt3D pn = planeNormal->Normalized();
  const Pt3D n = Data.Normal.Normalized();
  const double c = Pt3DDot(n, pn);
  if (std::fabs(c) > 0.999999) {
    Xform3D identity;
    auto* copy = static_cast<CircleClass*>(Copy(identity));
    if (!copy) return nullptr;
    for (int i = 0; i < copy->NumDefPts; ++i) Pt3DProjectToPlane(&copy->Pts[i], copy->Pts[i], pn, *planePoint);
    Pt3DProjectToPlane(&copy->Data.Center, copy->Data.Center, pn, *planePoint);
    copy->Data.Normal = SnapAxisVector(copy->Data.Normal);
    copy->Data.XAxis = SnapAxisVector(copy->Data.XAxis);
    copy->Regenerate();
    return copy;
  }
  Pt3D start;
  KeyPointBySubtype(&start);
  const double startAngle = AngleOfPoint(start);
  if (std::fabs(c) < 1e-7) {
    // Seen edge-on the circle or arc covers a segment of the line across
    // it: from its least to its greatest reach along that line, an arc's
    // end nearer its own start first.
    const Pt3D v = Pt3DCross(n, pn).Normalized();
    const bool full = Data.Angle > 359.9999999;
    auto reach = [&](const Pt3D& p) { return Pt3DDot(p - Data.Center, v); };
    auto onArc = [&](const Pt3D& p) {
      if (full) return true;
      // Both angles lie in 0 .. 360, so adding 720 keeps the value positive for fmod.
      const double a = std::fmod(AngleOfPoint(p) - startAngle + 720.0, 360.0);
      return a <= Data.Angle + 1e-9;
    };
    const Pt3D arcEnd = PointAtAngle(startAngle + Data.Angle);
    double low = std::min(reach(start), reach(arcEnd)), high = std::max(reach(start), reach(arcEnd));
    // An arc can reach further than its ends. With radius 5 and 45 degrees either side of v, both
    // ends reach 3.54 but the middle reaches 5, so the line covers 3.54 to 5. The opposite extreme
    // is off the arc and is skipped.
    for (const Pt3D& p : {Data.Center + CircleCurveOpsScaledTo(v, Data.Radius), Data.Center - CircleCurveOpsScaledTo(v, Data.Radius)}) {
      if (!onArc(p)) continue;
      low = std::min(low, reach(p));
      high = std::max(high, reach(p));
    }
    if (high - low < 1e-9) return nullptr;
    Pt3D ends[2] = {Data.Center + low * v, Data.Center + high * v};
    if (full || std::fabs(reach(start) - high) < std::fabs(reach(start) - low)) std::swap(ends[0], ends[1]);
    for (Pt3D& e : ends) Pt3DProjectToPlane(&e, e, pn, *planePoint);
    LineClass* line = LineClass::ConstructEmpty();
    if (!line) return nullptr;
    line->AssignPoints(ends, 2);
    line->Regenerate();
    return line;
  }
  // Tilted, the circle's image is an ellipse: the circle taken as an
  // ellipse of equal radii in its own plane, projected exactly.
  const Pt3D x = (Data.XAxis - Pt3DDot(Data.XAxis, n) * n).Normalized();
  if (x.Length() > 0.5 && Data.Radius > 0) {
    const bool full = IsFull();
    // The end angle may pass 360, as in 300 to 390, which keeps the sweep whole.
    EllipseClass round(Data.Center, x, n, Data.Radius, 1.0, full ? 0 : startAngle, full ? 360 : startAngle + Data.Angle,
                       static_cast<char>(Header.DisplayLevel));
    if (EntData* image = round.ProjectToPlane(planePoint, &pn, mode)) {
      // The image takes the circle's pen, layer and level, but stays of its
      // own kind.
      const auto kind = image->Header.Kind;
      const auto subType = image->Header.SubType;
      EntHeader::InitForCopy(&Header, &image->Header);
      image->Header.Kind = kind;
      image->Header.SetSubType(subType);
      image->Header.Deleted = 0;
      return image;
    }
  }
  const auto project = CurveKernelHooksTable().project;
  return project ? project(this, *planePoint, pn, mode) : nullptr;
}

short CircleClass::TangentFromPoint(Pt3D point, Pt3D* out, short* outCount) {
  if (outCount) *outCount = 0;
  if (!out || !outCount) return 0;
  const Pt3D c = Data.Center, n = Data.Normal.Normalized();
  const double r = Data.Radius;
  Pt3D x, y;
  Pt3DAxesFromDirection(n, &x, &y);
  const double px = Pt3DDot(point - c, x), py = Pt3DDot(point - c, y);
  const double d2 = px * px + py * py;
  if (d2 < 0.0001 || std::sqrt(d2) < r) return 0;
  // With radius 3 and a point 5 away along x, k = 9 / 25 = 0.36 and s = 0.48, giving (1.8, 2.4)
  // and (1.8, -2.4). On the circle itself s is 0 and both answers coincide; fabs absorbs a
  // slightly negative rounding.
  const double k = r * r / d2, s = std::sqrt(std::fabs(k - k * k));
  const double u[2][2] = {{k * px - s * py, k * py + s * px}, {k * px + s * py, k * py - s * px}};
  short count = 0;
  for (const auto& q : u) {
    const Pt3D p = c + q[0] * x + q[1] * y;
    // An arc keeps only tangent points within 0.01 of it, so the count can be 0, 1 or 2; out needs
    // room for two.
    if (!IsFull()) {
      Pt3D foot;
      ClosestPoint(0, p, &foot, nullptr, nullptr);
      if (Pt3DDistance(foot, p) > 0.01) continue;
    }
    out[count++] = p;
  }
  *outCount = count;
  return count;
}

void CircleClass::MakeArcPiece(CircleClass* circle, Pt3D from, Pt3D to, zolList* list) {
  // Pieces this short are dropped, so a split point on an end adds nothing.
  if (!circle || !list || Pt3DDistance(from, to) <= 0.0001) return;
  Xform3D identity;
  auto* piece = static_cast<CircleClass*>(circle->Copy(identity));
  if (!piece) return;
  piece->Header.SetSubType(CircleSubType::kCentreStartEnd);
  piece->Header.SetDeleted(0);
  // The order matters: centre, start, end. The copy brings the circle's normal with it.
  const Pt3D points[3] = {circle->Data.Center, from, to};
  piece->AssignPoints(points, 3);
  if (!piece->Regenerate()) {
    delete piece;
    return;
  }
  list->Add(piece);
}

void CircleClass::SplitAtPoints(const Pt3D* points, short count, zolList* out) {
  if (!points || !out || count < 1) return;
  // A full circle needs two points and uses just the first two, giving the arcs between them in
  // both directions.
  if (Data.Angle > 359.999) {
    if (count < 2) return;
    MakeArcPiece(this, points[0], points[1], out);
    MakeArcPiece(this, points[1], points[0], out);
    return;
  }
  Pt3D s, e;
  Evaluate(0, 0, &s, nullptr);
  Evaluate(0, 1, &e, nullptr);
  Pt3D from = s;
  // The points must come in order along the arc, as they are not sorted. Splits at 30 and 60
  // degrees of a 90-degree arc give 0 to 30, 30 to 60 and, after the loop, 60 to 90.
  for (int i = 0; i < count; ++i) {
    MakeArcPiece(this, from, points[i], out);
    from = points[i];
  }
  if (!CircleCurveOpsSameWithin(points[count - 1], e, 1e-6)) MakeArcPiece(this, from, e, out);
}
