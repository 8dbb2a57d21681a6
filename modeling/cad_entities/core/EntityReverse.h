#pragma once
// Reversing an entity with what depends on its sense.
class EntData;

// Runs the entity the other way (a kernel surface turns over) and rebuilds
// every render decal linked to it.
void ReverseEntity(EntData* entity);
