#pragma once
// Planar offsets of chains that hold arcs, ellipses and splines: the curves'
// edges joined into one wire and offset by the kernel, so that the pieces
// stay joined. Chains of plain lines are offset exactly by
// OffsetCurveListInPlane (OffsetLineChain.h).
#include <cstdint>
#include <vector>

#include "math/pt3d.h"

class EntData;

// The offset of an ordered, oriented chain of curves as new entities in no
// list, which the caller owns: straight pieces become lines, circular ones
// arcs, the others kernel curves. The distance moves the chain to the left
// of its running direction about the plane's normal (its sense from the
// hint), a negative one to the right; gap mode kChainGapExtend or
// kChainGapRound. False, with nothing made, when a curve has no edge, the
// chain is not planar or the kernel refuses the offset.
bool OffsetCurveChainInKernel(const std::vector<EntData*>& chain, const Pt3D& normalHint, double distance,
                              std::int16_t gapMode, std::vector<EntData*>* out);

// The offset of one curve by the kernel, as the curve base's offset service
// gives it: a positive distance moves the curve to the right of its running
// direction about the normal (along tangent x normal), a negative one to
// the left. A new entity in no list (a line or an arc when the result is
// straight or round); null when the curve has no single edge or no offset.
EntData* OffsetCurveEntity(EntData* curve, const Pt3D& normal, double distance);
