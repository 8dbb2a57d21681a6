#pragma once
// The drawing file of the drafting product: the older product's file with
// the model flattened to the current view.
#include <cstdint>

#include "base/FileSpec.h"

class zolFileFilterC;

// Writes the export set (3 the selection, 2 everything) as a drawing file;
// 1 when written.
std::int16_t WriteDraftingFile(FileSpec file, std::int16_t exportSet, zolFileFilterC* filter, std::int16_t flag);
