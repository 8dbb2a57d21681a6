#pragma once
// The snap points the drafting assistant caches per entity (EntData's
// SnapCache): groups one after another, each a header record (x the number
// of points, y their snap kind) followed by its points; points is a
// MemAlloc'ed array of count records.
#include "cad_entities/core/EntData.h"

// Frees a cache and its records; null does nothing.
void FreeSnapCache(SnapCacheRecord* cache);
// Forgets the entity's cached snap points; every change of its defining or
// display points does, and the next snap search builds them again.
void DropSnapCache(EntData* entity);
// The points of the cache's group of a snap kind and their count; null
// (count 0) when it has none. A group whose count runs past the cache ends
// the search.
const Pt3D* FindSnapGroup(const SnapCacheRecord* cache, short kind, int* n);
