#pragma once
// The model written as STEP: every entity IsExportCandidate passes, by its
// export class: curves, copies of the bodies of solids and kernel surfaces,
// polygons (one edge per segment), points and the members of groups (all
// but deleted ones), with their colours and the header. What the export made for the file goes after the write.
#include <cstdint>

#include "base/FileSpec.h"

class zolSTEPFilterC;

inline constexpr const char* kStepReadLogName = "STEPRead.LOG";
inline constexpr const char* kStepWriteLogName = "STEPWrite.LOG";

// 1 when the file was written (also for an empty set: a file with only its
// header); 0 when it could not be, reported once.
std::int16_t ExportStep(FileSpec file, std::int16_t mode, zolSTEPFilterC* filter = nullptr);
