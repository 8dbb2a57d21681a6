#pragma once
// The PartingLine tool of the "SolLocal:" palette. Each pass the user picks
// a solid and then the parting curves on it; a parting-line feature
// (subtype 232) imprints the curves on the base and drafts the faces on
// either side of them by the two remembered angles about the work plane's
// normal at the time of the pick. Committed angles re-draft the feature
// made last.
#include <cstdint>

#include "misc/DataEntryBar.h"

inline constexpr std::uint32_t kPartingAngle1Label = 1255;
inline constexpr std::uint32_t kPartingAngle2Label = 1256;
inline constexpr std::uint32_t kPartingSolidPrompt = 1257;
inline constexpr std::uint32_t kPartingCurvesPrompt = 1258;
inline constexpr std::uint32_t kPartingUndoText = 1175;
inline constexpr std::uint32_t kPartingAnglesUndoText = 1187;

inline constexpr std::uint8_t kPartingLineSubtype = 232;

// The tool: passes until the tool changes.
void PartingLineDraftTool();
// One pass. 1 a feature was made, 0 it could not be built, -1 nothing was
// made (nothing picked, or the tool changed).
short PartingLinePass();

// The bar's handler: fields 0 and 1 become the remembered angles (a text
// that is not a number keeps its angle); a commit also re-drafts the bound
// parting-line feature, taken back at once when it cannot be rebuilt.
void PartingAnglesEntered(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                          std::int16_t interim);
