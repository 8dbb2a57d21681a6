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
  // The law of the loft's directions as it passes the section, a curve law
  // (see Laws.h) over [lawLow, lawHigh], running from its low end at the
  // section's start to its high end at its end, by length (at a point
  // section, along the neighbouring section); empty for none.
  std::string law;
  double lawLow = 0, lawHigh = 0;
};

// A sheet lofted through the sections in order. Refused with BadArgument:
// fewer than two sections, a section without edges, a point section at
// neither end, a law that does not read. A loft from a ring of edges without
// a law to a point with a direction law or tangency is a fill of the ring
// through the point, leaving the point tangent to the plane the law's
// directions span (laws whose directions leave one plane are refused) and
// the ring tangent to the first face of each of its edges; the weights do
// not shape it. A loft with tangency between two open sections without laws
// is a fill of the two sections and the straight lines between their nearest
// ends, tangent to the sections' faces (the weights do not shape it either).
// Any other loft with tangency or laws runs through every section in cubic
// spans (see TangentLoft.h): tangent to the faces of each section that asks,
// or along the law's direction where a section has one, with the magnitude
// of its weight times the distance to its neighbouring sections; it may end
// in a point.
Outcome LoftSections(const std::vector<LoftSection>& sections, BodyPtr& out);

}  // namespace kern
