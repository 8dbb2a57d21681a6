#pragma once
// The lathe tool of the profile palette: a profile and a line picked in
// turn make a solid of revolution (subtype 1) about the line, by the lathe
// angle with the draft angle, linked to both (profile first) and rebuilt
// from them. The bar's two angle fields edit the last lathe of the run.
#include <cstdint>

#include "misc/DataEntryBar.h"

// The angles a new lathe takes, in degrees.
extern double gLatheAngle;
extern double gLatheDraft;

void LatheTool();
// 1 when the remembered angles may be used: a full turn (exactly 360)
// takes no draft; refused with a message, 0.
short LatheTool_CheckAngles();
void LatheTool_OnValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                        std::int16_t pending);
