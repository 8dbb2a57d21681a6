#pragma once
// Whether two solids are close relatives in their feature families.
class EntData;

// True when both are linked solids whose roots share their first parent, or
// when one's root is the other's root's first parent or grandparent.
bool LINK_SolidsRelated(EntData* a, EntData* b);
