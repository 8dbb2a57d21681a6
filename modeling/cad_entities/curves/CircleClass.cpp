/*
 * Implements the circle and arc entity, whose subtype decides what its defining points mean: a
 * centre with rim points, points on the rim, the ends of a diameter, or a start with a tangent
 * handle. The points are the source, and Regenerate derives centre, radius, axes and angles from
 * them, then rebuilds the polyline and extents and marks the dependants. The setters change points
 * or fields only, so Regenerate has to follow before the rest agrees. A centre-only circle is the
 * exception to the rule that points come first, since its radius lives in the fields alone. The
 * kernel edge is built on demand and dropped whenever the shape is regenerated or transformed.
 */
#include "cad_entities/curves/CircleClass.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>
#include <vector>

#include "base/Log.h"
#include "base/Memory.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SnapCache.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/CircleGeometry.h"
#include "cad_entities/curves/CurveDataBlock.h"
#include "cad_entities/curves/CurveEdgeBuilders.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/CurveSnapOps.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"

namespace {

constexpr double kFullTolerance = 3.6e-5;
constexpr double kSameCoordinate = 1e-6;

// The initializer runs while the program's static objects are set up, so the kernel services and
// the factory for this entity kind are registered as a side effect. The factory returns null when
// memory runs out.
const bool kCircleClassRegistered = [] {
  InstallCurveKernelServices();
  return RegisterEntityClass(EntKind::kCircle, []() -> EntData* { return new (std::nothrow) CircleClass; });
}();

bool SameWithin(const Pt3D& a, const Pt3D& b, double tol) {
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

Pt3D ScaledTo(const Pt3D& v, double length) {
  Pt3D out;
  Pt3DScaleTo(&out, v, length);
  return out;
}

bool CircleClassFinite(const Pt3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

// The test is signed: a sweep of -360 isn't full here.
bool IsFullSweep(double angle) { return std::fabs(angle - 360.0) <= kFullTolerance; }

// ---- construction

CircleClass::CircleClass() {
  Header.SetKind(EntKind::kCircle);
  Data.ReverseNormals = 0;
}

CircleClass* CircleClass::ConstructCenterRadiusXY(const Pt3D& centre, double radius) {
  return ConstructCenterRadius(centre, radius, Pt3D{0, 0, 1});
}

// Null means only that the allocation failed. The result of Regenerate isn't passed on, so a
// circle with an unusable radius is still returned.
CircleClass* CircleClass::ConstructCenterRadius(const Pt3D& centre, double radius, const Pt3D& normal) {
  auto* c = new (std::nothrow) CircleClass;
  if (!c) return nullptr;
  c->Header.SetSubType(CircleSubType::kCentrePoint);
  c->Data.StartAngle = 0;
  c->Data.EndAngle = c->Data.Angle = 360;
  c->Data.Center = centre;
  c->Data.Radius = radius;
  c->SetNormalWithAxis(normal);
  // The second point lies on the rim along the reference axis, which is why SetNormalWithAxis has
  // to run first.
  const Pt3D points[2] = {centre, centre + ScaledTo(c->Data.XAxis, radius)};
  c->AssignPoints(points, 2);
  c->Regenerate();
  return c;
}

CircleClass* CircleClass::ConstructFromArcSpec(CircleArcSpec spec) {
  auto* c = new (std::nothrow) CircleClass;
  if (!c) return nullptr;
  c->Header.SetSubType(CircleSubType::kCentreStartEndB);
  c->Data.StartAngle = spec.StartAngle;
  c->Data.EndAngle = spec.EndAngle;
  c->Data.Radius = spec.Radius;
  c->Data.Center = spec.Center;
  c->Data.Normal = spec.Normal;
  c->Data.XAxis = spec.XAxis;
  // PointAtAngle reads centre, normal, axis and radius, so these fields must be filled before the
  // end points are computed.
  const Pt3D points[3] = {spec.Center, c->PointAtAngle(spec.StartAngle), c->PointAtAngle(spec.EndAngle)};
  c->AssignPoints(points, 3);
  c->Regenerate();
  return c;
}

CircleClass* CircleClass::ConstructFromCenterPoint(char subType, const Pt3D& p1, const Pt3D& centre, const Pt3D& p2,
                                                   const Pt3D& p3, const Pt3D& normal) {
  auto* c = new (std::nothrow) CircleClass;
  if (!c) return nullptr;
  const auto s = static_cast<std::uint8_t>(subType);
  c->Header.SetSubType(s);
  c->Data.StartAngle = 0;
  c->Data.EndAngle = c->Data.Angle = 180;
  c->Data.Center = centre;
  // The radius comes from p2 alone; p1 and p3 aren't checked against it.
  c->Data.Radius = Pt3DDistance(p2, centre);
  c->SetNormalWithAxis(normal);
  Pt3D points[3] = {};
  if (s == CircleSubType::kCentrePoint || s == CircleSubType::kCentreStartEndB) {
    points[0] = centre, points[1] = p2, points[2] = p3;
  } else if (s == CircleSubType::kThreePoint || s == CircleSubType::kThreePointArcB ||
             s == CircleSubType::kStartTangentEnd) {
    // The three-point forms store start, middle or tangent handle, then end, so p2 goes first and
    // p1 between.
    points[0] = p2, points[1] = p1, points[2] = p3;
  }
  c->AssignPoints(points, 3);
  c->Regenerate();
  return c;
}

// ---- accessors

void CircleClass::SetAngle(double degrees) {
  // A sweep smaller than 0.0001 degrees, or NaN, is ignored and the previous sweep stays.
  if (std::fabs(degrees) >= 0.0001) Data.Angle = degrees;
}

Pt3D* CircleClass::GetCenter(Pt3D* out) const {
  if (out) *out = Data.Center;
  return out;
}
void CircleClass::SetCenter(const Pt3D* centre) {
  if (centre) Data.Center = *centre;
}
Pt3D* CircleClass::GetNormal(Pt3D* out) const {
  if (out) *out = Data.Normal;
  return out;
}
void CircleClass::SetNormal(const Pt3D* normal) {
  if (normal) Data.Normal = *normal;
}
Pt3D* CircleClass::GetXAxis(Pt3D* out) const {
  if (out) *out = Data.XAxis;
  return out;
}
void CircleClass::SetXAxis(const Pt3D* axis) {
  if (axis) Data.XAxis = *axis;
}
void CircleClass::SetAxes(const Pt3D* frame) {
  if (!frame) return;
  // The frame is three vectors, X, Y and Z. Y isn't read because the normal and the X axis
  // determine it.
  Data.XAxis = frame[0];
  Data.Normal = frame[2];
}
void CircleClass::SetNormalWithAxis(Pt3D normal) {
  // Replacing the normal alone could leave the reference axis out of the circle's plane, so the
  // two are set together here.
  Data.XAxis = CircleAxisFromNormal(normal);
  Data.Normal = normal;
}

void CircleClass::MoveCenter(const Pt3D* centre) {
  if (!centre) return;
  // The shift is taken before the centre changes. The points move with it because the next
  // DeriveGeometry reads the centre back from them and would otherwise undo the move.
  const Pt3D shift = *centre - Data.Center;
  for (int i = 0; i < NumDefPts && Pts; ++i) Pts[i] = Pts[i] + shift;
  Data.Center = *centre;
}

void CircleClass::GetArcData(Pt3D* centre, Pt3D* normal, double* radius, double* startAngle, double* endAngle) const {
  if (centre) *centre = Data.Center;
  if (normal) *normal = Data.Normal;
  if (radius) *radius = Data.Radius;
  if (startAngle) *startAngle = Data.StartAngle;
  if (endAngle) *endAngle = Data.EndAngle;
}

const CircleData* CircleClass::CopyCircleData(const CircleClass* other) {
  if (other) Data = other->Data;
  return &Data;
}

void CircleClass::SetCircleData(const void* record) {
  // A raw copy of the whole record: the block must hold at least sizeof Data bytes laid out as
  // CircleData. It needn't be aligned.
  if (record) std::memcpy(static_cast<void*>(&Data), record, sizeof Data);
}

Pt3D CircleClass::PointAtAngle(double degrees) const {
  Xform3D turn;
  Xform3DRotation(Data.Center, Data.Normal, degrees, &turn);
  // The point at angle 0 lies on the reference axis at the radius, and turning it about the normal
  // through the centre gives any other angle.
  Pt3D p = Data.Center + ScaledTo(Data.XAxis, Data.Radius);
  Xform3D::TransformPoint(&p, p, turn);
  return p;
}

double CircleClass::AngleOfPoint(const Pt3D& p) const {
  // From the sine and the cosine together: an arc cosine alone loses half
  // the digits near 0 and 180 degrees.
  const Pt3D x = Data.XAxis.Normalized(), d = p - Data.Center;
  // Normal cross X gives the in-plane direction at 90 degrees, so angles grow counterclockwise as
  // seen against the normal. A point opposite y gives -90 from atan2 and is returned as 270.
  const Pt3D y = Pt3DCross(Data.Normal.Normalized(), x);
  const double a = std::atan2(Pt3DDot(d, y), Pt3DDot(d, x)) * 180.0 / std::numbers::pi;
  // As the angle between the directions: a point a hair behind the axis
  // counts as just past it.
  if (a >= 0) return a;
  return 2 * std::sin(-a * std::numbers::pi / 180.0) < 0.001 ? -a : a + 360;
}

// The start of the curve. Subtypes 5 and 6 keep the centre in Pts[0], so their start is Pts[1],
// while those defined by rim points start at Pts[0]. Where the needed point is missing the answer
// is the origin.
Pt3D* CircleClass::KeyPointBySubtype(Pt3D* out) const {
  if (!out) return out;
  const bool p = Pts != nullptr;
  switch (Header.SubType) {
    case 1: case 2: case 7: *out = PointAtAngle(0); break;
    case 3: case 4: case 8: case 10: *out = p && NumDefPts > 0 ? Pts[0] : Pt3D{}; break;
    case 5: case 6: *out = p && NumDefPts > 1 ? Pts[1] : Pt3D{}; break;
    case 9: *out = PointAtAngle(Data.StartAngle); break;
    default: *out = Pt3D{}; break;
  }
  return out;
}

// The end of the curve, following the same scheme. Subtype 5 stores its end only as an angle, so
// the point is computed; subtypes 1, 2 and 7 are closed and return the same point as for the
// start.
Pt3D* CircleClass::KeyPoint2BySubtype(Pt3D* out) const {
  if (!out) return out;
  const bool p = Pts != nullptr;
  switch (Header.SubType) {
    case 1: case 2: case 7: *out = PointAtAngle(0); break;
    case 3: case 4: case 8: case 6: case 10: *out = p && NumDefPts > 2 ? Pts[2] : Pt3D{}; break;
    case 5: case 9: *out = PointAtAngle(Data.EndAngle); break;
    default: *out = Pt3D{}; break;
  }
  return out;
}

void CircleEndPoints(CircleClass* circle, Pt3D* start, Pt3D* end) {
  if (!circle) return;
  circle->KeyPointBySubtype(start);
  circle->KeyPoint2BySubtype(end);
}

short CircleGetArcAngles(CircleClass* circle, double* start, double* end) {
  if (!circle) return 0;
  if (start) *start = circle->GetStartAngle();
  if (end) *end = circle->GetEndAngle();
  return 1;
}

// ---- editing by subtype

void CircleClass::SetRadius(double r) {
  // Kept so that a radius the chord can't take is undone below.
  const double old = Data.Radius;
  Data.Radius = r;
  if (!Pts) return;
  const Pt3D c = Data.Center;
  // Moves a point along its own ray from the centre to the new radius, which keeps its angle.
  auto radial = [&](const Pt3D& q) { return c + ScaledTo(q - c, r); };
  switch (Header.SubType) {
    case 2:
      if (NumDefPts > 1) Pts[1] = Pts[0] + ScaledTo(Pts[1] - Pts[0], r);
      break;
    case 3:
      for (int i = 0; i < 3 && i < NumDefPts; ++i) Pts[i] = radial(Pts[i]);
      break;
    case 4:
    case 8: {
      if (NumDefPts < 3) break;
      const double d = Pt3DDistance(Pts[0], Pts[2]);
      // A circle through both ends needs a radius of at least half the chord. With a chord of 6 a
      // radius of 2 is refused, and both the old radius and the points stay.
      if (2 * r < d) {
        Data.Radius = old;
        break;
      }
      const Pt3D m = 0.5 * (Pts[0] + Pts[2]);
      // Over a diameter the chord's midpoint is the centre: the arc keeps
      // bulging to the side of its middle point.
      const Pt3D side = Pt3DDistance(m, c) > 1e-12 ? (m - c).Normalized() : (Pts[1] - m).Normalized();
      // The middle point sits over the chord's midpoint at the arc's height. For a chord of 6 and
      // radius 5 that height is 5 - sqrt(25 - 9) = 1. The check above keeps the root's argument
      // from going negative.
      Pts[1] = m + ScaledTo(side, r - std::sqrt(r * r - d * d / 4));
      break;
    }
    case 5: case 6: case 9:
      if (NumDefPts > 1) Pts[1] = Pts[0] + ScaledTo(Pts[1] - Pts[0], r);
      break;
    case 7:
      // The two points span a diameter. The first one stays, so the second moves to twice the
      // radius and the centre shifts with it.
      if (NumDefPts > 1) Pts[1] = Pts[0] + ScaledTo(Pts[1] - Pts[0], 2 * r);
      break;
    case 10:
      if (NumDefPts > 2) {
        // The handle's offset is saved before the start moves, so the tangent keeps its direction
        // and length.
        const Pt3D h = Pts[1] - Pts[0];
        Pts[0] = radial(Pts[0]);
        Pts[1] = Pts[0] + h;
        Pts[2] = radial(Pts[2]);
      }
      break;
    default:
      break;
  }
}

void CircleClass::SetStartPoint(const Pt3D* p) {
  if (!p || !Pts) return;
  const auto s = Header.SubType;
  // Rim-defined arcs hold their start in Pts[0], centre-defined ones in Pts[1]. Other subtypes
  // have no start to move and ignore the call.
  if ((s == 4 || s == 8 || s == 10) && NumDefPts > 0) Pts[0] = *p;
  if ((s == 5 || s == 6 || s == 9) && NumDefPts > 1) Pts[1] = *p;
}

void CircleClass::SetEndPoint(const Pt3D* p) {
  if (!p || !Pts) return;
  const auto s = Header.SubType;
  if ((s == 4 || s == 8 || s == 10) && NumDefPts > 2) {
    Pts[2] = *p;
  } else if (s == 5 && NumDefPts > 1) {
    // Subtype 5 has no end point to store, so the new end becomes an end angle and a sweep
    // measured from the start point.
    Data.EndAngle = AngleOfPoint(*p);
    Data.Angle = Pt3DAngleDegrees(Pts[1], Data.Center, *p, Data.Normal);
  } else if ((s == 6 || s == 9) && NumDefPts > 2) {
    Pt3D mid, centre;
    double r = 0;
    // The midpoint of the present arc is taken before any point changes. The circle through the
    // start, this midpoint and the new end then supplies a new centre, so the start stays put and
    // the arc keeps its general bulge. If the three make no circle, nothing changes.
    Evaluate(0, 0.5, &mid, nullptr);
    if (Circumcircle(Data.Normal, Pts[1], &mid, p, &centre, &r)) {
      Pts[0] = centre;
      Pts[2] = *p;
    }
  }
}

void CircleClass::SetStartAngle(double a) {
  Data.StartAngle = a;
  if (!Pts) return;
  const auto s = Header.SubType;
  if ((s == 4 || s == 8) && NumDefPts > 0) Pts[0] = PointAtAngle(a);
  // For subtype 5 the next DeriveGeometry lays the reference axis through this point and resets
  // the start angle to 0, so the arc turns as a whole and keeps its sweep.
  if ((s == 5 || s == 6 || s == 9) && NumDefPts > 1) Pts[1] = PointAtAngle(a);
  if (s == 10 && NumDefPts > 1) {
    Pts[0] = PointAtAngle(a);
    // Normal cross radius is perpendicular to the radius and points the way the arc turns, so the
    // handle stays a tangent at the new start.
    Pts[1] = Pts[0] + Pt3DCross(Data.Normal, Pts[0] - Data.Center);
  }
}

void CircleClass::SetEndAngle(double a) {
  Data.EndAngle = a;
  const auto s = Header.SubType;
  if (Pts && NumDefPts > 2 && (s == 4 || s == 6 || s == 8 || s == 9 || s == 10)) Pts[2] = PointAtAngle(a);
}

void CircleClass::GetQuadrantPoints(Pt3D* out, short* count) const {
  if (!out || !count) return;
  Pt3D x, y;
  // These axes come from the normal and needn't match Data.XAxis, so the arc's ends are measured
  // again from them instead of using the stored angles.
  Pt3DAxesFromDirection(Data.Normal, &x, &y);
  const Pt3D c = Data.Center;
  const double r = Data.Radius;
  // The first point is repeated as the one at 360 degrees, for arcs that run across the reference
  // direction. An arc from 300 to 30 degrees becomes 300 to 390 and finds this entry.
  const Pt3D q[5] = {c + r * x, c + r * y, c - r * x, c - r * y, c + r * x};
  double s = 0, e = 360;
  if (std::fabs(Data.Angle) < 359.99) {
    Pt3D a, b;
    KeyPointBySubtype(&a);
    KeyPoint2BySubtype(&b);
    s = Pt3DAngleDegrees(c + x, c, a, Data.Normal);
    e = Pt3DAngleDegrees(c + x, c, b, Data.Normal);
    if (e < s) e += 360;
  }
  // A whole turn is handled apart, because the loop below would accept both 0 and 360 and list the
  // same point twice.
  if (std::fabs(s) <= kFullTolerance && std::fabs(e - 360) <= kFullTolerance) {
    for (int k = 0; k < 4; ++k) out[k] = q[k];
    *count = 4;
    return;
  }
  *count = 0;
  for (int k = 0; k <= 4; ++k)
    if (s <= 90.0 * k && 90.0 * k <= e) out[(*count)++] = q[k];
}

// ---- regeneration

// False, with the fields left as they were, when the points make no circle
// (coincident or collinear points, a tangent along the chord) or the fields
// describe none.
bool CircleClass::DeriveGeometry() {
  const int n = NumDefPts;
  // Without defining points there is nothing to derive, and the fields count as sound without the
  // checks at the end.
  if (!Pts) return true;
  CircleData& d = Data;
  auto ang = [&](const Pt3D& a, const Pt3D& v, const Pt3D& b) { return Pt3DAngleDegrees(a, v, b, d.Normal); };
  switch (Header.SubType) {
    case 1:
      // Only the centre comes from the point; radius, normal and sweep stay as stored.
      if (n > 0) d.Center = Pts[0];
      break;
    case 2: {
      if (n < 2) break;
      const double r = Pt3DDistance(Pts[1], Pts[0]);
      // Written as a negation so that a NaN distance is refused too.
      if (!(r > 1e-7)) return false;
      d.Angle = 360, d.Radius = r, d.Center = Pts[0];
      break;
    }
    case 3: {
      Pt3D c, normal;
      double r = 0;
      // Three points also fix the plane, so the stored normal is replaced along with centre and
      // radius.
      if (n < 3 || !ThreePointCircle(Pts, &c, &r, &normal)) return false;
      d.Angle = 360, d.Radius = r, d.Center = c, d.Normal = normal;
      break;
    }
    case 4:
    case 8: {
      Pt3D c, normal;
      double r = 0;
      if (n < 3 || !ThreePointCircle(Pts, &c, &r, &normal)) return false;
      // The middle point decides which of the two arcs between the ends is meant. The axis is then
      // derived anew from the normal, and both angles refer to it.
      d.Angle = ThreePointArcSweep(Pts[0], &Pts[1], Pts[2], &c);
      d.Radius = r, d.Center = c, d.Normal = normal;
      d.XAxis = CircleAxisFromNormal(normal);
      d.StartAngle = ang(c + d.XAxis, c, Pts[0]);
      d.EndAngle = ang(c + d.XAxis, c, Pts[2]);
      break;
    }
    case 5:
      if (n < 2) break;
      d.Radius = Pt3DDistance(Pts[1], Pts[0]);
      d.Center = Pts[0];
      // The reference axis runs through the start point, so the start angle is 0 and the end angle
      // equals the stored sweep.
      d.XAxis = (Pts[1] - Pts[0]).Normalized();
      d.StartAngle = 0;
      d.EndAngle = d.Angle;
      break;
    case 6:
    case 9: {
      if (n < 3) break;
      const double r = Pt3DDistance(Pts[1], Pts[0]);
      d.Radius = r, d.Center = Pts[0];
      d.XAxis = CircleAxisFromNormal(d.Normal);
      // Tested before and after the end is brought onto the circle. With centre (0,0,0), start
      // (5,0,0) and end (8,0,0) the points differ at first, but the end lands on (5,0,0) and the
      // result is a full circle.
      bool full = SameWithin(Pts[1], Pts[2], kSameCoordinate);
      if (!full) {
        // The end only gives a direction, so it is pulled to the start's radius and stored back
        // among the defining points.
        Pts[2] = Pts[0] + ScaledTo(Pts[2] - Pts[0], r);
        full = SameWithin(Pts[1], Pts[2], kSameCoordinate);
      }
      if (full) {
        d.StartAngle = 0, d.Angle = 360, d.EndAngle = 360;
        break;
      }
      d.Angle = ang(Pts[1], Pts[0], Pts[2]);
      d.StartAngle = ang(d.Center + d.XAxis, Pts[0], Pts[1]);
      d.EndAngle = ang(d.Center + d.XAxis, Pts[0], Pts[2]);
      // Keeps the end at or after the start: a start of 300 with a sweep of 90 measures its end as
      // 30, which is stored as 390.
      if (d.EndAngle < d.StartAngle) d.EndAngle = d.StartAngle + d.Angle;
      break;
    }
    case 7:
      if (n < 2) break;
      // The midpoint of the diameter is the centre. Normal, axis and sweep aren't touched.
      d.Center = 0.5 * (Pts[0] + Pts[1]);
      d.Radius = Pt3DDistance(d.Center, Pts[0]);
      break;
    case 10: {
      if (n < 3) break;
      Pt3D c = d.Center;
      if (!TangentArcCentre(Pts[0], Pts[2], Pts[1] - Pts[0], &c)) return false;
      // The arc turns about the normal that makes it leave its start along
      // the tangent: a stored normal of the other sense would run it the
      // other way round.
      const Pt3D turn = Pt3DCross(Pts[1] - Pts[0], Pts[2] - Pts[0]);
      // A zero cross product gives no plane, so the stored normal is then kept.
      if (turn.Length() > 0) d.Normal = turn.Normalized();
      d.Radius = Pt3DDistance(c, Pts[0]);
      d.Center = c;
      d.XAxis = CircleAxisFromNormal(d.Normal);
      d.StartAngle = ang(c + d.XAxis, c, Pts[0]);
      d.EndAngle = ang(c + d.XAxis, c, Pts[2]);
      d.Angle = ang(Pts[0], c, Pts[2]);
      break;
    }
    default:
      break;
  }
  // What the curve needs to exist: a radius, a plane and a sweep.
  return d.Radius > 1e-9 && std::isfinite(d.Radius) && CircleClassFinite(d.Center) && d.Normal.Length() > 1e-9 &&
         d.XAxis.Length() > 1e-9 && std::fabs(d.Angle) >= 1e-6 && std::isfinite(d.Angle);
}

bool CircleClass::Regenerate() {
  // The parents come first, since this circle may be derived from them. When they can't be
  // updated, nothing of the circle has been touched yet.
  if (!LINK_UpdateParents(this)) {
    if (globals) globals->OutOfDateNotice = 0;
    return false;
  }
  const bool sound = DeriveGeometry();
  // The render primitive and the kernel edge show the old shape, so they go even when the new
  // points turn out unusable.
  LiPrimitiveDestroyChecked(&renderPrimitive);
  ReleaseKernelEntity();
  // A circle that cannot exist keeps its fields (a centre-only circle has its
  // radius nowhere else) and its previous display; the caller decides.
  if (!sound) return false;
  // Display points come before the extents, because GetExtents uses the polyline when there is
  // one.
  BuildDisplayPoints(1, 0, 0);
  ComputeExtents(17);
  // The assistant offers the new shape's points from the next snap on,
  // also when the display level builds no polyline.
  DropSnapCache(this);
  LINK_MarkOutOfDate(0, this);
  // Cleared last: both early returns leave the out-of-date flag as it was.
  Header.SetOutOfDate(0);
  return true;
}

bool CircleClass::MakeKernelEdge() {
  // An existing edge is reused. That is valid only because Regenerate and Transform release it
  // whenever the geometry changes.
  if (kernelEntity) return true;
  kern::BodyPtr edge, unused;
  if (!MakeAcisCircleEdge(this, 0, edge, unused) || !edge) return false;
  kernelEntity = edge.release();
  return true;
}

// ---- display

void CircleClass::BuildDisplayPoints(short, short, short) {
  const int n = GetDisplayResolution();
  if (n < 1 || Data.Radius < 0) return;
  Pt3D first;
  KeyPointBySubtype(&first);
  // One rotation carries each point to the next, in single precision as
  // the display keeps them: each step starts from the point as kept. The
  // points go straight into the display's array, the rotation written out
  // here (a call per point cost more than the arithmetic).
  Xform3D step;
  // A run of n points has n - 1 steps, so 37 points over 360 degrees turn by 10 degrees each. A
  // single point would divide by zero and gets no turn.
  Xform3DRotation(Data.Center, Data.Normal, n > 1 ? Data.Angle / (n - 1) : 0, &step);
  // The null source only asks for n slots, which are filled below. The check after it covers an
  // array that wasn't provided.
  AssignDisplayPoints(nullptr, kDispPolyline, n);
  if (!DispPts || NumDispPts != n) return;
  DPt3D* out = DispPts;
  out[0].FromDouble(first);
  // Points multiply as rows, so the translation is read from the fourth row of the matrix.
  const double(&m)[4][4] = step.m;
  for (int i = 1; i < n; ++i) {
    const double x = out[i - 1].x, y = out[i - 1].y, z = out[i - 1].z;
    out[i].x = static_cast<float>(x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0]);
    out[i].y = static_cast<float>(x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1]);
    out[i].z = static_cast<float>(x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2]);
  }
  // Rounding adds up over the steps, so the last point is set equal to the first to close the
  // circle without a gap.
  if (IsFull() && n > 1) out[n - 1] = out[0];
}

void CircleClass::GetExtents(short flags, Pt3D* min, Pt3D* max) {
  if (!min || !max) return;
  if (DispPts && NumDispPts > 0) {
    EntData::GetExtents(flags, min, max);
    return;
  }
  // Without a polyline the box is made from the defining points. A full circle adds the ends of
  // two perpendicular diameters, because its defining points needn't reach across it. When there
  // are no points at all, min and max stay untouched.
  std::vector<Pt3D> points(Pts, Pts + (Pts ? NumDefPts : 0));
  if (IsFull()) {
    Pt3D x, y;
    Pt3DAxesFromDirection(Data.Normal, &x, &y);
    const double r = Data.Radius;
    for (const Pt3D& q : {Data.Center + r * x, Data.Center - r * x, Data.Center + r * y, Data.Center - r * y})
      points.push_back(q);
  }
  if (!points.empty()) Pt3DListBounds(points.data(), static_cast<int>(points.size()), 0, flags, min, max);
}

bool CircleClass::DrawsAsPostScriptArc() const {
  if (!globals || !globals->PostScriptOutput || !gCurView || Header.Owner != 0) return false;
  // Only a whole turn from the reference axis is the one arc the page draws.
  if (Data.StartAngle != 0 || Data.EndAngle != 360) return false;
  // The circle must face the view to appear round: 0.999 allows a tilt of about 2.5 degrees, and
  // the absolute value accepts either side.
  if (std::fabs(Pt3DDot(Data.Normal.Normalized(), gCurView->ViewDirection().Normalized())) < 0.999) return false;
  if (Data.Angle < 359.9999) {
    // Walks the linked entities one by one until none is left; a linked view rules the arc out for
    // a partial sweep.
    EntData* linked = nullptr;
    for (int n = 1; LINK_GetCLink(Links, LINK_ALL, n, &linked); ++n)
      if (linked && linked->Header.Kind == EntKind::kView) return false;
  }
  // Patterns and end marks are drawn along the polyline.
  const Pen& pen = Header.Pen;
  if (pen.GetPattern() != 0) return false;
  if (pen.GetFlag2() && pen.GetValue2() != 4) return false;
  if (pen.GetFlag3() && pen.GetValue3() != 4) return false;
  return true;
}

void CircleClass::DrawGeometry(short mode) {
  // The polyline is built at the first drawing if nothing has built it before.
  if (!DispPts || NumDispPts <= 0) BuildDisplayPoints(2, 0, 0);
  if (!DispPts || NumDispPts <= 0) return;
  const auto arc = GetEntityDrawing().postScriptArc;
  // Without a PostScript file to take the arc the polyline is drawn.
  const bool asArc =
      arc && DrawsAsPostScriptArc() && arc(this, mode, Data.Center, Data.Radius, Data.StartAngle, Data.EndAngle);
  // The arc callback can decline by returning false, and the polyline is then drawn as usual. The
  // comb and the arrows below go on top of either form.
  if (!asArc) EntData::DrawGeometry(mode);
  if (Header.DisplayFlags & 0x02) DrawCurvatureComb(mode);
  if (Header.DisplayFlags & 0x04) DrawDirectionArrows(mode);
  if (trimArrowsOn) DrawTrimArrows();
}

// ---- transform, copy, pick

void CircleClass::Transform(XformRequest request) {
  LiPrimitiveDestroyChecked(&renderPrimitive);
  ReleaseKernelEntity();
  // Moving referenced points needs both references and points; without them the whole circle is
  // transformed instead.
  if (request.mode == kXformReferencedPoints && (!PointRefs || NumPointRefs <= 0 || !Pts || NumDefPts <= 0))
    request.mode = kXformAllPoints;
  const Xform3D& m = request.xform;
  if (request.mode == kXformReferencedPoints) {
    // In this mode only the translation of the matrix is applied.
    const Pt3D shift{m.m[3][0], m.m[3][1], m.m[3][2]};
    bool handleMoved = false;
    bool handleReferenced = false;
    // Looked up before anything moves, so the order of the references doesn't matter: a handle
    // that is referenced itself isn't shifted a second time along with its start.
    for (int k = 0; k < NumPointRefs; ++k) handleReferenced |= PointRefs[k].index == 1;
    for (int k = 0; k < NumPointRefs; ++k) {
      const int i = PointRefs[k].index;
      if (i < 0 || i >= NumDefPts) continue;
      Pts[i] = Pts[i] + shift;
      // The tangent handle follows its start point while it is hidden.
      if (i == 0 && Header.SubType == CircleSubType::kStartTangentEnd && !(Header.DisplayFlags & 0x01) &&
          !handleReferenced && !handleMoved && NumDefPts > 1) {
        Pts[1] = Pts[1] + shift;
        handleMoved = true;
      }
    }
  } else {
    if (Pts) Xform3D::TransformPoints(NumDefPts, Pts, m);
    // How much the matrix stretches the circle's plane; a centre-only circle
    // keeps its radius nowhere else.
    Pt3D stretched{Pt3DDot(Data.XAxis, Pt3D{m.m[0][0], m.m[1][0], m.m[2][0]}),
                   Pt3DDot(Data.XAxis, Pt3D{m.m[0][1], m.m[1][1], m.m[2][1]}),
                   Pt3DDot(Data.XAxis, Pt3D{m.m[0][2], m.m[1][2], m.m[2][2]})};
    // The length of the transformed axis over its old length, so it must be taken before XAxis is
    // transformed below. Doubling the size gives 2 and doubles the radius. The lower bound avoids
    // dividing by zero.
    const double stretch = stretched.Length() / std::max(Data.XAxis.Length(), 1e-300);
    Xform3D::TransformPoints(1, &Data.Center, m);
    Xform3D::TransformDirections(1, &Data.Normal, m);
    Xform3D::TransformDirections(1, &Data.XAxis, m);
    // A mirror reverses the turning sense: arcs keep running from their own
    // start through their own points when the normal turns over.
    const auto s = Header.SubType;
    // A negative determinant means the matrix mirrors.
    if (m.Determinant3() < 0 && (s == 5 || s == 6 || s == 8 || s == 9 || s == 10)) Data.Normal = -1.0 * Data.Normal;
    if (std::isfinite(stretch) && stretch > 0) Data.Radius *= stretch;
  }
  Regenerate();
  if (request.mode != kXformQuiet) LINK_MarkOutOfDate(0, this);
}

EntData* CircleClass::Copy(const Xform3D& xform) const {
  // The fields are copied as well as the points, since the radius of a centre-only circle can't be
  // recovered from its points.
  return CopyCurveEntity(*this, xform, [this](CircleClass& copy) { copy.Data = Data; });
}

short CircleClass::Pick(const SelectRequest* request, const double rect[4], PickRecord* record) {
  const short hit = EntData::Pick(request, rect, record);
  // With flag 0x01 set the hit is returned unchanged, even when it is on the centre.
  if (!hit || !record || (Header.DisplayFlags & 0x01)) return hit;
  const auto s = Header.SubType;
  // The centre of these circles is a hidden defining point: a click on it
  // alone picks nothing.
  if ((s == CircleSubType::kCentrePoint || s == CircleSubType::kCentreStartEndB) && record->HitCount > 0 &&
      record->Hits[0] == 0) {
    // The record is emptied along with the zero result, so a caller that reads only the record
    // sees no hit either.
    record->HitCount = 0;
    record->Hits[0] = -1;
    return 0;
  }
  return hit;
}

bool CircleClass::PickScreenRect(short x, short y, short size) {
  if (EntData::PickScreenRect(x, y, size)) return true;
  // An arc can also be picked by its centre, a full circle can't. For size 10 the centre must
  // project less than 5 pixels from the given point in both directions.
  if (IsFull() || !gCurView) return false;
  short cx = 0, cy = 0;
  gCurView->ModelToScreenPt(Data.Center.x, Data.Center.y, Data.Center.z, &cx, &cy);
  const int half = size / 2;
  return std::abs(cx - x) < half && std::abs(cy - y) < half;
}

// ---- undo

short CircleClass::RestoreData(EntData* entity, const void* block) {
  auto* circle = dynamic_cast<CircleClass*>(entity);
  // A null entity makes the cast null, so the kind is read only from a real circle. The fields are
  // replaced without regenerating.
  if (!circle || !block || entity->Header.Kind != EntKind::kCircle) return 0;
  circle->SetCircleData(block);
  return 1;
}

void CircleClass::UndoAction(int command, long data) {
  if (command != 6) {
    CurveClass::UndoAction(command, data);
    return;
  }
  // The derived data first (a centre-only circle keeps its radius nowhere
  // else), then the defining points.
  CurveDataUndo<CircleClass, CircleData, &CircleClass::GetCircleData>::Record(this);
  // Action 6 covers fields and points together, and the base class is asked for its action 1 to
  // record the points.
  CurveClass::UndoAction(1, data);
}
