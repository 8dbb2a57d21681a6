#pragma once
// Bend, twist and stretch features: each deforms a copy of the source's
// body with the parameters its target holds and binds the result to the
// target. 1 when the target's body was replaced; 0 otherwise, the target
// keeping its previous body. A source without a body fails without a
// message; refused values and kernel failures are reported once, naming the
// target. Angles are in degrees.
#include <cstdint>

#include "math/pt3d.h"

class EntData;

struct AcisBendParams {
  Pt3D root;          // on the neutral plane, where the bend starts
  Pt3D neutralAxis;   // along the part that is bent
  Pt3D direction;     // the side the bend turns to
  double radius = 0;
  double degrees = 0;
  std::int16_t option = 0;  // 1: the bend is centred on the root
};

short AcisBendSolid(EntData* source, EntData* target, const AcisBendParams& params);

// Lays a copy of the source's body along the curve entity's edge: the line
// from points[0] to points[1] goes onto the curve; the bend direction is the
// part of points[3] - points[2] at right angles to that line.
short AcisBendToCurve(EntData* source, EntData* curve, EntData* target, const Pt3D (&points)[4]);

// Continuity is the number minus 1, truncated toward zero (0 linear, 1
// tangent-continuous, 2 curvature-continuous; outside values are clamped).
short AcisTwistSolid(EntData* source, EntData* target, const Pt3D& start, const Pt3D& end, double startDegrees,
                     double endDegrees, double continuityNumber);
short AcisStretchSolid(EntData* source, EntData* target, const Pt3D& start, const Pt3D& end, double distance,
                       double continuityNumber);

// The continuity a twist or stretch passes for its number: the number minus
// 1 truncated toward zero; a value that is not a number gives 0.
int WarpContinuity(double continuityNumber);
