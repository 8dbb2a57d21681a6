// The curve operations an ellipse answers from its own description: closest
// point, breaking and splitting into arcs, reversal, projection onto a plane
// and tangents from a point.
#include <cmath>
#include <memory>
#include <new>
#include <utility>

#include "base/zolList.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/EllipseClass.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr double kEllipseCurveOpsSameCoordinate = 1e-6;
constexpr double kShortestPiece = 0.0001;
constexpr double kEllipseCurveOpsParallelPlanes = 0.999999;
constexpr double kUnclampMarker = -10.0;

bool EllipseCurveOpsSameWithin(const Pt3D& a, const Pt3D& b, double tol) {
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

// The angle brought into [0, 360).
double Wrapped(double degrees) {
  double w = std::fmod(degrees, 360.0);
  if (w < 0) w += 360;
  return w >= 360 ? 0 : w;
}

}  // namespace

short EllipseClass::ClosestPoint(short mode, Pt3D point, Pt3D* outPoint, Pt3D* outTangent, double* ioParam) {
  const bool clamp = mode == 0 && !(ioParam && *ioParam == kUnclampMarker);
  Pt3D foot, tangent;
  double kernelParam = 0;
  const auto closest = CurveKernelHooksTable().closestPoint;
  if (!closest || !closest(this, point, &foot, &tangent, &kernelParam)) return 0;
  // The kernel answers on the whole ellipse; the parameter along this curve
  // is that of Evaluate, a fraction of the parametric sweep.
  const double angle = ParametricAngleOf(foot);
  const double sweep = Data.EndAngle - Data.StartAngle;
  double t = 0;
  short result = 1;
  if (IsWhole() || std::fabs(sweep) < 1e-6) {
    t = angle / 360;
  } else {
    const double along = Wrapped(angle - Data.StartAngle);
    Pt3D s, e, ts, te;
    Evaluate(0, 0, &s, &ts);
    Evaluate(0, 1, &e, &te);
    if (EllipseCurveOpsSameWithin(foot, s, kEllipseCurveOpsSameCoordinate)) {
      t = 0;
      tangent = ts.Normalized();
    } else if (EllipseCurveOpsSameWithin(foot, e, kEllipseCurveOpsSameCoordinate)) {
      t = 1;
      tangent = te.Normalized();
    } else if (along <= sweep) {
      t = along / sweep;
    } else if (!clamp) {
      // Beyond the arc: measured from the nearer end.
      t = along - sweep < 360 - along ? along / sweep : (along - 360) / sweep;
    } else {
      const bool start = Pt3DDistance(point, s) < Pt3DDistance(point, e);
      foot = start ? s : e;
      tangent = (start ? ts : te).Normalized();
      t = start ? 0 : 1;
      result = 0;
    }
  }
  if (outPoint) *outPoint = foot;
  if (outTangent) *outTangent = tangent;
  if (ioParam) *ioParam = t;
  return result;
}

void EllipseClass::BreakAtPoint(int, double t, const Pt3D*) {
  gBreakPiece1 = gBreakPiece2 = nullptr;
  if (!(t >= 0 && t <= 1)) return;
  const double start = IsWhole() ? 0 : Data.StartAngle;
  const double end = IsWhole() ? 360 : Data.EndAngle;
  const double at = start + t * (end - start);
  const Xform3D identity;
  const double angles[2][2] = {{start, at}, {at, end}};
  EntData* made[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    std::unique_ptr<EntData> copy(Copy(identity));
    auto* piece = dynamic_cast<EllipseClass*>(copy.get());
    if (!piece) continue;
    piece->Data.StartAngle = angles[k][0];
    piece->Data.EndAngle = angles[k][1];
    // A piece of no length (a break at an end) is not made.
    if (!piece->Regenerate() || !gEntList || !gEntList->Append(piece)) continue;
    piece->Header.Pen = Header.Pen;
    made[k] = copy.release();
  }
  gBreakPiece1 = made[0];
  gBreakPiece2 = made[1];
}

short EllipseClass::ExtendToPoint(const Pt3D*, short) { return 0; }

void EllipseClass::PieceAngles(const Pt3D& a, const Pt3D& b, double* start, double* end) const {
  const double first = IsWhole() ? ParametricAngleOf(a) : Data.StartAngle + Wrapped(ParametricAngleOf(a) - Data.StartAngle);
  double sweep = Wrapped(ParametricAngleOf(b) - first);
  // A piece that ends where the arc ends keeps the arc's own end.
  if (!IsWhole() && sweep < 1e-9) sweep = Data.EndAngle - first;
  *start = first;
  *end = first + (sweep < 1e-9 ? 360 : sweep);
}

void EllipseClass::MakeArcPiece(EllipseClass* ellipse, const Pt3D& a, const Pt3D& b, zolList* list) {
  if (!ellipse || !list || Pt3DDistance(a, b) <= kShortestPiece) return;
  std::unique_ptr<EntData> copy(ellipse->Copy(Xform3D{}));
  auto* piece = dynamic_cast<EllipseClass*>(copy.get());
  if (!piece) return;
  piece->Header.SetSubType(EllipseSubType::kCentreOnly);
  piece->Header.SetDeleted(0);
  piece->AssignPoints(&ellipse->Data.Center, 1);
  ellipse->PieceAngles(a, b, &piece->Data.StartAngle, &piece->Data.EndAngle);
  if (!piece->Regenerate()) return;
  list->Add(copy.release());
}

void EllipseClass::SplitAtPoints(const Pt3D* points, short count, zolList* outPieces) {
  if (!points || !outPieces || count < 1) return;
  if (IsWhole()) {
    if (count < 2) return;
    MakeArcPiece(this, points[0], points[1], outPieces);
    MakeArcPiece(this, points[1], points[0], outPieces);
    return;
  }
  Pt3D s, e;
  Evaluate(0, 0, &s, nullptr);
  Evaluate(0, 1, &e, nullptr);
  MakeArcPiece(this, s, points[0], outPieces);
  if (count >= 2) {
    MakeArcPiece(this, points[0], points[1], outPieces);
    MakeArcPiece(this, points[1], e, outPieces);
  } else {
    MakeArcPiece(this, points[0], e, outPieces);
  }
}

void EllipseClass::ReverseDirection(short mode) {
  if (mode == 1) {
    DrawDirectionArrows(1);
    return;
  }
  if (mode != 0) return;
  const double s = Data.StartAngle, e = Data.EndAngle;
  const auto subType = Header.SubType;
  const bool parallelogram =
      subType == EllipseSubType::kCentreSideCorner || subType == EllipseSubType::kThreeCorners;
  if (!parallelogram || !Pts || NumDefPts < 3) {
    Data.YAxis = -1.0 * Data.YAxis;
    Data.StartAngle = 360 - e;
    Data.EndAngle = 360 - s;
    return;
  }
  // The same parallelogram with its corners in the other order: the fit
  // gives the same ellipse turning the other way. Its axes may come out
  // turned, so the angles follow the old end point.
  Pt3D oldEnd;
  Evaluate(0, 1, &oldEnd, nullptr);
  const EllipseData before = Data;
  const Pt3D oldX = Data.XAxis;
  if (subType == EllipseSubType::kCentreSideCorner)
    Pts[2] = Pts[1] - (Pts[2] - Pts[1]);
  else
    std::swap(Pts[0], Pts[2]);
  if (!UpdateFromPoints(0)) {
    Data = before;
    Data.YAxis = -1.0 * Data.YAxis;
    Data.StartAngle = 360 - e;
    Data.EndAngle = 360 - s;
    return;
  }
  const double along = Pt3DDot(Data.XAxis, oldX);
  if (along > 0.999) {
    Data.StartAngle = 360 - e, Data.EndAngle = 360 - s;
  } else if (along < -0.999) {
    Data.StartAngle = 180 - e, Data.EndAngle = 180 - s;
  } else {
    Data.StartAngle = ParametricAngleOf(oldEnd);
    Data.EndAngle = Data.StartAngle + (e - s);
  }
}

EntData* EllipseClass::ProjectToPlane(const Pt3D* planePoint, const Pt3D* planeNormal, short) {
  if (!planePoint || !planeNormal || planeNormal->Length() <= 0) return nullptr;
  const Pt3D target = planeNormal->Normalized();
  Pt3D normal;
  GetGeometry(nullptr, &normal, nullptr, nullptr, nullptr);
  auto onPlane = [&](const Pt3D& p) {
    Pt3D out;
    Pt3DProjectToPlane(&out, p, target, *planePoint);
    return out;
  };
  if (std::fabs(Pt3DDot(normal, target)) > kEllipseCurveOpsParallelPlanes) {
    std::unique_ptr<EntData> copy(Copy(Xform3D{}));
    auto* flat = dynamic_cast<EllipseClass*>(copy.get());
    if (!flat) return nullptr;
    for (int i = 0; i < flat->NumDefPts; ++i) flat->Pts[i] = onPlane(flat->Pts[i]);
    flat->Data.Center = onPlane(flat->Data.Center);
    return flat->Regenerate() ? copy.release() : nullptr;
  }
  // A parallel projection takes the ellipse to an ellipse with the images
  // of the two semi-axes as conjugate semi-diameters, the parametric angle
  // kept; its own axes lie a turn further on.
  const Pt3D c = onPlane(Data.Center);
  const Pt3D p = onPlane(Data.Center + Data.MajorRadius * Data.XAxis) - c;
  const Pt3D q = onPlane(Data.Center + Data.MinorRadius * Data.YAxis) - c;
  const double turn = 0.5 * std::atan2(2 * Pt3DDot(p, q), Pt3DDot(p, p) - Pt3DDot(q, q));
  const Pt3D x = std::cos(turn) * p + std::sin(turn) * q;
  const Pt3D y = -std::sin(turn) * p + std::cos(turn) * q;
  const Pt3D n = Pt3DCross(x, y);
  if (x.Length() < 1e-6 || y.Length() < 1e-6 || n.Length() < 1e-12) return nullptr;
  const double shift = turn * 57.29577951308232;
  const double start = IsWhole() ? 0 : Data.StartAngle - shift;
  const double end = IsWhole() ? 360 : Data.EndAngle - shift;
  auto* flat = new (std::nothrow) EllipseClass(c, x, n, x.Length(), y.Length() / x.Length(), start, end,
                                               static_cast<char>(Header.DisplayLevel));
  if (!flat) return nullptr;
  if (!flat->HasShape()) {
    delete flat;
    return nullptr;
  }
  // The projection takes the source's pen, layer and level.
  const auto subType = flat->Header.SubType;
  EntHeader::InitForCopy(&Header, &flat->Header);
  flat->Header.SetSubType(subType);
  flat->Header.Deleted = 0;
  return flat;
}

short EllipseClass::TangentFromPoint(Pt3D point, Pt3D* outPoints, short* outCount) {
  if (outCount) *outCount = 0;
  const double a = Data.MajorRadius, b = Data.MinorRadius;
  if (!outPoints || std::fabs(a) < 1e-12 || std::fabs(b) < 1e-12) return 0;
  // In the ellipse's plane the points of contact satisfy
  // cos p (x / a) + sin p (y / b) = 1.
  const Pt3D d = point - Data.Center;
  const double u = Pt3DDot(d, Data.XAxis) / a, v = Pt3DDot(d, Data.YAxis) / b;
  const double r = std::hypot(u, v);
  if (!(r > 1 + 1e-12)) return 0;
  const double phi = std::atan2(v, u), spread = std::acos(1 / r);
  short count = 0;
  for (double p : {phi + spread, phi - spread}) outPoints[count++] = PointAtAngle(p * 57.29577951308232);
  if (outCount) *outCount = count;
  return count;
}
