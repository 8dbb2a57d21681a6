#pragma once
// Planar offsets of chains of straight pieces, the pieces kept joined. A
// chain is a run of polylines put end to end (each piece starts where the
// one before it ends); it is closed when its last point meets its first.
// Every piece is moved by the distance to the left of its running direction
// about the plane's normal (a negative distance moves it to the right), and
// the gaps that open between neighbouring pieces are closed by the gap mode:
//   kChainGapExtend (1): the pieces are extended or cut back to meet;
//   kChainGapRound (2): where the pieces move apart an arc about the corner
//   joins them; where they cross they are cut back to meet.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"

class EntData;

constexpr std::int16_t kChainGapExtend = 1;
constexpr std::int16_t kChainGapRound = 2;

// One piece of an offset chain: a polyline, or an arc from its first point
// through its second to its third.
struct ChainOffsetPiece {
  bool arc = false;
  std::vector<Pt3D> points;
};

// The offset of the chain's pieces in running order (arcs between the
// pieces they join). False, with nothing written, when a piece has fewer
// than two points, the pieces do not join end to end (1e-4), a piece
// doubles back on itself, or the distance is zero or not finite.
bool OffsetPolylineChain(const std::vector<std::vector<Pt3D>>& pieces, const Pt3D& normal, double distance,
                         std::int16_t gapMode, std::vector<ChainOffsetPiece>* out);

// The normal of the plane the points span (unit length, its sense from the
// hint); the hint when they lie on one line. False when they span no plane
// within 1e-6 of their extent.
bool ChainPlaneNormal(const std::vector<Pt3D>& points, const Pt3D& hint, Pt3D* normal);

// The offset of an ordered, oriented chain of line entities as new line and
// arc entities in no list, which the caller owns. False, with nothing made,
// when an entry is no plain line or polyline, the chain is not
// planar, or OffsetPolylineChain refuses it.
bool OffsetCurveListInPlane(const std::vector<EntData*>& chain, const Pt3D& normalHint, double distance,
                            std::int16_t gapMode, std::vector<EntData*>* out);
