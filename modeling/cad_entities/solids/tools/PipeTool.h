#pragma once
// The pipe tool of the profile palette: every chain of connected curves
// among the picked ones becomes one pipe solid (subtype 217) of circular
// section with the remembered outer and inner radii (gPipeRadius,
// gPipeInnerRadius), linked from the chain's curves (LINK_SOLID_PIPE) and
// rebuilt from them. The pipes of one pick are one undo group; the last one
// stays bound to the data-entry bar, whose two fields (outer and inner
// diameter) change it. An inner diameter not below the outer one is refused.
#include <cstdint>
#include <vector>

#include "misc/DataEntryBar.h"

class EntData;

void PipeTool();
void PipeTool_OnValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                       std::int16_t pending);
// The pipes of the picked entities (groups standing for their members), one
// per chain; the number made. Each pipe that cannot be built is unlinked and
// marked deleted; the others are recorded as one undo group.
int PipeTool_MakePipes(const std::vector<EntData*>& picked);
