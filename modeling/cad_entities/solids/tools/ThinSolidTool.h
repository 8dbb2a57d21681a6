#pragma once
// The thin-solid tool (item 8 of the profile palette, and the fifth mode of
// the extrude tool): picked curves swept along a vector given by two points
// and thickened into a wall, one thin solid (subtype 241) per pick, linked
// to its curves and recorded as one undo group. The five fields (dX, dY,
// dZ, length, thickness) change the bound wall or make a new one from the
// selection; while the tool runs each lone press and release of Ctrl moves
// the bound wall's side on (one side, the other, both).
#include <cstdint>

#include "math/pt3d.h"
#include "cad_entities/solids/tools/ProfileToolSizes.h"
#include "misc/DataEntryBar.h"

class SolidClass;

extern std::int16_t gThinFirstRun;

void ThinSolidTool();
void ShowThinFields(const Pt3D& vector, double thickness);
// A new thin solid of the vector, thickness and side; *solid is null when
// none could be made.
void NewThinSolid(SolidClass** solid, const Pt3D& vector, double thickness, std::int16_t side);
void ThinSolidTool_OnValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                            std::int16_t pending);
void ThinSolidTool_CreateFromValues();
// The Ctrl-key hook; always 1.
short ThinSolidTool_OnCtrl(short state);
