#pragma once
// The "Tube" surface tool: a tube of circular section along each path
// picked, one surface per pass. The bar shows the diameter (the remembered
// value is the radius); a confirmed diameter goes into the tube the bar
// holds and into the tubes made next.
#include <cstdint>

#include "misc/DataEntryBar.h"

class EntData;

void TubeSurfaceTool();
// The construction type of a tube along the path: along a curve out of any
// plane the path sweep, else the plain tube.
std::uint8_t TubeTypeFor(EntData* path);
// The diameter field: a whole number becomes twice the remembered radius;
// confirmed (code 0) it is applied to the tube the bar holds in an undo
// step of its own, which is taken back when that tube does not rebuild.
void TubeDiameterHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t edited,
                         std::int16_t code);
