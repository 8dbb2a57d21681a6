#pragma once
// The pieces of a hidden-line scene along their curves, and the hidden
// pieces that a visible piece covers in the drawing: where a visible edge
// lies over a hidden one (the back edges of a box seen along an axis), the
// drawing shows the visible edge alone.
#include <vector>

class BRepAdaptor_Curve;
class HLRAlgo_Projector;

namespace kern::detail {

// Visibility codes of the pieces, as the scene's segments give them.
constexpr short kPieceVisible = 0;
constexpr short kPieceCovered = 1;
constexpr short kPieceHidden = 2;

// A stretch of a curve, by the curve's own parameters.
struct Interval {
  double from, to;
  short code;
};

// One curve of the scene and its pieces, in order along it.
struct CoverCurve {
  const BRepAdaptor_Curve* curve;
  std::vector<Interval>* parts;
};

// Every stretch of a hidden piece whose image through the projector lies on
// the image of a visible piece (of any curve) becomes a covered piece; the
// pieces keep covering their curves once, in order. Stretches shorter than
// slack are not split off.
void CoverHiddenPieces(const HLRAlgo_Projector& projector, const std::vector<CoverCurve>& curves, double slack);

}  // namespace kern::detail
