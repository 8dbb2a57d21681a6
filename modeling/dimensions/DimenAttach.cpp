#include "dimensions/DimenAttach.h"

#include <cmath>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/EllipseClass.h"

namespace {

constexpr double kOnCurve = 0.001;
constexpr double kOnPoint = 0.0005;
constexpr double kParamSame = 1e-9;

bool CentreOf(EntData* curve, Pt3D* centre) {
  if (!curve) return false;
  if (curve->Header.Kind == EntKind::kCircle) {
    if (auto* circle = dynamic_cast<CircleClass*>(curve)) return circle->GetCenter(centre) != nullptr;
  }
  if (curve->Header.Kind == EntKind::kEllipse) {
    if (auto* ellipse = dynamic_cast<EllipseClass*>(curve)) return ellipse->GetCenter(centre) != nullptr;
  }
  return false;
}

bool IsFullEllipse(EntData* curve) {
  auto* ellipse = curve && curve->Header.Kind == EntKind::kEllipse ? dynamic_cast<EllipseClass*>(curve) : nullptr;
  return ellipse && ellipse->GetEndAngle() - ellipse->GetStartAngle() >= 360.0;
}

}  // namespace

int FindAttachCode(EntData* curve, const Pt3D& point) {
  if (!curve) return AttachCode::kNone;
  Pt3D centre;
  if (CentreOf(curve, &centre) && Pt3DDistance(centre, point) <= kOnCurve) return AttachCode::kCentre;
  auto* plain = dynamic_cast<CurveClass*>(curve);
  if (plain && !IsFullEllipse(curve)) {
    Pt3D on;
    double t = 0;
    if (plain->ClosestPoint(0, point, &on, nullptr, &t) && Pt3DDistance(on, point) <= kOnCurve) {
      if (std::fabs(t) < kParamSame) return AttachCode::kStart;
      if (curve->Header.Kind == EntKind::kLine && std::fabs(t - 0.5) < kParamSame) return AttachCode::kMiddle;
      if (std::fabs(t - 1) < kParamSame) return AttachCode::kEnd;
    }
  }
  for (int i = 0; curve->Pts && i < curve->NumDefPts; ++i)
    if (Pt3DDistance(curve->Pts[i], point) <= kOnPoint) return i;
  return AttachCode::kNone;
}

Pt3D AttachPoint(EntData* curve, int code) {
  if (!curve) return {};
  if (code >= 0) return code < curve->NumDefPts && curve->Pts ? curve->Pts[code] : Pt3D{};
  if (!CurveClass::IsCurve(curve)) return {};
  Pt3D p, tangent;
  const auto at = [&](double t) { return CurveClass::Evaluate(curve, t, 2, &p, &tangent) ? p : Pt3D{}; };
  switch (code) {
    case AttachCode::kStart:
    case AttachCode::kNone: return at(0);
    case AttachCode::kEnd: return at(1);
    case AttachCode::kMiddle: return at(0.5);
    case AttachCode::kCentre: return CentreOf(curve, &p) ? p : Pt3D{};
    default: return {};
  }
}
