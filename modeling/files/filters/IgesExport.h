#pragma once
// The model written as IGES: every visible entity (in mode 3 every visible
// selected one) by its export class, curves, solids, kernel surfaces,
// polygons (one edge per segment), points, group members, the drawn pieces
// of dimensions and the lines of hatches, with their colours, the header,
// the filter's unit and flavour. What the export made for the file goes
// after the write.
#include <cstdint>

#include "base/FileSpec.h"
#include "kernel/Iges.h"

class EntData;
class zolIGSFilterC;

bool IsIgesExportCandidate(EntData* entity, std::int16_t mode);

// The translator's switches from the filter: the receiving system of the
// flavours that name one, solids as boundary representations (forced by the
// flavours 3, 4 and 6), parameter-plane trimming curves (off for flavour 3,
// on for flavour 5), surfaces as splines, and the unit.
kern::IgesWriteOptions IgesWriteSwitches(const zolIGSFilterC& filter);

// 1 when the file was written (also for an empty set: a file without
// entities); 0 when it could not be, reported once.
std::int16_t ExportIges(FileSpec file, std::int16_t mode, zolIGSFilterC* filter);
