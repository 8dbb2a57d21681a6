#pragma once
// The Boss item of "SolFeat:": a round post on a picked face, one placement
// per pass, Ctrl adding placements to the boss made last.
#include <cstdint>

#include "misc/DataEntryBar.h"

class SolidClass;

void BossTool();
// The bar: height, diameter, foot fillet and draft, of the boss or, with
// none, of the settings.
void SetBossBarFields(SolidClass* boss);
// Height, diameter and fillet are stored as their size, the draft with its
// sign; a field that does not read keeps its value. Unless only storing,
// the boss takes them as one undo group, undone at once when it cannot be
// rebuilt.
void OnBossValuesChanged(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t flag);
