// The outlines of the polygons made by the polygon tools: through points,
// regular polygons, rectangles and stars.
#include <cmath>

#include "drafting/PolyClass.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"

namespace {

constexpr double kParallel = 0.0001;
constexpr double kNoRadius = 0.0001;

// A stored count, truncated toward zero; 0 for what is no count at all.
int WholeCount(double value) {
  if (!std::isfinite(value)) return 0;
  const double t = std::trunc(value);
  if (t < -32768.0 || t > 32767.0) return 0;
  return static_cast<int>(t);
}

Pt3D PolyOutlineScaledTo(const Pt3D& v, double length) {
  const double l = v.Length();
  if (l <= 0.0) return Pt3D{0, 0, 0};
  return (length / l) * v;
}


}  // namespace

int PolyClass::ComputeOutline(std::vector<Pt3D>* out) {
  if (!out) return 1;
  out->clear();
  const std::uint8_t subtype = Header.SubType;
  switch (subtype) {
    case kSubtypeRectangle: {
      Pt3D corners[5];
      if (LegacyRectCorners(corners)) out->assign(corners, corners + 5);
      break;
    }
    case kSubtypeRounded: RoundedOutline(out); break;
    case kSubtypeCircle: CircleOutline(out); break;
    case kSubtypeConic: ConicOutline(out); break;
    case kSubtypeInscribed:
    case kSubtypeCircumscribed:
      if (WholeCount(Own.ShapeValue) == 3)
        TriangleOutline(out);
      else
        RegularOutline(out);
      break;
    case kSubtypeCentreRect:
    case kSubtypeCentreRect3:
    case kSubtypeCornerRect:
    case kSubtypeCornerRect3: {
      if (!Pts || NumDefPts < 1) break;
      const bool centred = subtype == kSubtypeCentreRect || subtype == kSubtypeCentreRect3;
      const Pt3D c = Pts[0];
      const double f = centred ? 0.5 : 1.0;
      const Pt3D a = PolyOutlineScaledTo(Own.XAxis, Own.Width * f);
      const Pt3D b = PolyOutlineScaledTo(Own.YAxis, Own.Height * f);
      if (centred)
        *out = {c - a - b, c - a + b, c + a + b, c + a - b, c - a - b};
      else
        *out = {c, c + a, c + a + b, c + b, c};
      break;
    }
    case kSubtypeStar: StarOutline(out); break;
    case kSubtypeAlongCurves: RegatherFromCurves(); [[fallthrough]];
    default:
      if (Pts && NumDefPts > 0) out->assign(Pts, Pts + NumDefPts);
      break;
  }
  return 1;
}

bool PolyClass::RegularOutline(std::vector<Pt3D>* out) const {
  const int n = WholeCount(Own.ShapeValue);
  if (n < kMinSides || n > kMaxSides || !Pts || NumDefPts < 2) return false;
  const Pt3D c = Pts[0], p = Pts[1];
  const double step = 360.0 / n;
  const Pt3D axis = Pt3DCross(Own.XAxis, Own.YAxis);
  Pt3D first = p;
  if (Header.SubType == kSubtypeCircumscribed) {
    // p is the midpoint of a side: the first vertex is where the ray half a
    // step on meets the side through p.
    const Pt3D d1 = Pt3DRotatedAbout(p, c, axis, step / 2) - c;
    const Pt3D d2 = Pt3DCross(axis, p - c);
    const Pt3D n12 = Pt3DCross(d1, d2);
    const double len2 = Pt3DDot(n12, n12);
    if (len2 <= kParallel * kParallel) return false;
    const double s = Pt3DDot(Pt3DCross(p - c, d2), n12) / len2;
    first = c + s * d1;
  }
  Xform3D r;
  Xform3DRotation(c, axis, step, &r);
  out->resize(static_cast<std::size_t>(n) + 1);
  (*out)[0] = first;
  for (int i = 1; i < n; ++i) Xform3D::TransformPoint(&(*out)[i], (*out)[i - 1], r);
  (*out)[n] = first;
  return true;
}

bool PolyClass::TriangleOutline(std::vector<Pt3D>* out) const {
  if (!Pts || NumDefPts != 2) return false;
  const Pt3D c = Pts[0], p = Pts[1];
  const double d = (p - c).Length();
  const Pt3D axis = Pt3DCross(Own.XAxis, Own.YAxis);
  Pt3D v[3];
  if (Header.SubType == kSubtypeInscribed) {
    v[0] = p;
    v[1] = c + PolyOutlineScaledTo(Pt3DRotatedAbout(p, c, axis, 120) - c, d);
    v[2] = Pt3DRotatedAbout(v[1], c, axis, 120);
  } else {
    v[0] = c + PolyOutlineScaledTo(Pt3DRotatedAbout(p, c, axis, 60) - c, 2 * d);
    v[1] = c - PolyOutlineScaledTo(p - c, 2 * d);
    v[2] = c + PolyOutlineScaledTo(Pt3DRotatedAbout(p, c, axis, -60) - c, 2 * d);
  }
  *out = {v[0], v[1], v[2], v[0]};
  return true;
}

bool PolyClass::StarOutline(std::vector<Pt3D>* out) {
  const int m = 2 * WholeCount(Own.ShapeValue);
  if (m < 2 * kMinStarPoints || m > 2 * kMaxStarPoints || !Pts || NumDefPts < 3) return false;
  const Pt3D c = Pts[0], tip = Pts[1];
  const double rIn = (Pts[2] - c).Length(), rOut = (tip - c).Length();
  const double step = 720.0 / m;
  const Pt3D axis = Pt3DCross(Own.XAxis, Own.YAxis);
  Pt3D inner = Pts[2];
  if (Own.FreeInnerPoint == 0) {
    const Pt3D onRay = rOut > kNoRadius ? c + (rIn / rOut) * (tip - c) : c;
    inner = Pt3DRotatedAbout(onRay, c, axis, -step / 2);
  }
  Xform3D r;
  Xform3DRotation(c, axis, step, &r);
  out->resize(static_cast<std::size_t>(m) + 1);
  Pt3D t = tip, in = inner;
  for (int i = 0; i < m; ++i) {
    if (i % 2 == 0) {
      if (i > 0) Xform3D::TransformPoint(&t, Pt3D(t), r);
      (*out)[i] = t;
    } else {
      Xform3D::TransformPoint(&in, Pt3D(in), r);
      (*out)[i] = in;
    }
  }
  (*out)[m] = (*out)[0];
  // The third point is kept as the last inner vertex before the first tip.
  Pts[2] = inner;
  return true;
}
