#pragma once
// Walks along a solid's feature chain towards its later states.
class EntData;

// The last solid state that follows the entity through first next states
// (and split pieces); the entity itself when nothing follows it, and a
// non-solid unchanged. Deleted states are passed over.
EntData* FindTopSolid(EntData* entity);
// Whether the solid is a step that a later state of its chain follows and
// that a rebuild can make again (it has inputs, or is a primitive).
bool IsIntermediateSolid(EntData* solid);
