#pragma once
// Curves projected onto a plane along its normal by the kernel, exactly:
// the projection of a line is a line, of an arc seen square an arc, of a
// tilted circle an ellipse, of a B-spline a B-spline with the same knots.
// Curves in space project as well as flat ones: the projection needs no
// sheet to land on.
#include "math/pt3d.h"

class EntData;

// The new curve, at the source's display level, in *out (the caller owns
// it). 0 with *out null for a curve that gives no wire, a zero normal, or a projection that collapses (a curve standing
// square on the plane); a kernel failure is reported when report is set.
short ProjectCurveToPlane(EntData* curve, Pt3D planePoint, Pt3D planeNormal, short report, EntData** out);
