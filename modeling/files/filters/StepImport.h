#pragma once
// STEP files into the model: read by the exchange reader program in a
// process of its own, every item made an entity as the IGES items are, each
// body the kernel check finds damaged repaired first when the filter asks.
#include <cstdint>

#include "base/FileSpec.h"
#include "files/filters/FilterImport.h"
#include "kernel/Body.h"

class zolSTEPFilterC;

// The body as read when the kernel check passes it; else a healed copy
// closed and sound (sewn first, then with one sheet per face), else the body
// as read.
kern::BodyPtr RepairAcisBody(kern::BodyPtr body);

// insert: into the current document inside one undo group; else a new one
// (or the current one when empty). Without a filter nothing is repaired.
// 1 when the file was read and gave entities; 0 otherwise (reported once,
// nothing added, no window left open for it).
std::int16_t ImportStep(FileSpec file, zolSTEPFilterC* filter, ImportTarget target);
inline std::int16_t ImportStep(FileSpec file, zolSTEPFilterC* filter, bool insert) {
  return ImportStep(file, filter, ImportTargetOf(insert));
}
