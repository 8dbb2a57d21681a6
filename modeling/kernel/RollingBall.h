#pragma once
// The round a ball of constant radius makes rolling along an edge between
// two faces of a body, built by the layer itself.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// A new body: the edge's two faces are cut back along the lines where the
// ball touches them, the ball's strip is put between them, and the faces
// across its ends are cut to its end arcs (a convex edge) or closed by flat
// caps to them (a concave edge); everything is sewn into one body, a solid
// where the input was. The ball sits inside the material at a convex edge
// and outside it at a concave one; the strip ends where the ball leaves
// either face. Refused (the body unchanged): an edge without two faces, a
// smooth edge, a radius the faces have no room for, strip ends that do not
// meet faces through the edge's end vertices (planar ones, for a concave
// edge), and any result the checker does not pass.
Outcome RollingBallFillet(const Body& body, const Ref& edge, double radius, BodyPtr& out);

}  // namespace kern
