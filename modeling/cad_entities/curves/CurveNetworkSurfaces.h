#pragma once
// The surfaces spanned by curves linked by the kinds of their construction
// type: ruled (11, LINK_RULED_SURF), skin (13, LINK_SURFACE_SKIN sections
// and LINK_SURFACE_GUIDECURVE guides), N-sided cover (14, LINK_COONS_SURF),
// branched skin (69, LINK_BRANCHED_SURF) and net (251, LINK_SURFACE_NET).
// Every input of the kind is taken, in link order. Too few inputs give
// false with the body untouched; a kernel failure is reported and keeps
// the body. A surface with no input of its type's kind is rebuilt by the
// builder that was installed for the type before (its profile inputs).
#include <cstdint>

#include "cad_entities/curves/ConstructionSurfaces.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"

// Skin closure modes of Options[1]: the first section repeated at the
// end, and the guided skin forced whether or not guides are given.
constexpr std::int16_t kSkinRepeatFirst = 1;
constexpr std::int16_t kSkinForceGuided = 10;

// Installs the five builders; `current` answers the builder installed so
// far for a type, kept as the fallback.
void InstallCurveNetworkSurfaceBuilders(SurfaceBuilder (*current)(std::uint8_t type),
                                        void (*install)(std::uint8_t type, SurfaceBuilder builder));
