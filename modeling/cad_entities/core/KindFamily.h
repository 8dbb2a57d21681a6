#pragma once
// The family an entity is counted in by the menus and the Feature Tree: 1
// for the curve kinds, else its kind; 0 for no entity.
class EntData;

int EntityKindFamily(const EntData* entity);
