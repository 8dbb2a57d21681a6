#pragma once
// Shared test helpers: bodies with numbered faces and edges.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "kernel/Attributes.h"
#include "kernel/Body.h"
#include "kernel/NurbsCurve.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Storage.h"
#include "kernel/Topology.h"

namespace kerntest {

// Gives faces first + 0, 1, ... and edges edgeFirst + 0, 1, ... in kernel order.
inline void NumberItems(kern::Body& body, int first, int edgeFirst) {
  int id = first;
  for (const kern::Ref& f : kern::Faces(body)) ASSERT_TRUE(kern::SetId(f, id++).ok());
  id = edgeFirst;
  for (const kern::Ref& e : kern::Edges(body)) ASSERT_TRUE(kern::SetId(e, id++).ok());
}

inline std::vector<int> Ids(const std::vector<kern::Ref>& items) {
  std::vector<int> ids;
  for (const kern::Ref& item : items) ids.push_back(kern::GetId(item));
  return ids;
}

inline std::vector<int> FaceIds(kern::Body& body) { return Ids(kern::Faces(body)); }
inline std::vector<int> EdgeIds(kern::Body& body) { return Ids(kern::Edges(body)); }

// One edge through the points carried by a B-spline of degree 1.
inline kern::BodyPtr Polyline(std::vector<kern::Pt> points) {
  kern::NurbsCurve c;
  c.degree = 1;
  c.poles = std::move(points);
  for (std::size_t i = 0; i < c.poles.size(); ++i) c.knots.push_back(static_cast<double>(i));
  kern::BodyPtr body;
  EXPECT_TRUE(kern::EdgeFromNurbs(c, body).ok());
  return body;
}

// The body saved in the binary form and read back; null when that fails or
// gives other than one body.
inline kern::BodyPtr Reloaded(const kern::Body& body) {
  std::stringstream data;
  std::vector<kern::BodyPtr> back;
  if (!kern::SaveBodies({&body}, data, kern::DataFormat::Binary).ok() ||
      !kern::RestoreBodies(data, kern::DataFormat::Binary, back).ok() || back.size() != 1)
    return {};
  return std::move(back.front());
}

// A straight edge from a to b carried by a B-spline of degree 1.
inline kern::BodyPtr Segment(kern::Pt a, kern::Pt b) { return Polyline({a, b}); }

inline bool NearlyAt(const kern::Pt& a, const kern::Pt& b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) < 1e-6;
}

// The body's edges whose middles lie at the points, one for each point.
inline std::vector<kern::Ref> EdgesAt(kern::Body& body, const std::vector<kern::Pt>& midpoints) {
  std::vector<kern::Ref> found;
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt middle, tangent;
    if (!kern::EdgePointAndTangent(edge, 0.5, middle, tangent).ok()) continue;
    for (const kern::Pt& m : midpoints)
      if (NearlyAt(middle, m)) found.push_back(edge);
  }
  EXPECT_EQ(found.size(), midpoints.size());
  return found;
}

// The body's face nearest the point.
inline kern::Ref FaceNear(kern::Body& body, const kern::Pt& point) {
  kern::Ref face;
  kern::Pt nearest;
  double u = 0, v = 0;
  EXPECT_TRUE(kern::NearestFace(body, point, face, nearest, u, v).ok());
  return face;
}

}  // namespace kerntest
