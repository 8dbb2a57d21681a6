#pragma once
// The extrude tool of the profile palette. The mode, an option field of the
// status line remembered as LastExtrudeSelect, says how the direction is
// given: 1 the profile's normal with the remembered length, 2 two points,
// 3 two points and a body to extrude up to, 4 as 1 but half the length to
// each side; 5 runs the thin-solid tool. Each profile picked makes one
// extrusion solid (subtype 4) linked to its profile and rebuilt from it,
// recorded as one undo group and bound to the data-entry bar, whose five
// fields (dX, dY, dZ, length, draft) then change it; with nothing bound,
// typed values make a new extrusion of the selection.
#include <cstdint>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class EntData;
class SolidClass;

// The interrupt value that says typed values made a new solid: the pass
// binds the last entity of the list.
inline constexpr std::uint8_t kSolidFromValuesInterrupt = 66;

void ExtrudeTool();
// One pass in mode 1 to 4 until the tool changes; other modes return.
void ExtrudeTool_Run(std::int16_t mode);
// 1 when the remembered draft may be applied to the picked entity's face.
short ExtrudeTool_CheckDraftFace(EntData* entity, std::int32_t faceId);
// 1 when the direction is usable in the mode (mode 2: not too short and not
// in the profile's plane).
short ExtrudeTool_CheckDirection(EntData* profile, const Pt3D& direction, std::int16_t mode);
// Links, lists and rebuilds the solid; 1 when built, recorded as one undo
// group with the new profile. 0: the solid is unlinked and marked deleted
// and the profile discarded.
short ExtrudeTool_Commit(SolidClass* solid, EntData* profile, EntData* bound, const Pt3D& direction);
void ExtrudeTool_OnValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                          std::int16_t pending);
void ExtrudeTool_ApplyValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                             std::int16_t pending, std::uint32_t undoName);
// A new extrusion with the remembered vector and length of the profile the
// running pass picked (while it waits for its two points), else of the
// selection's profile; nothing when nothing is selected or no profile can
// be made.
void ExtrudeTool_CreateFromValues(double draft);

// The unit normal of a profile that is a planar surface; false for others.
bool PlanarSurfaceNormal(EntData* profile, Pt3D* normal);
