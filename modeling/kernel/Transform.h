#pragma once
// Placing bodies in model space.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// Applies the map to the body in place. A rigid map only moves the body
// (its faces and edges stay the same items); a scale or mirror is folded into
// the geometry. Attributes are kept either way.
Outcome Transform(Body& body, const Xform& map);

// Folds the body's placement into its geometry, leaving it unplaced.
Outcome FoldTransform(Body& body);

// The body's placement: identity unless it was moved rigidly.
Xform TransformOf(const Body& body);

}  // namespace kern
