#pragma once
// The transforms and the plane, axis and factor arithmetic of the Translate,
// Rotate, Scale and Mirror tools, apart from any input, so that each can be
// checked on plain numbers.
#include <optional>

#include "math/Xform3D.h"
#include "math/pt3d.h"

namespace xformtools {

// The move from `from` to `to`: type translation, cached origin the offset.
Xform3D TranslationXform(const Pt3D& from, const Pt3D& to);
// Scale about the base point by (sx, sy, sz): type scale, cached origin the
// base, cached scale sx.
Xform3D ScaleXformAbout(const Pt3D& base, double sx, double sy, double sz);
// Reflection in the plane through the point with the unit normal: type
// mirror, cached origin the point, cached X axis the normal.
Xform3D MirrorXformAbout(const Pt3D& normal, const Pt3D& point);

// The unit normal of the plane that holds the line p0-p1 and the work
// plane's normal; none when the points coincide or the line runs along the
// work plane's normal.
std::optional<Pt3D> MirrorNormalFromLine(const Pt3D& p0, const Pt3D& p1, const Pt3D& workNormal);
// The unit normal of the plane through three points; none when they are on
// one line.
std::optional<Pt3D> MirrorNormalFromPoints(const Pt3D& p0, const Pt3D& p1, const Pt3D& p2);
// The fixed normal of the one-point plane modes 2 (XY), 3 (YZ) and 4 (XZ).
std::optional<Pt3D> MirrorNormalOfMode(int mode);
// A stored mirror mode rounded to the whole number 1..5; none outside.
std::optional<int> MirrorModeOf(double stored);

// The rotation axis of the axis mode for a stored choice: 0 and 1 the work
// plane's normal, 2 X, 3 Y, 4 Z; none for 5 (two picked points) and others.
std::optional<Pt3D> FixedRotateAxis(int choice, const Pt3D& workNormal);

struct ThreePointTurn {
  Pt3D axis;
  double degrees = 0;
};
// The turn about the pivot p0 that brings the direction of p1 onto the
// direction of p2: axis the reversed right-hand normal of (p0 - p1) x
// (p2 - p1) (the reversed work plane's normal for collinear points), angle
// 0..360. None when any two of the points coincide.
std::optional<ThreePointTurn> TurnFromThreePoints(const Pt3D& p0, const Pt3D& p1, const Pt3D& p2,
                                                  const Pt3D& workNormal);

// The uniform factor |base-target| / |base-reference|; none when either
// distance is 1e-6 or less.
std::optional<double> ScaleFactorFromPoints(const Pt3D& base, const Pt3D& reference, const Pt3D& target);

// A bar text read as a number: "." decimal separator in every locale, a text
// that does not parse gives 0.
double BarNumber(const char* text);

}  // namespace xformtools
