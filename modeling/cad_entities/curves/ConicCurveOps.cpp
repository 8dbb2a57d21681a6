// The curve operations a conic answers itself: breaking at a parameter,
// cutting back to a point, reversal and projection onto a plane.
#include <cmath>
#include <memory>
#include <utility>

#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/ConicClass.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr double kConicCurveOpsLinesMeet = 0.0001;
constexpr double kParallelPlanes = 0.999999;
constexpr double kNearStart = 0.00001;
constexpr double kNearEnd = 0.9999;

// Where the line through p along d meets the line through q along e.
bool Apex(const Pt3D& p, const Pt3D& d, const Pt3D& q, const Pt3D& e, Pt3D* out) {
  const Pt3D w = p - q;
  const double a = Pt3DDot(d, d), b = Pt3DDot(d, e), c = Pt3DDot(e, e);
  const double dw = Pt3DDot(d, w), ew = Pt3DDot(e, w);
  const double den = a * c - b * b;
  if (!(den > 1e-12 * a * c) || a <= 0 || c <= 0) return false;
  const double s = (b * ew - c * dw) / den, u = (a * ew - b * dw) / den;
  const Pt3D onFirst = p + s * d, onSecond = q + u * e;
  if (!(Pt3DDistance(onFirst, onSecond) <= kConicCurveOpsLinesMeet)) return false;
  *out = 0.5 * (onFirst + onSecond);
  return true;
}

// A piece from `from` to `to` with the apex and a point of the arc; null
// when it makes no conic.
std::unique_ptr<ConicClass> Piece(const Pt3D& from, const Pt3D& to, const Pt3D& apex, const Pt3D& onArc) {
  const Pt3D points[4] = {from, to, apex, onArc};
  std::unique_ptr<ConicClass> piece(CreateConicEntity(points));
  if (piece && !piece->kernelEntity) piece.reset();
  return piece;
}

}  // namespace

void ConicClass::BreakAtPoint(int, double t, const Pt3D*) {
  gBreakPiece1 = gBreakPiece2 = nullptr;
  if (!(t > 0 && t < 1) || !Pts || NumDefPts < 2) return;
  Pt3D q, tangent, half1, half2;
  if (!Evaluate(0, t, &q, &tangent) || !Evaluate(0, t / 2, &half1, nullptr) ||
      !Evaluate(0, (t + 1) / 2, &half2, nullptr))
    return;
  const Pt3D a = Pts[0], b = Pts[1], c = Data.SlopeControl;
  // Each piece's apex lies where the tangent at the break meets the tangent
  // at the piece's own end.
  Pt3D apex1, apex2;
  if (!Apex(a, c - a, q, tangent, &apex1) || !Apex(b, c - b, q, tangent, &apex2)) return;
  std::unique_ptr<ConicClass> first = Piece(a, q, apex1, half1);
  std::unique_ptr<ConicClass> second = Piece(b, q, apex2, half2);
  // Both pieces or none: a caller never replaces the conic by half of it.
  if (!first || !second || !gEntList || !gEntList->Append(first.get())) return;
  if (!gEntList->Append(second.get())) {
    gEntList->RemoveEnt(first.get());
    return;
  }
  first->Header.Pen = Header.Pen;
  second->Header.Pen = Header.Pen;
  gBreakPiece1 = first.release();
  gBreakPiece2 = second.release();
}

short ConicClass::ExtendToPoint(const Pt3D* point, short end) {
  if (!point) return 0;
  Pt3D foot;
  double t = 0;
  ClosestPoint(0, *point, &foot, nullptr, &t);
  if (t < kNearStart || t > kNearEnd) return 0;
  BreakAtPoint(1, t, &foot);
  if (!gBreakPiece1 || !gBreakPiece2) return 0;
  Header.SetDeleted(1);
  (end == 1 ? gBreakPiece1 : gBreakPiece2)->Header.SetDeleted(1);
  return 2;
}

void ConicClass::ReverseDirection(short mode) {
  if (mode == 1) {
    DrawDirectionArrows(1);
    return;
  }
  if (mode != 0 || !Pts || NumDefPts < 2) return;
  // The start tangent of a two-point conic becomes the old end tangent, so
  // that the reversed conic finds the same slope-control point.
  if (Header.SubType == ConicSubType::kTwoPoints) {
    const Pt3D turned = Pt3DCross(Pt3DCross(Data.XAxis, Pts[1] - Pts[0]), Data.XAxis);
    if (turned.Length() > 0) Data.XAxis = turned.Normalized();
  }
  std::swap(Pts[0], Pts[1]);
}

EntData* ConicClass::ProjectToPlane(const Pt3D* planePoint, const Pt3D* planeNormal, short) {
  if (!planePoint || !planeNormal || planeNormal->Length() <= 0 || !Pts || NumDefPts < 2) return nullptr;
  const Pt3D target = planeNormal->Normalized();
  auto onPlane = [&](const Pt3D& p) {
    Pt3D out;
    Pt3DProjectToPlane(&out, p, target, *planePoint);
    return out;
  };
  const Pt3D normal = Pt3DCross(Data.SlopeControl - Pts[0], Pts[1] - Pts[0]).Normalized();
  std::unique_ptr<EntData> copy(Copy(Xform3D{}));
  auto* flat = dynamic_cast<ConicClass*>(copy.get());
  if (!flat) return nullptr;
  if (normal.Length() > 0.5 && std::fabs(Pt3DDot(normal, target)) > kParallelPlanes) {
    for (int i = 0; i < flat->NumDefPts; ++i) flat->Pts[i] = onPlane(flat->Pts[i]);
  } else {
    // A parallel projection keeps the weight on the apex, and so Rho: the
    // image is the conic on the images of A, B and C.
    const Pt3D points[3] = {onPlane(Pts[0]), onPlane(Pts[1]), onPlane(Data.SlopeControl)};
    flat->AssignPoints(points, 3);
    flat->Header.SetSubType(ConicSubType::kThreePoints);
    flat->Data.Rho = Data.Rho;
  }
  return flat->Regenerate() ? copy.release() : nullptr;
}
