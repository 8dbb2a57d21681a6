#pragma once
// Where circles and arcs meet other circles and straight lines, in closed
// form. Both set the count to 0 first and never write more than two points.
#include "math/pt3d.h"

class CircleClass;

// 1 done (the count may be 0), 0 no intersection (apart, nested or
// concentric), -1 the circles lie in planes that are not parallel.
short CircleCircleIntersect(CircleClass* c1, CircleClass* c2, int* outCount, Pt3D outPoints[2]);
// The segment line[0]-line[1] against the circle or arc; extend treats the
// line as infinite and the circle as full. 1 when a point was found.
short CircleLineIntersect(CircleClass* circle, const Pt3D line[2], short extend, int* outCount, Pt3D outPoints[2]);
