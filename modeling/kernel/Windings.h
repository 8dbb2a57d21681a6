#pragma once
// Free edges that wind about an axis: a helix of constant radius, a spring
// whose radius tapers along its axis (both made exactly as a straight line
// in the parameters of a cylinder or cone), and a flat spiral whose radius
// grows by the same width every turn (a fitted spline). Right-handed
// windings turn counter-clockwise seen from the axis's end.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The helix about the axis from base to axisEnd, starting at the radius in
// the direction of startDirection (made square to the axis), rising by
// pitch every turn until it reaches axisEnd's height.
Outcome HelixEdge(const Pt& base, const Pt& axisEnd, const Pt& startDirection, double radius, double pitch,
                  bool rightHanded, BodyPtr& out);

// The spring about the axis (base, axis: direction and height) that starts
// at startPoint and turns through turnAngle radians while it rises the
// axis's length, its radius changing at the taper angle (radians, positive
// widening; 0 a helix).
Outcome SpringEdge(const Pt& base, const Pt& axis, const Pt& startPoint, double taper, bool rightHanded,
                   double turnAngle, BodyPtr& out);

// The flat spiral about the centre in the plane square to normal, starting
// at centre + startVector and moving out by width every turn while it
// turns through angle radians.
Outcome SpiralEdge(const Pt& centre, const Pt& normal, const Pt& startVector, double width, double angle,
                   bool rightHanded, BodyPtr& out);

}  // namespace kern
