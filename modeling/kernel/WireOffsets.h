#pragma once
// Planar wire offsets: the edges of a flat wire moved sideways in its plane
// as one piece, so that the offset pieces stay joined.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// How the gaps that open at the corners between offset pieces are closed:
// the neighbouring pieces extended until they meet (curved pieces along
// their end tangents), or an arc about the corner.
enum class WireGap { Extend, Round };

// What an offset piece is, by its shape.
enum class PieceShape { Curve = 0, Line = 1, Arc = 2 };

struct WireOffsetPiece {
  BodyPtr edge;  // a free edge
  PieceShape shape = PieceShape::Curve;
  Pt start, middle, end;
};

// The wire of the body's edges (joined end to end in their order) offset in
// its plane, whose normal is given, by the distance: a positive distance
// moves it to the left of its running direction about the normal, a
// negative one to the right. The pieces come in running order, running the
// wire's way. BadArgument for a zero or non-finite distance, a zero normal
// or edges that do not make one flat wire across that normal;
// AlgorithmError when the offset cannot be made.
Outcome OffsetPlanarWire(const Body& wire, const Pt& normal, double distance, WireGap gap,
                         std::vector<WireOffsetPiece>& pieces);

// The edge's curve moved sideways across its tangent and the normal: a
// positive distance to the left of its running direction about the normal,
// a negative one to the right. Straight and round results are marked as
// such. BadArgument for a zero or non-finite distance, a zero normal or a
// stale edge; AlgorithmError when the curve has no offset (a kink, a
// tangent along the normal).
Outcome OffsetEdgeInPlane(const Ref& edge, const Pt& normal, double distance, WireOffsetPiece& piece);

}  // namespace kern
