#pragma once
// Construction geometry: marking an entity as construction (subtype 3,
// magenta, on the "Construction" layer) and deleting every visible
// construction line as one undo step.
class EntData;

// Text of the undo step of DeleteConstructionLines.
constexpr int kTextDeleteConstructionLines = 317;

void SetConstructionLayer(EntData* entity);
// Answers how many lines were deleted.
int DeleteConstructionLines();
