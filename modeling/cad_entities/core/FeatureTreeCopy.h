#pragma once
// A copy of an entity together with the entities of its feature tree (its
// history entity, reached through the history link), lying on the source.
#include <vector>

class EntData;

// Fills `made` with the new entities, top first, none of them listed, and
// answers the copy of the entity itself in *top. False when a copy failed:
// then every copy made so far is deleted and `made` is empty.
bool CopyFeatureTree(EntData* entity, std::vector<EntData*>* made, EntData** top);
