#pragma once
// New bodies made of one part of another body.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// A copy of one face, edge or vertex as a body of its own: a face becomes a
// one-face sheet, an edge a free edge, a vertex a free point. The part and
// its boundary keep their attributes.
Outcome PieceBody(const Ref& item, BodyPtr& out);

// A free point body at the position; a position that is not finite is
// refused.
Outcome PointBody(const Pt& at, BodyPtr& out);

}  // namespace kern
