#pragma once
// A body whose faces closed round a seam are split in two, and put whole
// again.
#include <Geom_Surface.hxx>

#include <vector>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"

namespace kern::detail {

// Each half's surface, and the whole surface it lay on.
struct SplitHalf {
  Handle(Geom_Surface) half, whole;
};
using SplitHalves = std::vector<SplitHalf>;

// A copy of the body with each face closed round a seam (a band round a
// prism's wall, a whole cylinder) split in two across its surface, halfway
// round from the seam, each half on its own surface trimmed to it (the
// booleans then never walk across the seam); every other item as in the
// body, the attributes carried to both halves; the halves listed where
// asked.
Outcome SplitClosedFaces(const Body& body, BodyPtr& out, SplitHalves* halves = nullptr);

// The faces of the body on such halves of a surface put back on the whole
// surface (the same parameters), the edges between two of them on it as
// its seam: a merge of faces of one surface joins them again.
Outcome UntrimSplitFaces(BodyData& body, const SplitHalves& halves);

}  // namespace kern::detail
