#pragma once
// Shared test helpers: bodies with numbered faces and edges.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "kernel/Attributes.h"
#include "kernel/Body.h"
#include "kernel/NurbsCurve.h"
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

}  // namespace kerntest
