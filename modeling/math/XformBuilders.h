#pragma once
// Transforms built from geometric descriptions. Angles in degrees;
// counterclockwise is the right-hand sense about the axis.
#include "math/Xform3D.h"

// Counterclockwise about the axis through the pivot; caches type 2, the
// angle, the unit axis (XAxis) and the pivot (Origin).
void Xform3DRotation(const Pt3D& pivot, const Pt3D& axis, double degrees, Xform3D* out);
// The point turned by that rotation.
Pt3D Pt3DRotatedAbout(const Pt3D& point, const Pt3D& pivot, const Pt3D& axis, double degrees);
// The inverse of Xform3DRotation for the same arguments.
void Xform3DRotationClockwise(Xform3D* out, const Pt3D& pivot, const Pt3D& axis, double degrees);
// Mirror across the plane through the origin with the unit normal, written
// into a transform that holds the identity.
short Xform3DMirror(const Pt3D& normal, Xform3D* xf);
// A move by the offset; caches type 1 and the offset (Origin).
void Xform3DTranslationBy(const Pt3D& offset, Xform3D* out);
// Scale by (sx, sy, sz) about the centre; caches type 4, the X factor as
// the scale and the centre (Origin).
void Xform3DScaleAbout(const Pt3D& centre, double sx, double sy, double sz, Xform3D* out);
// Mirror across the plane through the point with the unit normal; caches
// type 8, the point (Origin) and the normal (XAxis).
void Xform3DMirrorAbout(const Pt3D& point, const Pt3D& normal, Xform3D* out);
// Mirror across the plane through the point that holds the direction and the
// normal.
void Xform3DMirrorAboutLine(Xform3D* out, const Pt3D& point, const Pt3D& direction, const Pt3D& normal);
// Rigid transform carrying one frame onto another; axes are (X, Y, Z) of
// which X and Z are used.
short Xform3DAlignFrames(const Pt3D& fromOrigin, const Pt3D fromAxes[3], const Pt3D& toOrigin, const Pt3D toAxes[3],
                         Xform3D* out);
void Xform3DAlignAxes(const Pt3D& point, const Pt3D fromAxes[3], const Pt3D& ignored, const Pt3D toAxes[3],
                      Xform3D* out);
short Xform3DFromNormal(const Pt3D& normal, Xform3D* out);
// Frame axes of a unit normal by the 1/64 arbitrary-axis rule; with a
// transform, also the frame (transposed: frame to world).
void Pt3DArbitraryAxes(const Pt3D& normal, Pt3D* xAxis, Pt3D* yAxis, Xform3D* xf, short transpose);
// Two unit axes with (axis1, axis2, direction) right-handed.
short Pt3DAxesFromDirection(Pt3D direction, Pt3D* axis1, Pt3D* axis2);
void Xform3DFromDirection(Pt3D direction, Pt3D* axis1, Pt3D* axis2, Xform3D* xf, short transpose);
