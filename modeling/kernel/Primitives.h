#pragma once
// Primitive solids.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

#include <vector>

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

// A regular polygon of `sides` corners (3 to 1000) in the xy plane, its first
// corner at radius along +x and its y coordinates multiplied by ratio, swept
// along z from -height/2 to +height/2.
Outcome Prism(int sides, double radius, double ratio, double height, BodyPtr& out);
// The same base at z = -height/2 narrowing to a copy of radius topRadius at
// +height/2, or to an apex on the z axis when topRadius is 0.
Outcome Pyramid(int sides, double radius, double ratio, double height, double topRadius, BodyPtr& out);
// An ellipsoid centred at the origin with the semi-axes a, b, c along x, y, z.
Outcome Ellipsoid(double a, double b, double c, BodyPtr& out);
// A planar closed outline (the last point may repeat the first) swept by
// thickness along the unit direction. A positive draft angle in degrees
// moves every side inwards as it rises; the top outline keeps all its
// corners or the slab is refused.
Outcome Slab(const std::vector<Pt>& outline, const Pt& direction, double thickness, double draftDegrees,
             BodyPtr& out);

}  // namespace kern
