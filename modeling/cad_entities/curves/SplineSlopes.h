#pragma once
// End slopes of through-point B-splines and handles of B-splines with a
// slope point per through point (the "Bezier" form: n anchors, then the
// handle of anchor i at index n + i): freed or recomputed, reversed, and
// handle lengths made even. Each edit erases nothing and draws nothing; it
// regenerates the curve when it changed it and says whether it did.
#include <cstdint>
#include <functional>
#include <span>

#include "math/pt3d.h"

class EntData;
struct PickRecord;

// The anchor of a Bezier-form curve nearest to the point: true with its
// index and position; false (index -1) for other curves or no anchor.
bool NearestBezierAnchor(EntData* curve, const Pt3D& point, int* index, Pt3D* anchor);

// Frees the end slopes the record's hits name (through-point curves) or
// recomputes the handles of the hit anchors from their neighbours, all of
// them when there is no hit (Bezier form).
bool ResetSlope(EntData* curve, const PickRecord& record);
// Turns the slopes or handles the records' hits name the other way, each at
// most once; a reversed end slope becomes fixed.
bool ReverseSlope(EntData* curve, std::span<const PickRecord> records);
// Gives the handles of the hit anchors half the shorter chord to their
// neighbouring anchors as length, keeping their directions (Bezier form).
bool NormaliseBezierHandles(EntData* curve, const PickRecord& record);

// The unit tangent of a curve at the point of it nearest to p, in the sense
// of v; zero when the curve has none there.
Pt3D CurveDirectionAt(const Pt3D& v, const Pt3D& p, EntData* curve);
// The end slope (through points), end leg (control points) or handle
// (Bezier form) nearest the pick gets the direction choose gives for its
// present vector; choose answers false to leave it. Through-point slopes
// become fixed.
bool SlopeFromDirection(EntData* curve, const Pt3D& pick, const std::function<bool(const Pt3D&, Pt3D*)>& choose);
// The slope or handle the record names turned to the angle in degrees from
// xAxis about normal, its length kept; control-point curves stay.
bool SetSlopeAngle(EntData* curve, const PickRecord& record, double degrees, const Pt3D& xAxis, const Pt3D& normal);
// The present angle in degrees of the slope or handle the record names,
// from xAxis about normal; false when it names none.
bool CurrentSlopeAngle(EntData* curve, const PickRecord& record, const Pt3D& xAxis, const Pt3D& normal,
                       double* degrees);
