#pragma once
// Whether editing a curve in place would break what is built on it.
class EntData;

// True when the entity is a curve or polygon that another live entity
// depends on through a link. An owned entity (a drawing view's curve) is
// never held: its owner link is not a dependency.
bool IsHeldByDependants(EntData* entity);
