#pragma once
// The Offset tool of the "SolLocal:" palette. Each pass the user picks faces
// of a solid; an offset feature (subtype 239) moves every picked face of the
// base solid along its own normal by the remembered offset distance. A
// committed distance re-offsets the feature made last.
#include <cstdint>

#include "misc/DataEntryBar.h"

inline constexpr std::uint32_t kOffsetDistanceLabel = 222;
inline constexpr std::uint32_t kOffsetFacesPrompt = 1250;
inline constexpr std::uint32_t kOffsetUndoText = 1173;
inline constexpr std::uint32_t kOffsetDistanceUndoText = 1185;

inline constexpr std::uint8_t kOffsetSubtype = 239;

// The tool: passes until the tool changes.
void OffsetFacesTool();
// One pass. 1 an offset was made, 0 it could not be built, -1 nothing was
// picked (or the tool changed).
short OffsetFacesPass();

// The bar's handler: field 0 becomes the remembered distance (a text that is
// not a number keeps it); a commit also re-offsets the bound offset feature,
// taken back at once when it cannot be rebuilt.
void OffsetDistanceEntered(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                           std::int16_t interim);
