#pragma once
// The sheet skinned between two wires, and its imprint on an entity's body.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

class EntData;

// The open sheet from the first wire to the second.
kern::Outcome SkinBetweenWires(const kern::Body& first, const kern::Body& second, kern::BodyPtr& sheet);

// The skin between the two curves imprinted on a copy of the entity's
// body, which then replaces the body (recorded for undo first). 1 when the
// skin and the imprint were made; 0, with the body unchanged, otherwise.
// Nothing is reported.
short ImprintSkinOnEntity(EntData* entity, EntData* first, EntData* second);
