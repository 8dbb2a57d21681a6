// The older rectangle shapes that only come from older model files: plain,
// rounded, with an inscribed circle and with conic corners, and their
// curves.
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleGeometry.h"
#include "cad_entities/curves/ConicClass.h"
#include "cad_entities/curves/LineClass.h"
#include "drafting/PolyClass.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"

namespace {

constexpr int kArcPoints = 8;
constexpr int kCirclePoints = 25;

Pt3D PolyLegacyScaledTo(const Pt3D& v, double length) {
  const double l = v.Length();
  if (l <= 0.0) return Pt3D{0, 0, 0};
  return (length / l) * v;
}

Pt3D Foot(const Pt3D& p, const Pt3D& a, const Pt3D& b) {
  Pt3D out;
  Pt3DFootOnLine(p, a, b, &out);
  return out;
}

Pt3D Mid(const Pt3D& a, const Pt3D& b) { return 0.5 * (a + b); }

// Hands the curve to the current entity list; without one (or when the
// list refuses it) the curve is deleted and the entry stays empty.
EntData* Listed(EntData* curve) {
  if (!curve) return nullptr;
  if (!gEntList || !gEntList->Append(curve)) {
    delete curve;
    return nullptr;
  }
  return curve;
}

}  // namespace

bool PolyClass::LegacyRectCorners(Pt3D corners[5]) const {
  if (!Pts || NumDefPts < 1) return false;
  const Pt3D p0 = Pts[0];
  Pt3D u = Own.XAxis, v = Own.YAxis;
  Pt3D c0, c2;
  if (NumDefPts == 2 && Own.ShapeValue == 0.0) {
    c0 = p0;
    c2 = Pts[1];
  } else if (NumDefPts == 2 && Own.ShapeValue == 1.0) {
    u = PolyLegacyScaledTo(Pts[1] - p0, Own.Width / 2);
    const Pt3D n = Pt3DCross(Own.XAxis, Own.YAxis);
    v = PolyLegacyScaledTo(Pt3DCross(u, n), Own.Height / 2);
    c0 = p0 - u + v;
    c2 = p0 + u - v;
  } else if (NumDefPts == 3) {
    const Pt3D a = Foot(Pts[1], p0, p0 + u) - p0;
    const Pt3D b = Foot(Pts[2], p0, p0 + v) - p0;
    c0 = p0 - a + b;
    c2 = p0 + a - b;
  } else {
    const Pt3D a = PolyLegacyScaledTo(u, Own.Width / 2), b = PolyLegacyScaledTo(v, Own.Height / 2);
    c0 = p0 - a + b;
    c2 = p0 + a - b;
  }
  corners[0] = c0;
  corners[1] = Foot(c0, c2, c2 + v);
  corners[2] = c2;
  corners[3] = Foot(c0, c2, c2 + u);
  corners[4] = c0;
  return true;
}

bool PolyClass::RoundedOutline(std::vector<Pt3D>* out) const {
  Pt3D c[5];
  if (!out || !LegacyRectCorners(c)) return false;
  const double l1 = (c[1] - c[0]).Length(), l2 = (c[3] - c[0]).Length();
  double r = Own.CornerValue;
  if (r > l1 / 2 || r > l2 / 2) r = std::min(l1, l2) / 4;
  const Pt3D n = Pt3DCross(c[1] - c[0], c[3] - c[0]).Normalized();
  out->clear();
  out->reserve(4 * kArcPoints + 1);
  for (int k = 0; k < 4; ++k) {
    const Pt3D& ck = c[k];
    const Pt3D e1 = (c[(k + 1) % 4] - ck).Normalized();
    const Pt3D e2 = (c[(k + 3) % 4] - ck).Normalized();
    const Pt3D centre = ck + r * e1 + r * e2;
    Xform3D turn;
    Xform3DRotation(centre, n, 90.0 / (kArcPoints - 1), &turn);
    Pt3D p = ck + r * e2;
    for (int i = 0; i < kArcPoints; ++i) {
      if (i > 0) Xform3D::TransformPoint(&p, Pt3D(p), turn);
      out->push_back(p);
    }
  }
  out->push_back(out->front());
  return true;
}

bool PolyClass::CircleOutline(std::vector<Pt3D>* out) {
  Pt3D c[5];
  if (!out || !LegacyRectCorners(c)) return false;
  const Pt3D centre = Mid(c[0], c[2]);
  Own.CornerValue = std::min((centre - Mid(c[0], c[1])).Length(), (centre - Mid(c[1], c[2])).Length());
  const Pt3D normal = Pt3DCross(c[0] - c[1], c[2] - c[1]).Normalized();
  out->resize(kCirclePoints);
  ApproximateArc(&centre, Own.CornerValue, &normal, kCirclePoints, out->data());
  return true;
}

bool PolyClass::ConicOutline(std::vector<Pt3D>* out) const {
  Pt3D c[5];
  if (!out || !LegacyRectCorners(c)) return false;
  const Pt3D m[4] = {Mid(c[0], c[1]), Mid(c[1], c[2]), Mid(c[2], c[3]), Mid(c[3], c[0])};
  const Pt3D quarters[4][3] = {{m[3], m[0], c[0]}, {m[0], m[1], c[1]}, {m[1], m[2], c[2]}, {m[2], m[3], c[3]}};
  out->clear();
  // One conic is reshaped for each quarter.
  std::unique_ptr<ConicClass> conic(CreateConicFromApex(quarters[0], Own.ShapeValue));
  if (!conic) return false;
  conic->SetDisplayLevel(Header.DisplayLevel);
  for (const auto& quarter : quarters) {
    conic->AssignPoints(quarter, 3);
    if (!conic->Regenerate() || !conic->DispPts || conic->NumDispPts <= 0) {
      out->clear();
      return false;
    }
    for (int i = 0; i < conic->NumDispPts; ++i) out->emplace_back(&conic->DispPts[i]);
  }
  out->push_back(out->front());
  return true;
}

int PolyClass::ExplodeLegacy(std::vector<EntData*>* out) {
  if (!out) return 0;
  const std::size_t before = out->size();
  Pt3D c[5];
  switch (Header.SubType) {
    case kSubtypeRounded: {
      if (!LegacyRectCorners(c)) return 0;
      // The stored radius as it is: the outline's clamping is its own.
      const double r = Own.CornerValue;
      for (int k = 0; k < 4; ++k) {
        const Pt3D u = (c[k + 1] - c[k]).Normalized();
        const Pt3D w = (c[(k + 2) % 4] - c[k + 1]).Normalized();
        const Pt3D ends[2] = {c[k] + r * u, c[k + 1] - r * u};
        LineClass* line = LineClass::ConstructEmpty();
        if (line) {
          line->AssignPoints(ends, 2);
          line->Header.Pen = Header.Pen;
          line->Regenerate();
        }
        out->push_back(Listed(line));
        EntData* arc = nullptr;
        if (r > 0) {
          CircleArcSpec spec;
          spec.Center = c[k + 1] - r * u + r * w;
          spec.Normal = Pt3DCross(u, w).Normalized();
          spec.XAxis = -1.0 * w;
          spec.Radius = r;
          spec.StartAngle = 0;
          spec.EndAngle = 90;
          arc = CircleClass::ConstructFromArcSpec(spec);
          if (arc) arc->Header.Pen = Header.Pen;
        }
        out->push_back(Listed(arc));
      }
      break;
    }
    case kSubtypeCircle: {
      if (!LegacyRectCorners(c)) return 0;
      const Pt3D centre = Mid(c[0], c[2]);
      const Pt3D normal = Pt3DCross(c[0] - c[1], c[2] - c[1]).Normalized();
      CircleClass* circle = CircleClass::ConstructCenterRadius(centre, Own.CornerValue, normal);
      if (circle) circle->Header.Pen = Header.Pen;
      out->push_back(Listed(circle));
      break;
    }
    case kSubtypeConic: {
      if (!LegacyRectCorners(c)) return 0;
      const Pt3D m[4] = {Mid(c[0], c[1]), Mid(c[1], c[2]), Mid(c[2], c[3]), Mid(c[3], c[0])};
      const Pt3D quarters[4][3] = {{m[3], m[0], c[0]}, {m[0], m[1], c[1]}, {m[1], m[2], c[2]}, {m[2], m[3], c[3]}};
      for (const auto& quarter : quarters) {
        ConicClass* conic = CreateConicFromApex(quarter, Own.ShapeValue);
        if (conic) conic->Header.Pen = Header.Pen;
        out->push_back(Listed(conic));
      }
      break;
    }
    default: return 0;
  }
  return static_cast<int>(out->size() - before);
}
