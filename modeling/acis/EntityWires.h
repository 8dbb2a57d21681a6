#pragma once
// New kernel wire bodies of entities that can be read as one: curves of
// every kind, groups, polygons, points, the profile of a sketch-driven
// solid and kernel surfaces (whose body is copied). The caller owns the
// body; an entity's own bound body is never handed out.
#include "kernel/Body.h"

class EntData;

// Null when the entity gives no wire (meshes, texts, solids that are not
// sketch-driven, curves whose edge cannot be made).
kern::BodyPtr MakeEntityWireBody(EntData* entity);
