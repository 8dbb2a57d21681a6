#pragma once
// Imprints: curves and entities traced on a copy of a target's body, whose
// faces are then handed back one sheet each (construction type 55, the
// split-by-curves command).
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

class EntData;
class zolList;

inline constexpr double kOnTarget = 0.001;
inline constexpr double kCurveImprintResAbs = 0.01;
inline constexpr int kOnTargetSamples = 20;
inline constexpr double kProjectionBackOff = 10.0;
inline constexpr double kLeastDiskRadius = 1000.0;

// Every entry of the list imprinted in turn on a copy of the target's body,
// stopping at the first that fails (reported) or at the user's interrupt;
// then one two-sided sheet per face of the imprinted copy, with fresh ids,
// appended to sheets. The target is not changed. 1 when all went well.
short ImprintCurvesToFaceSheets(EntData* target, zolList* entries, std::vector<kern::BodyPtr>& sheets);

// One entry imprinted on the body (a copy of the target's): a curve by how
// it was made, else directly or after projecting it; a plane surface as a
// disk reaching over the whole target; a solid's or kernel surface's body
// by the line where it cuts the body. Other entities leave the body as it is.
kern::Outcome ImprintEntityOnBody(EntData* entry, kern::BodyPtr& body, EntData* target);

// The curve on the body: directly when its samples all lie within kOnTarget
// of the target's faces; else a copy pulled onto the target's first face;
// else moved back kProjectionBackOff and projected along the largest gap.
kern::Outcome ImprintCurveOnBody(EntData* curve, kern::BodyPtr& body, EntData* target);

// The plane surface as a disk about its centre, as wide as the target's box
// diagonal (at least kLeastDiskRadius), imprinted on the body; anything but
// a plane surface leaves the body as it is.
kern::Outcome ImprintPlaneDisk(EntData* plane, kern::BodyPtr& body, EntData* target);

// A curve pulled onto the face of the target with the id (-1: its first
// face). 1 with the new curve in *out (the caller owns it), else 0.
short ProjectCurveOnFace(EntData* curve, EntData* target, int faceId, EntData** out);
