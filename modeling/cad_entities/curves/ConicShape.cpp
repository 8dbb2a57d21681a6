// The conic's shape routines: the Rho clamp, the shoulder point over the
// chord, Rho from a shoulder, and the two creators other code calls.
#include <algorithm>
#include <cmath>
#include <new>

#include "cad_entities/curves/ConicClass.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr double kRhoMargin = 0.001;
constexpr double kOnChord = 1e-6;
constexpr double kNoWeight = 1e-7;
constexpr double kLeastWeight = 0.001;
constexpr double kMostWeight = 1000;

}  // namespace

short ClampRho(double* r, short clamp) {
  if (!r) return 0;
  if (clamp) {
    // Not a number is taken as too small.
    if (!(*r > 0.5)) *r = 0.5 + kRhoMargin;
    if (*r >= 1) *r = 1 - kRhoMargin;
  }
  return *r >= 0.5 && *r <= 1 ? 1 : 0;
}

void ConicShoulderPoint(Pt3D* out, double r, const Pt3D* a, const Pt3D* b, const Pt3D* c) {
  if (!out || !a || !b || !c) return;
  // P, the reflection of C through the chord midpoint, to C.
  const Pt3D p = *a + *b - *c;
  Pt3DLerp(r, p, *c, out);
}

void ConicClass::GetShoulderPoint(Pt3D* out, double r) const {
  if (!out || !Pts || NumDefPts < 2) return;
  ConicShoulderPoint(out, r, &Pts[0], &Pts[1], &Data.SlopeControl);
}

double ConicClass::RhoFromShoulder() const {
  if (!Pts || NumDefPts < 2) return 1.0;
  const Pt3D& a = Pts[0];
  const Pt3D& b = Pts[1];
  const Pt3D& c = Data.SlopeControl;
  const Pt3D& s = Data.Shoulder;
  // The area of the triangle of S and the other two corners weighs each
  // corner.
  const double areaA = Pt3DCross(c - s, b - s).Length();
  const double areaC = Pt3DCross(b - s, a - s).Length();
  const double areaB = Pt3DCross(a - s, c - s).Length();
  const double sum = areaA + areaB + areaC;
  if (!(sum >= kOnChord)) return 1.0;
  const double wa = areaA / sum, wc = areaC / sum, wb = areaB / sum;
  const double g = 2 * std::sqrt(wa * wb);
  const double w = g < kNoWeight ? kMostWeight : std::clamp(wc / g, kLeastWeight, kMostWeight);
  double r = (w + 0.5) / (w + 1);
  ClampRho(&r, 1);
  return r;
}

short ConicClass::ChangeRho(double r) {
  if (!ClampRho(&r, 1)) return 0;
  switch (Header.SubType) {
    case ConicSubType::kTwoPoints:
    case ConicSubType::kThreePoints:
      Data.Rho = r;
      break;
    case ConicSubType::kFourPoints:
      if (Pts && NumDefPts >= 4) GetShoulderPoint(&Pts[3], r);
      break;
    default:
      break;
  }
  return 1;
}

ConicClass* CreateConicEntity(const Pt3D pts[4]) {
  if (!pts) return nullptr;
  auto* conic = new (std::nothrow) ConicClass;
  if (!conic) return nullptr;
  conic->AssignPoints(pts, 4);
  conic->Header.SetSubType(ConicSubType::kFourPoints);
  conic->SetShoulder(&pts[3]);
  conic->SetSlopeControl(&pts[2]);
  conic->SetRho(conic->RhoFromShoulder());
  conic->Regenerate();
  return conic;
}

ConicClass* CreateConicFromApex(const Pt3D pts[3], double r) {
  if (!pts) return nullptr;
  auto* conic = new (std::nothrow) ConicClass;
  if (!conic) return nullptr;
  conic->AssignPoints(pts, 3);
  conic->Header.SetSubType(ConicSubType::kThreePoints);
  conic->SetRho(r);
  if (conic->NumDefPts != 3 || !conic->Regenerate()) {
    delete conic;
    return nullptr;
  }
  return conic;
}
