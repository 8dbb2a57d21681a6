#pragma once
// Kernel edges that stand for curve entities in the questions asked of two
// curves together (meetings, distances, overlaps). A curve bound to a kernel
// edge gives that edge; any other curve gets the edge its kind's builder
// makes (CurveEdgeBuilders.h), and polylines and polygons one edge along
// all their points; the edges made live as long as the holder.
#include <vector>

#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;
struct CircleShape;

class CurveEdgeForms {
 public:
  explicit CurveEdgeForms(const EntData* curve);
  // The edges in order along the curve; empty when the entity has none.
  const std::vector<kern::Ref>& Edges() const { return edges_; }
  bool Empty() const { return edges_.empty(); }
  // The bodies the edges belong to, one per edge.
  std::vector<const kern::Body*> Bodies() const;

 private:
  void Keep(kern::BodyPtr body);
  std::vector<kern::BodyPtr> owned_;
  std::vector<kern::Ref> edges_;
};

// An edge along the polyline through the points; null with fewer than two
// distinct points.
kern::BodyPtr PolylineEdge(const std::vector<Pt3D>& points);
// The edge of the circle or arc of the shape, running as its sweep does.
kern::BodyPtr CircleShapeEdge(const CircleShape& shape);
