#include "files/DxfAngularLines.h"

#include <algorithm>
#include <utility>

#include "math/Pt3DGeometry.h"

void OrderAngularLines(Pt3D p[4], const Pt3D& v, const Pt3D& arc, const Pt3D& n) {
  const Pt3D r1 = (p[1] - p[0]).Normalized(), r2 = (p[3] - p[2]).Normalized();
  const double across = Pt3DDot(Pt3DCross(r1, r2), n);
  const Pt3D a = arc - v;
  // arc - v = alpha r1 + beta r2 in the plane.
  const double alpha = Pt3DDot(Pt3DCross(a, r2), n) / across, beta = Pt3DDot(Pt3DCross(r1, a), n) / across;
  auto reach = [&](const Pt3D& q0, const Pt3D& q1) {
    const double d = std::max(Pt3DDistance(q0, v), Pt3DDistance(q1, v));
    return d > 0 ? d : 1.0;
  };
  const double l1 = reach(p[0], p[1]), l2 = reach(p[2], p[3]);
  p[1] = v + (alpha < 0 ? -l1 : l1) * r1;
  p[3] = v + (beta < 0 ? -l2 : l2) * r2;
  if (Pt3DAngleDegrees(p[1], v, p[3], n) > 180) {
    std::swap(p[0], p[2]);
    std::swap(p[1], p[3]);
  }
}
