#pragma once
// A sketch's frame kept consistent with the geometry around it: its two axis
// lines made and aligned, its plane, axes and contents carried along when
// its support or its plane moves, its planar region body made again from
// its profile, and sketches moved between their frame and the world frame.
// A frame is an origin (the sketch solid's first point), a unit normal and
// a unit X direction; Y is normal x X.
#include "cad_entities/core/SketchLinks.h"
#include "math/Xform3D.h"
#include "math/pt3d.h"

class EntData;

struct SketchAxes {
  Pt3D origin, normal, xDir;
};

// The frame the sketch solid keeps; false for anything but a sketch solid.
bool SketchFrameOf(EntData* sketch, SketchAxes* out);
// The rigid transform carrying frame a onto frame b.
Xform3D FrameToFrame(const SketchAxes& a, const SketchAxes& b);

// The sketch's first and second axis lines; null where one is missing.
EntData* SketchAxisLine(EntData* sketch, int n);
// Makes the missing axis lines: the first from the origin along X (red),
// the second along Y (blue), appended and linked to the sketch.
void EnsureSketchAxes(EntData* sketch);
// Moves both axis lines (when both exist) onto the sketch's frame. 1.
short AlignSketchAxes(EntData* sketch);

// After a rigid transform of a sketch plane: the plane settles on its
// support face again (when it has one and the face is found along the
// normal), the axis lines follow the plane and the sketch follows both.
void SketchPlaneMoved(EntData* plane, const Xform3D& xform);
// The sketch solid's rebuild: its frame taken from its support face (or its
// plane), plane and contents moved onto it, and with axesFlag the axis lines
// too; the result is RebuildSketchRegion's, or 0 when nothing was done.
short UpdateSketchFromSupport(EntData* sketch, short axesFlag);
// Moves the contents' curves, points and constraints (and with axesFlag the
// axis lines) from the sketch's frame onto the new one, which the sketch
// then keeps. 1.
short TransformSketch(EntData* sketch, const EntityList& contents, const Pt3D& newNormal, const Pt3D& newX,
                      const Pt3D& newOrigin, short axesFlag);
// Moves the plane from the sketch's frame onto the new one, unless it lies
// there already (within 0.001). 1.
short MoveSketchPlane(EntData* sketch, const Pt3D& newNormal, const Pt3D& newX, const Pt3D& newOrigin,
                      EntData* plane);
// The sketch's body made again as the planar region of its profile when a
// surface or solid depends on it; a profile that does not close keeps the
// old body. 1.
short RebuildSketchRegion(EntData* sketch);
// Moves the contents and axis lines from the sketch frame to the world
// frame (out: the transform used); false for a sketch without a normal.
bool TransformSketchToWorld(EntData* sketch, const EntityList& contents, Xform3D* out);
// The way back from the world frame onto the sketch frame. 1.
short TransformSketchFromWorld(EntData* sketch, const EntityList& contents);
// Turns a dimension's three direction vectors (its own axes) by the
// transform, through the turner the dimensions' library installs.
void TransformDimensionAxes(EntData* dimension, const Xform3D& xform);
using DimensionAxesTurner = void (*)(EntData* dimension, const Xform3D& xform);
void SetDimensionAxesTurner(DimensionAxesTurner turner);

// After a rigid transform of a solid: the sketches on its faces take the
// same transform (plane, frame, contents, dimensions' planes and axis
// lines), so they turn with the faces and not only move with them.
void CarrySketchesWithSupport(EntData* support, const Xform3D& xform);

// Lets the sketch solid's rebuild, the sketch plane's transform and a solid's
// rigid transform reach the operations above.
void InstallSketchFrameFollowing();
