#pragma once
// Lofts through sections of edges (or a point), each with the tangency the
// caller asks of it.
#include <string>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

struct LoftSection {
  // The edges of the section, joined end to end in this order; none for a
  // point section.
  std::vector<Ref> edges;
  bool isPoint = false;
  Pt point;
  // The magnitude of the loft's tangency to the face a section's edges lie
  // on; a section of free edges has no face and no tangency, so its weight
  // does not shape the loft. 0 asks for no tangency.
  double weight = 1;
  // The face the tangency follows; null for the first face of each edge.
  Ref face;
  // The tangency runs across the face (at right angles to the section)
  // instead of along it; only where tangency applies.
  bool across = false;
  // The law of the loft's directions as it leaves a point section, a curve
  // law (see Laws.h) over [lawLow, lawHigh]; empty for none.
  std::string law;
  double lawLow = 0, lawHigh = 0;
};

// A sheet lofted through the sections in order. Refused with BadArgument:
// fewer than two sections, a section without edges, a point section at
// neither end, a law that does not read. A loft from a ring of edges to a
// point with a direction law or tangency is a fill of the ring through the
// point, leaving the point tangent to the plane the law's directions span
// (laws whose directions leave one plane are refused) and the ring tangent
// to the first face of each of its edges; the weights do not shape it. A
// loft with tangency between two open sections is a fill of the two
// sections and the straight lines between their nearest ends, tangent to
// the sections' faces (the weights do not shape it either). Any other loft
// with tangency (closed sections, more than two sections) runs through every
// section in cubic spans tangent to the faces of each section that asks,
// with the magnitude of its weight (see TangentLoft.h); such a loft through
// more than two sections cannot end in a point. Laws on sections other than
// an end point are refused with NotDone.
Outcome LoftSections(const std::vector<LoftSection>& sections, BodyPtr& out);

}  // namespace kern
