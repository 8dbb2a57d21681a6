#pragma once
// Bodies, edges and measures shared by the elliptical blend tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kernel/EllipticalBlend.h"
#include "kernel/FaceQueries.h"
#include "kernel/MassProps.h"
#include "kernel/Booleans.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace kerntest {

// The share of its corner square a quarter ellipse leaves outside it.
inline const double kQuarter = 1 - std::numbers::pi / 4;

// Of the corner a quarter ellipse leaves between two faces, its legs down
// (square to the one face) and along it: the part lying within depth of
// that face.
inline double CornerWithin(double depth, double down, double along) {
  const double s = std::min(depth, down) / down - 1;
  return along * down * (s + 1 - (s * std::sqrt(std::max(0.0, 1 - s * s)) + std::asin(s)) / 2 - std::numbers::pi / 4);
}

inline kern::Ref EdgeAt(kern::Body& body, const kern::Pt& middle) {
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::hypot(p.x - middle.x, p.y - middle.y, p.z - middle.z) < 1e-6)
      return edge;
  }
  ADD_FAILURE() << "no edge there";
  return {};
}

inline double VolumeOf(const kern::Body& body) {
  double v = -1;
  EXPECT_TRUE(kern::Volume(body, 1e-6, v).ok());
  return v;
}

// The length of the ellipse of semi-axes a and b, and the integral of its
// curvature along a share of it (from the eccentric angle 0 to t).
inline double EllipseLength(double a, double b) {
  const int n = 4000;
  double sum = 0;
  for (int i = 0; i <= n; ++i) {
    const double t = 2 * std::numbers::pi * i / n;
    sum += (i == 0 || i == n ? 1 : (i % 2 ? 4 : 2)) * std::hypot(a * std::sin(t), b * std::cos(t));
  }
  return sum * 2 * std::numbers::pi / (3.0 * n);
}

// The hemisphere of radius 5 on z = 0: its rim is a circle whose sphere
// does not run straight away from it.
inline kern::BodyPtr Hemisphere(kern::Ref& rim) {
  kern::BodyPtr body, below;
  EXPECT_TRUE(kern::Sphere(kern::Pt{0, 0, 0}, 5, body).ok());
  EXPECT_TRUE(kern::Block(kern::Pt{-10, -10, -10}, kern::Pt{10, 10, 0}, below).ok());
  EXPECT_TRUE(kern::Subtract(*below, *body).ok());
  for (const kern::Ref& edge : kern::Edges(*body)) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::fabs(p.z) < 1e-9 && kern::EdgeFaces(edge).size() == 2) rim = edge;
  }
  EXPECT_FALSE(rim.IsNull());
  return body;
}

// The edges of the body lying at the height z, round the upright axis
// through the centre, each with the distance flat on the face across the
// axis and side on the upright face. A flat face looking up runs its outer
// loop anticlockwise seen from above, so it is the left face of an edge
// running that way.
inline std::vector<kern::EllipticalEdge> RimAt(kern::Body& body, double z, const kern::Pt& centre, double flat, double side) {
  std::vector<kern::EllipticalEdge> rim;
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt a, b;
    if (!kern::EdgePointAt(edge, 0, a).ok() || !kern::EdgePointAt(edge, 0.25, b).ok() || std::fabs(a.z - z) > 1e-9 ||
        std::fabs(b.z - z) > 1e-9)
      continue;
    const bool anticlockwise = (a.x - centre.x) * (b.y - a.y) - (a.y - centre.y) * (b.x - a.x) > 0;
    rim.push_back(anticlockwise ? kern::EllipticalEdge{edge, flat, side} : kern::EllipticalEdge{edge, side, flat});
  }
  return rim;
}

}  // namespace kerntest
