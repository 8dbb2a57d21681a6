#pragma once
// What a pen adds to the lines it draws, apart from any device: the outlines
// of its arrowheads and the device width of its line weight. The display
// draws them; exporters write them as they are.
#include "math/pt3d.h"

class Pen;

// Room an outline list needs: one head is at most 6 points.
constexpr int kArrowHeadPoints = 6;
constexpr int kArrowOutlineRoom = 2 * kArrowHeadPoints;

// The outlines of one head, from its tip, a point of the shaft and the
// normal of the plane it lies in; length along the shaft, width across.
void ChevronPoints(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, double width, int* count,
                   Pt3D* out);
void TrianglePoints(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, double width, int* count,
                    Pt3D* out);
void SlashPoints(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, short left, int* count,
                 Pt3D* out);
void DatumPoints(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, int* count, Pt3D* out);
void CrossPoints(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, int* count, Pt3D* out);
// The outline of kinds 1, 2, 3, 5, 6 and 11; other kinds leave both
// outputs untouched.
void ArrowHeadPoints(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, double width,
                     short kind, int* count, Pt3D* out);
// For export writers, the heads lying in the current view's plane. In:
// count points of the line in points (room for kArrowOutlineRoom). Out: the
// start head's outline followed by the end head's, count their total and
// startCount (when given) the start's part; count 0 means no outline (also
// without a current view). A slash head clears closed, which the caller
// sets beforehand.
void PenArrowOutlines(int* count, Pt3D* points, const Pen* pen, short* closed, int* startCount = nullptr);

// The widest line a device is asked for, in pixels.
constexpr short kMaxLinePixels = 400;
// A line width in inches on a device of the resolution (pixels per inch),
// rounded: 1 to kMaxLinePixels (1 for a width that is not a number).
short LineWidthPixels(double inches, double pixelsPerInch);
