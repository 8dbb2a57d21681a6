#pragma once
// Construction geometry: marking an entity as construction (subtype 3,
// magenta, on the "Construction" layer), construction lines from typed
// values, and deleting every visible construction line as one undo step.
#include "cad_entities/core/ConstructionLayer.h"

// Text of the undo step of DeleteConstructionLines.
constexpr int kTextDeleteConstructionLines = 317;

// Text of the undo step that adds a construction line from typed values.
constexpr int kTextAddConstructionLine = 316;

// One construction line from typed values: through the point (x, y) of the
// work plane, in the document's length unit, at the angle (degrees from the
// plane's X axis, about its normal), moved sideways by the offset (towards
// normal x direction for a positive offset). It reaches across the view,
// stands first in the current list and is its own undo step. Null when no
// line could be made.
EntData* AddConstructionLineFromValues(double angle, double offset, double x, double y);
// Answers how many lines were deleted.
int DeleteConstructionLines();
