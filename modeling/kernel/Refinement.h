#pragma once
// Refinements: faceting settings kept as objects and attached to bodies and
// faces. One refinement may be attached to many bodies and faces; changing
// its settings changes how all of them are faceted.
#include <memory>

#include "kernel/Body.h"
#include "kernel/Facet.h"
#include "kernel/Outcome.h"

namespace kern {

struct Refinement {
  FacetParams params;
};
using RefinementPtr = std::shared_ptr<Refinement>;

RefinementPtr NewRefinement();

// Attaches the refinement to the body (null detaches it). With faces, the
// faces' own refinements are removed first.
void AttachRefinement(Body& body, RefinementPtr refinement, bool faces = false);
// Attaches the refinement to one face (null detaches it).
Outcome AttachRefinement(const Ref& face, RefinementPtr refinement);

// The refinement attached to the body, or to the face itself; null when none.
RefinementPtr AttachedRefinement(const Body& body);
RefinementPtr AttachedRefinement(const Ref& face);

// True for a face on a free-form surface (neither plane, cylinder, cone,
// sphere nor torus).
bool IsFreeFormFace(const Ref& face);

}  // namespace kern
