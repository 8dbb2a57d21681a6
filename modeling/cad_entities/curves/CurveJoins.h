#pragma once
// Curves brought in line with each other: the running direction of one
// curve matched to another's, tangent-continuous neighbours joined into one
// curve, and the control points of control-point curves faired.
#include "math/pt3d.h"

class EntData;
class zolList;

// 1 when b runs against a (the plane across a's start cuts b nearer its
// start than its end); b is then reversed unless keep is set.
short MatchCurveDirection(EntData* a, EntData* b, short keep);
// out takes every entry of in; neighbours that meet end to start within
// 0.0001 with unit tangents within 0.999 are joined, pass after pass, the
// joined curve in the first's place. The joined pair is deleted. Always 1.
short JoinTangentCurves(zolList* in, zolList* out);
// Moves the inner control points of a control-point B-spline (or a
// control-point kernel curve) towards a fair polygon, no point by more than
// limit in all, until the polygon no longer crosses the curve (at most 11
// passes). Other curves are left as they are. 0 when the curve has no
// control points.
short FairControlPoints(EntData* curve, double limit);

// One pass of fairing over n points, each move limited by MovePointLimited;
// the end points stay.
void FairingPass(Pt3D* points, int n, double* moved, double limit);
// Moves p towards target by at most what is left of limit for point i.
void MovePointLimited(Pt3D* p, const Pt3D& target, int i, double* moved, double limit);
