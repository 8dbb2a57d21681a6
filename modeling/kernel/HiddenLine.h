#pragma once
// Visible and hidden lines of bodies seen from an eye point, computed on
// their meshes: straight segments, each with the model edge it lies on.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Facet.h"
#include "kernel/Outcome.h"

namespace kern {

struct HiddenSegment {
  Pt start, end;   // model space
  Ref edge;        // the model edge; null on an outline of a curved face
  bool visible = true;
};

struct HiddenLineView {
  Pt eye, target;
  bool perspective = false;
};

// Meshes every body with the settings and computes the segments. Bodies
// hide each other. The bodies keep no mesh afterwards. An eye on the target
// is refused.
Outcome HiddenLine(const std::vector<Body*>& bodies, const HiddenLineView& view, const FacetParams& mesh,
                   std::vector<HiddenSegment>& out);

}  // namespace kern
