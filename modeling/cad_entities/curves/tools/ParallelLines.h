#pragma once
// Parallel lines: a line is pressed on and dragged, a copy at a distance in
// the work plane following the cursor; the release adds it. A distance typed
// afterwards moves that copy, or, with none bound to the bar, adds a new one
// on the side the cursor last was.
#include <cstdint>

#include "cad_entities/curves/tools/LineTools.h"
#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class EntData;

// The source of the most recent parallel; cleared when the tool starts.
extern LastLineRef gParallelSource;
// The last cursor point of a drag, kept between drags.
extern Pt3D gParallelCursor;

void ParallelLineTool();
// One pass: pick, drag, commit. 1 when a parallel was added.
short ParallelLineToolOnce();
// The line under the point, or null; a curve of another kind says so.
EntData* PickLineForParallel(const Pt3D& point);
// Follows the cursor while the button is down; the last parallel shown
// (not listed, the caller owns it) or null when the cursor never moved.
// *distance gets its distance from the line.
EntData* DragParallel(EntData* line, const Pt3D& press, double* distance);
// The distance field with gParallelDistance and its handler.
void ParallelBar_Setup();
// A typed distance: kept, then given to the bound parallel (one undo group)
// or to a new parallel of the last source. Texts that are no number change
// nothing.
void ParallelBar_OnValue(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t field,
                         std::int16_t quiet);
