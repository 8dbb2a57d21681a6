#pragma once
// Finding an edge's counterpart on another body (a sheet made of a face of
// the edge's body, say).
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The first edge of the body, in kernel order, that runs along the given
// edge: at ten fractions of the given edge's range (from its start, before
// its end) its points lie within ResAbs of the candidate's points at the
// same fractions of the candidate's range, taken in either sense. Null when
// no edge of the body does, or for an edge that is not valid.
Ref FindCoincidentEdge(const Ref& edge, Body& body);

}  // namespace kern
