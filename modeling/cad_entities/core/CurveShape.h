#pragma once
// The plane and the shape of a curve: the curve classes that know their
// plane exactly (circles, splines, ellipses) install it per kind; every
// other curve finds it from its tangents.
#include "math/pt3d.h"

class CurveClass;
class EntData;

// The unit normal and a point of the curve's own plane; false when the class
// cannot tell (the generic rule then applies).
using CurveOwnPlaneFn = bool (*)(CurveClass* curve, Pt3D* normal, Pt3D* point);
void InstallCurveOwnPlane(int kind, CurveOwnPlaneFn fn);

// The point at t1 and the unit normal of the tangents at t1 and t2: 1, or 0
// with the work plane's normal when the tangents are parallel.
short PlaneNormalFromTangents(CurveClass* curve, double t1, double t2, Pt3D* outPoint, Pt3D* outNormal);

// Lines (whatever their shape) and straight curves: 1 with the unit
// direction from start to end and the point at t = 0.5, each when asked
// for; else 0 and nothing written.
short GetStraightInfo(EntData* curve, Pt3D* outDirection, Pt3D* outMidpoint);

// The work plane's normal, (0, 0, 1) without a work plane.
Pt3D WorkPlaneNormal();
