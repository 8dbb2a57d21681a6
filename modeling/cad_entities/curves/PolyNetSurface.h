#pragma once
// The net of a poly net surface (construction type 16): its LINK_POLY_SURF
// parents 1 and 2 are the rails, the sections run from parent 3 (Options[0]
// 2) or from parent 6 up to the first gap in the numbering.
#include <cstdint>

#include "cad_entities/core/ASurfTypes.h"

class ASurfClass;

// The net of the rails and the sections bound in place of the surface's
// body (a kernel failure reported); false, the old body kept, without
// both rails or without a section.
bool BuildPolyNetSurface(ASurfClass* surface);
// The rebuild of type 16; any other type succeeds without work.
bool RegeneratePolyNet(ASurfClass* surface);
