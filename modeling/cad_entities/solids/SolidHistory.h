#pragma once
// Walks along a solid's feature chain towards its later states.
class EntData;

// The last solid state that follows the entity through first next states
// (and split pieces); the entity itself when nothing follows it, and a
// non-solid unchanged. Deleted states are passed over.
EntData* FindTopSolid(EntData* entity);
// The entity a feature works on: the first parent of the entity, or for a
// chain rooted in a copied solid (subtype 220) the latest state of the
// history parent of the root, or of the original it was copied from; then
// *throughCopy (which may be null) is 1, else 0. Null when the entity has no
// root solid or no such parent.
EntData* GetFeatureSource(EntData* entity, short* throughCopy);
// Whether the solid is a step that a later state of its chain follows and
// that a rebuild can make again (it has inputs, or is a primitive).
bool IsIntermediateSolid(EntData* solid);
