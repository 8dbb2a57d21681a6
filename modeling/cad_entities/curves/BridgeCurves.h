#pragma once
// Bridges between the ends of two curves: the cubic control-point bridge
// whose inner points follow the end tangents, and its reshaped form of two
// degrees more that also meets the curvature at both ends.
#include "math/pt3d.h"

class ACurveClass;
class BSplClass;
class EntData;

// Which end of the curve lies nearer the point: 1 (the end at parameter 1)
// when the point's foot lies past the middle of the parameter range, else 0;
// -1 when the curve cannot be asked.
short BridgeEndNear(EntData* curve, const Pt3D& point);

// The end's point and the derivative pointing away from the curve: the
// curve's derivative at parameter 1, the reversed one at parameter 0. The
// curvature vector too when asked. False when the curve cannot be evaluated.
bool BridgeEndValues(EntData* curve, short end, Pt3D* point, Pt3D* outward, Pt3D* curvature);

// The cubic bridge (B-spline subtype 3, regenerated, not listed) from the
// end of a to the end of b on the control points Pa, Pa + Da, Pb + Db, Pb
// with the outward derivatives. Null when the ends coincide within 1e-6 or
// a derivative is zero.
BSplClass* MakeBridgeCurve(EntData* a, short endA, EntData* b, short endB);

// The reshaped bridge of the bridge's degree plus two at the same two ends:
// it matches position, tangent and curvature at both, with speed the chord
// length at each end, and bends as little as it can in between. 1 with a
// new control-point kernel curve (not listed) in *out, 0 when any step fails.
short DeformBridgeCurve(EntData* a, short endA, EntData* b, short endB, const BSplClass* bridge, EntData** out);
