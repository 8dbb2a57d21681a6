#pragma once
// The extruded cut (subtype 218) and boss (subtype 219): a planar profile
// extruded along a direction, by a depth or (boss) up to a face of the base,
// subtracted from or united with a copy of the base solid's body.
//
// Fields of the feature solid: params[0] the depth, params[1] the draft
// angle in degrees (positive narrows), params[4..6] the stored direction,
// S1 the direction mode, auxId1 (FaceRef) for the cut 0 to move the profile
// back by the depth in mode 4, for the boss the id of the base face that ends
// the extrusion (0 or -1: by depth).
//
// Direction modes: 1 the profile's plane normal, 2 its negation (both store
// it and set the mode to 0), 3 the normal (stored, the mode set to 4), 4 the
// stored direction with the profile's own sheet, others the stored
// direction. Missing inputs fail silently; kernel failures are reported once
// naming the feature; the feature keeps its old body on every failure.
#include <cstdint>

#include "cad_entities/solids/SolidLinkKinds.h"
#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;
class SolidClass;

namespace ExtrudedSubtype {
constexpr std::uint8_t kCut = 218;
constexpr std::uint8_t kBoss = 219;
}  // namespace ExtrudedSubtype

// The direction mode that takes the stored direction and the profile's own
// sheet.
inline constexpr std::int16_t kExtrudeStoredSheet = 4;

short AcisExtrudedCut(EntData* base, EntData* profile, SolidClass* feature);
short AcisExtrudedBoss(EntData* base, EntData* profile, SolidClass* feature);

// Moves the profile body back along the direction by the feature's depth when
// its FaceRef is 0 and its mode is 4. Answers 1.
short ShiftProfileBack(kern::Body* profile, const Pt3D& direction, SolidClass* feature);

// The rebuild entries: base and profile linked at ends 1 and 2. A cut whose
// draft lies strictly between 89.9999 and 90.0001 degrees does nothing (0).
short RebuildExtrudedCut(SolidClass* feature);
short RebuildExtrudedBoss(SolidClass* feature);
short RebuildExtrudedFeature(SolidClass* feature);
