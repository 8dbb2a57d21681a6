#pragma once
// The cut-out (subtype 218) and the add-on (219): a planar profile swept
// along the unit direction params[4..6] over the distance params[0] with
// the draft params[1] (degrees), taken out of or added to a copy of the
// base's body. An add-on whose auxIndex names a face of the base runs up to
// that face instead. The base is never changed; on failure the feature
// keeps its old body.
#include <cstdint>

#include "cad_entities/solids/SolidLinkKinds.h"

class EntData;
class SolidClass;

inline constexpr std::uint8_t kCutoutSubtype = 218;
inline constexpr std::uint8_t kAddonSubtype = 219;

// 1 with the new body bound; 0 after one report (missing inputs: silently).
short AcisCutProfile(EntData* base, EntData* profile, SolidClass* solid);
short AcisAddProfile(EntData* base, EntData* profile, SolidClass* solid);

// The rebuilders: base and profile from the feature's links; a text profile
// is covered glyph by glyph; a cut-out with a draft of 90 degrees (within
// 0.0001) is refused.
short RebuildCutout(SolidClass* solid);
short RebuildAddon(SolidClass* solid);
