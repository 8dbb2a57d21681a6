#pragma once
// How the Sketch Mode tool starts a new sketch: on the selection, on one
// picked face, plane or curve (lifted off it by the Offset field of the
// data-entry bar), or on the work plane when the pick meets nothing.
#include <cstdint>

#include "misc/DataEntryBar.h"

class EntData;

// The selection holding a sketch solid or a member of one gives that sketch;
// selected curves lying in one plane get a new sketch on it, and curves out
// of one plane a message and none. Without a selection one pick is asked
// for (prompt text 4879 with flag set, else 4880). The sketch solid that
// sketch mode is to be entered on; null when none was made or the pick was
// interrupted.
EntData* StartNewSketch(short flag);

// The Offset field's handler: a whole number in the field (read the same
// under every locale) becomes the distance of the new sketch from what it
// is placed on; any other text leaves the distance as it is.
void SketchOffsetEntered(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t flag);
