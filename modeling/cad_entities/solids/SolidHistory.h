#pragma once
// The history of a solid: the chain of its states, linked by state links
// (flag 4) from each modified solid to the feature solid made from it, and
// the lookups along it. Every walk keeps the entities it has met, so a cycle
// of links read from a damaged file ends it.
class EntData;

// The first state of the chain: reached back through previous states,
// skipping those that are not solids; the solid itself when it has none. A
// non-solid is returned unchanged.
EntData* FindRootSolid(EntData* entity);
// The last state reached forward through first next states (and split
// pieces). Deleted next states (unless includeDeleted) and owned ones
// (unless includeOwned, which counts on the first step only) are walked over
// without being taken. Null for null; a non-solid unchanged.
EntData* FindTopSolid(EntData* entity, short includeDeleted, short includeOwned);
// The end of everything that follows the entity: first next states, else the
// first dependant of any kind that is not deleted.
EntData* FindLastState(EntData* entity);
// Walking forward from the root of the entity's chain, the first solid whose
// face ids (idType 1) or edge ids (idType 2) hold the id; 1 when found.
short FindFeatureSolid(EntData* entity, int id, EntData** out, short idType);
// The state that created the face or edge the feature was applied to; 1 when
// out was set.
short FindFeatureParent(EntData* feature, EntData** out);

// The entity a feature works on: the first parent of the entity, or for a
// chain rooted in a copied solid (subtype 220) the latest state of the
// history parent of the root, or of the original it was copied from; then
// *throughCopy (which may be null) is 1, else 0. Null when the entity has no
// root solid or no such parent.
EntData* GetFeatureSource(EntData* entity, short* throughCopy);
// Whether the solid is a step that a later state of its chain follows and
// that a rebuild can make again (it has inputs, or is a primitive).
bool IsIntermediateSolid(EntData* solid);
