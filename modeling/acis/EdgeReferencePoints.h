#pragma once
// Points on the edges of an entity's body that a placement refers to by the
// edge's persistent id: the point at a fraction of the edge's range, or the
// centre of a circular edge; and the edge that passes through, or is centred
// on, a given point.
#include <cstdint>

#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;
class Xform3D;

// The centre of the edge's circle (a full circle or an arc); 0 when the
// entity has no such edge or its curve is no circle.
short EdgeCircleCentre(EntData* entity, int edgeId, Pt3D* centre);
// The point at the fraction t (0 start, 1 end) of the edge's range, along
// the edge's own direction (also for an edge running against its curve); 0
// when the edge is not found, or (the point cleared) when the kernel gives
// no point there.
short EdgePointAtFraction(EntData* entity, int edgeId, double t, Pt3D* point);

// For a circular edge (an ellipse whose radius ratio lies within 0.00001 of
// 1): its centre, radius, unit normal and swept angle, every one carried by
// the transform when one is given (else as the edge lies in model space).
// The swept angle is 360 for an edge whose carried ends lie closer than
// 0.0001, else the edge's end parameter minus its start parameter. 1 for a
// circular edge; 0 with the outs untouched for any other, or cleared when
// the kernel cannot evaluate the circle's ends.
short GetEllipseEdgeParameters(const kern::Ref& edge, const Xform3D* transform, Pt3D* centre, double* radius,
                               double* sweptAngle, Pt3D* normal);

// The first edge of the body, in kernel order, that is a circle centred
// within the tolerance of the point (centre set) or that passes within the
// tolerance of it at a fraction 0 <= t <= 1 (centre cleared, t the
// fraction). 0 when no edge qualifies.
short FindEdgeAtPoint(EntData* entity, const Pt3D& point, double tolerance, int* edgeId, double* t,
                      bool* centre);
