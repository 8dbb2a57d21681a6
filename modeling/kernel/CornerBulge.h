#pragma once
// Corner patches of a rounded body made flatter: the patch where rounded
// edges meet is filled again, tangent to its neighbours, through a middle
// point drawn towards the patch's corners.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// A new body with the face's surface replaced: the fill tangent to the
// faces across its edges that passes through the point nearest to `toward`
// on the face moved to `bulge` of the way from the mean of the face's
// vertices (0) to it (1). Edges, vertices and ids stay. The body is
// unchanged. Fails with BadArgument for a bulge outside (0, 1], NotDone when
// no sound fill is found.
Outcome BulgeCorner(const Body& body, const Ref& face, const Pt& toward, double bulge, BodyPtr& out);

}  // namespace kern
