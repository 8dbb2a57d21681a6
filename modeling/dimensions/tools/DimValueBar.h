#pragma once
// The data-entry bar bound to one dimension: its text in one field, and a
// typed value that changes the dimension (and the solid it drives) as one
// undo step, taken back whole when anything fails.
#include <cstdint>

#include "misc/DataEntryBar.h"

class EntData;

// 0 for an entity that is not a dimension (nothing changes); null shows the
// empty field and binds nothing.
short BindDimensionToValueBar(EntData* entity);
void FillDimensionValueBar(EntData* dimension);
void ModifyDimensionValue(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                          std::int16_t flag);
// Selecting one dimension binds it (installed with the dimension palette).
void InstallDimensionValueBarBinder();
