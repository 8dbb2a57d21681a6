#pragma once
// Which point of a measured curve a dimension's defining point is attached
// to, kept in AttachCode1/AttachCode2 so that the point follows when the
// curve changes. A code of 0 or more is the index of one of the curve's
// defining points; the negative codes name points of the curve itself.
#include "math/pt3d.h"

class EntData;

namespace AttachCode {
constexpr int kStart = -1;
constexpr int kMiddle = -2;
constexpr int kEnd = -3;
constexpr int kCentre = -4;
constexpr int kNone = -10;
}  // namespace AttachCode

// The code of the curve point that lies at the point: the centre of a
// circle or ellipse, the start, middle (lines only) or end of a plain
// curve, else a defining point of the entity, else kNone.
int FindAttachCode(EntData* curve, const Pt3D& point);
// The point a code names on the curve; the origin where it names none.
Pt3D AttachPoint(EntData* curve, int code);
