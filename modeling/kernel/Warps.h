#pragma once
// Bending, twisting and stretching bodies. None of these maps is affine, so
// the body's geometry is turned into splines whose poles are moved by the
// map; the splines are refined until the moved poles follow the moved
// geometry within a tenth of ResFit, and the result must pass the check.
// Ids, colours and sides are carried. A body that cannot be fitted within
// the limits, or whose result fails the check, is left as it was and the
// outcome says why. Angles are in radians.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// How smoothly a twist or stretch fades in and out at the ends of its
// region: 0 linear, 1 tangent-continuous, 2 curvature-continuous.
inline constexpr int kWarpContinuityMax = 2;

// Bends the part of the body beyond `root` along `neutralAxis` round an axis
// at right angles to the neutral axis and to `direction`, lying `radius` from
// the root on the side `direction` points to. The neutral plane (through the
// root, normal to `direction`) keeps its length; the bent region is
// radius * |angle| long, and what lies beyond it is turned rigidly by the
// angle. A negative angle bends against `direction`. With `centred` the bent
// region is centred on the root and both sides turn by half the angle. The
// body must lie on the near side of the bend's centre.
Outcome Bend(Body& body, const Pt& root, const Pt& neutralAxis, const Pt& direction, double radius, double angle,
             bool centred);

// Twists the body about the axis from `start` to `end`: sections through the
// start turn by `startAngle`, sections through the end by `endAngle`, those
// between by angles blended with the continuity, and the parts beyond the
// ends turn rigidly with their end.
Outcome Twist(Body& body, const Pt& start, const Pt& end, double startAngle, double endAngle, int continuity);

// Stretches the body along the axis from `start` to `end`: what lies at the
// start moves `firstDistance` along the axis, what lies at the end
// `secondDistance`, the region between is stretched with the continuity and
// the parts beyond the ends move with their end. The distances must not fold
// the region over itself.
Outcome Stretch(Body& body, const Pt& start, const Pt& end, double firstDistance, double secondDistance,
                int continuity);

// Lays the body along the curve (an edge): the line from `start` towards
// `end` goes onto the curve by arc length from the curve's start, and
// `direction` (its part at right angles to the line) turns with the curve's
// tangent by the least rotation. Beyond the curve's ends the body carries on
// along the end tangents.
Outcome BendToCurve(Body& body, const Pt& start, const Pt& end, const Pt& direction, const Ref& curve);

}  // namespace kern
