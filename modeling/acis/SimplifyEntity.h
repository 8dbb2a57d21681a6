#pragma once
// Simplification of the body bound to a solid or kernel surface.
class EntData;

// The absolute tolerance of the simplification.
constexpr double kSimplifyTolerance = 0.0005;

// Simplifies a copy of the entity's body and binds it to the entity.
// counts: free-form faces before, analytic faces before, free-form after,
// analytic after; all 0 when the body cannot be copied, the last two 0 when
// healing fails. 1 when the entity got the simplified body, else 0 (the
// entity keeps its body).
short SimplifyBody(EntData* entity, int counts[4]);
// The same within another tolerance.
short SimplifyBodyWithin(EntData* entity, int counts[4], double tolerance);
