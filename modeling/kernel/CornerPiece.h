#pragma once
// The solid a flat cut across a corner takes off or fills in.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The pyramid with the apex and a flat base through the points (at least
// three, in order around the base, not all on one line). NotDone when the
// points do not span a flat face.
Outcome CornerPiece(const Pt& apex, const std::vector<Pt>& base, BodyPtr& out);

}  // namespace kern
