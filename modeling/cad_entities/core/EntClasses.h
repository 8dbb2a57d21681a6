#pragma once
// The classes of the entity kinds: each class registers the kind it makes,
// so that code below the class (the kernel bridge binding a body, the file
// reader) can make an entity of a kind it does not know.
#include "cad_entities/core/EntData.h"

using EntClassFactory = EntData* (*)();

// Returns true, so that a class can register from a static initialiser.
bool RegisterEntityClass(int kind, EntClassFactory factory);
// A new entity of the kind's class; null when the kind has no class in the
// program or memory ran out.
EntData* NewEntityOfKind(int kind);
