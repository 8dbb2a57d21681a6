#pragma once
// Placing a part once, without an assembly: the whole rigid motion is worked
// out first, then a linked copy of the part is made there (the part stays in
// the model behind it). A part that is already a linked copy is moved
// itself. One undo group holds the change; when nothing can be placed the
// model is left as it was.
#include "math/Xform3D.h"
#include "math/pt3d.h"

class EntData;

// Mate: the moving face turned to face the fixed one, moved along the fixed
// normal into its plane and the offset beyond. 1 when placed.
short DirectMate(EntData* moving, EntData* fixed, int faceA, double uA, double vA, int faceB, double uB, double vB,
                 double offset);
// Align: axes of two cylinders or cones made one line, else two planes made
// one plane facing the same way (offset along the fixed normal), else two
// spheres made concentric. 1 when placed.
short DirectAlign(EntData* moving, EntData* fixed, int faceA, double uA, double vA, int faceB, double uB, double vB,
                  double offset);
// The motions alone: 1 with the transform when the faces are of the kind.
short DirectAlignAxes(EntData* moving, EntData* fixed, int faceA, int faceB, Xform3D* motion);
short DirectAlignPlanes(EntData* moving, EntData* fixed, int faceA, double uA, double vA, int faceB, double uB,
                        double vB, double offset, Xform3D* motion);
short DirectAlignCentres(EntData* moving, EntData* fixed, int faceA, int faceB, Xform3D* motion);
short DirectMateMotion(EntData* moving, EntData* fixed, int faceA, double uA, double vA, int faceB, double uB,
                       double vB, double offset, Xform3D* motion);
// The centroid of the solid's body; the origin when it has none.
Pt3D GetSolidCentroid(EntData* solid);
