#pragma once
// Rounding a chain of tangent edges with a radius that changes along it.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// A radius given at a point of an edge: the point lies at the fraction of
// the edge's parameter range (0 at its start, 1 at its end, along the edge's
// own direction).
struct RadiusPoint {
  Ref edge;
  double fraction = 0;
  double radius = 0;
};

// One pair of the radius law: the relative position along the rounded chain
// (0 at its start, 1 at its end, by arc length) and the radius there.
struct RadiusAt {
  double u = 0;
  double radius = 0;
};

// The radius law the points give on the chain of tangent edges through the
// first point's edge, in order along the chain; where the points leave the
// chain's ends open, the nearest point's radius holds to the end. Fails when
// a point's edge is gone or lies off that chain, or a radius is not above 0.
Outcome RadiusLawOnChain(const Body& body, const std::vector<RadiusPoint>& points, std::vector<RadiusAt>& law);

// Rounds the chain of tangent edges through the edge with the radius law
// (at least two pairs, u rising from 0 to 1) into a new body; the body is
// unchanged. Ids, colours and sides are carried as by Fillet. The user's
// interrupt ends it with err::Interrupted.
Outcome VariableFillet(const Body& body, const Ref& edge, const std::vector<RadiusAt>& law, BodyPtr& out);

}  // namespace kern
