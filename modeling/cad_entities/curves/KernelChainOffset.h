#pragma once
// Planar offsets of curves and of chains that hold arcs, ellipses and
// splines: the curves' edges joined into wires and offset by the kernel, so
// that the pieces stay joined. Chains of plain lines are offset exactly by
// OffsetCurveListInPlane (OffsetLineChain.h).
#include <cstdint>
#include <vector>

#include "kernel/Outcome.h"
#include "math/pt3d.h"

class EntData;

// The offset of an ordered, oriented chain of curves as new entities in no
// list, which the caller owns (OffsetCurveWires in the plane the chain's
// points span, its normal's sense from the hint). The distance moves the
// chain to the left of its running direction about that normal, a negative
// one to the right; gap mode kChainGapExtend or kChainGapRound. False, with
// nothing made, when no curve gives a wire, the chain is not planar or the
// kernel refuses the offset.
bool OffsetCurveChainInKernel(const std::vector<EntData*>& chain, const Pt3D& normalHint, double distance,
                              std::int16_t gapMode, std::vector<EntData*>* out);

// The wires of the listed curves offset in their plane (unit normal) by
// the kernel: each curve's wire united with the one before when they meet
// end to end, else kept beside it, every wire offset on its own (gap mode
// kChainGapRound rounds the gaps, every other mode extends the pieces to
// meet). The pieces come back as new entities in no list at the display
// level, each of the kind that stands for its edge (a line, an arc, an
// ellipse or a B-spline). An outcome that is not ok, with nothing made,
// when no curve gives a wire, the kernel refuses an offset or a piece gives
// no curve.
kern::Outcome OffsetCurveWires(const std::vector<EntData*>& curves, const Pt3D& normal, double distance,
                               std::int16_t gapMode, std::uint8_t displayLevel, std::vector<EntData*>* out);

// The offset of one curve by the kernel, as the curve base's offset service
// gives it: a positive distance moves the curve to the right of its running
// direction about the normal (along tangent x normal), a negative one to
// the left. The pieces of a curve of several edges are joined into one. 1
// with a new entity in no list in *out, at the curve's display level and of
// the kind that stands for the offset (a line, an arc, an ellipse or a
// B-spline); 0 with *out null when the curve gives no wire, the kernel
// makes no offset or its pieces cannot be joined. The tolerance is unused.
short OffsetCurveEntity(EntData* curve, Pt3D normal, double distance, double tolerance, EntData** out);
