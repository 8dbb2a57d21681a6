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
