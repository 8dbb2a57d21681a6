#pragma once
// Lines of constant surface parameter across a face, clipped to the face.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// uCount lines of constant u and vCount of constant v, evenly inside the
// face's parameter box, each sampled and cut where it leaves the face into
// polylines in model space.
Outcome Isolines(const Ref& face, int uCount, int vCount, std::vector<std::vector<Pt>>& out);

}  // namespace kern
