#pragma once
// What a blend (quarter ellipse) or a bevel (chord) takes along the top rim
// of an upright elliptic cone frustum when its distance across the top
// passes the tightest bend of the rim, worked out apart from the kernel.
// The sections lie in the planes across the rim, meeting the top at the
// distance flat from the rim and the side at the chord side, the ellipse
// tangent to both; at the depth h they reach in from the rim along its
// normal to w(t, h). What stays at that depth is bounded by the curve of
// those reaches, cut where it crosses the major axis (the crease), and the
// volume taken is the integral over the depth of what the cone's section
// loses. (Worked out in optimised code: cone_rim_bands.cpp.)
#include <numbers>

namespace kerntest {

struct ConeRim {
  double baseMajor = 5, topMajor = 3, height = 10, ratio = 0.5;
};

// The frustum's volume.
inline double FrustumVolume(const ConeRim& c) {
  const double a = c.baseMajor, b = c.topMajor;
  return std::numbers::pi * c.ratio * c.height / 3 * (a * a + a * b + b * b);
}

double ConeRimBlend(const ConeRim& c, double flat, double side, bool bevel, int n = 80);

}  // namespace kerntest
