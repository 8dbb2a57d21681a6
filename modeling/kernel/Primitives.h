#pragma once
// Primitive solids.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// A block of the given sizes centred at the origin, edges along the axes.
Outcome Block(double sizeX, double sizeY, double sizeZ, BodyPtr& out);
// A block between two opposite corners.
Outcome Block(const Pt& corner1, const Pt& corner2, BodyPtr& out);

// Cylinder or truncated cone from the centre of the base to the centre of the
// top. The base is an ellipse with the given major radius and minor/major
// ratio; the top has topRadius along the major axis and the same ratio. The
// major axis points towards xPoint when given (projected onto the base plane).
Outcome CylinderCone(const Pt& base, const Pt& top, double majorRadius, double ratio,
                     double topRadius, const Pt* xPoint, BodyPtr& out);

Outcome Sphere(const Pt& centre, double radius, BodyPtr& out);

// Torus about the z axis through the centre.
Outcome Torus(const Pt& centre, double majorRadius, double minorRadius, BodyPtr& out);

}  // namespace kern
