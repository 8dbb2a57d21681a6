#pragma once
// Curve and surface entities made from law texts (kernel/Laws.h): the edge
// or the one-face sheet that follows the law over the given ranges. A law
// the kernel refuses, or one it cannot follow, is reported to the user and
// makes nothing. The entities are in no list: the caller owns them.
class EntData;

// 1 with the curve entity that stands for the law edge (a B-spline for a
// polynomial one, else a kernel curve) at display level 2 in out; 0, with
// out null, otherwise.
short LawCurveEntity(const char* law, double start, double end, EntData** out);
// 1 with a kernel surface of subtype 225 holding the sheet in out; 0
// otherwise.
short LawSurfaceEntity(const char* law, double u0, double u1, double v0, double v1, EntData** out);
