#pragma once
// End slopes of through-point B-splines and handles of B-splines with a
// slope point per through point (the "Bezier" form: n anchors, then the
// handle of anchor i at index n + i): freed or recomputed, reversed, and
// handle lengths made even. Each edit erases nothing and draws nothing; it
// regenerates the curve when it changed it and says whether it did.
#include <cstdint>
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
