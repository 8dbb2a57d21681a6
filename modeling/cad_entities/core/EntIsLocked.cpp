#include "cad_entities/core/EntIsLocked.h"

#include "cad_entities/core/EntData.h"

bool EntIsLocked(const EntData* entity, short /*message*/) { return entity && entity->Header.Locked != 0; }
