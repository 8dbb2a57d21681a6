#pragma once
// The Stretch tool of the "SolLocal:" palette. Each pass the user picks a
// solid and gives two points; a stretch feature (subtype 52) stretches a
// copy of the base along them by the remembered distance, in the way the
// status line's choice names (1 position, 2 tangent). Unlike the other face
// tools it is built before it joins the document, so a stretch that cannot
// be made leaves no trace, and it is not bound for re-editing: a typed
// distance applies to the next stretch.
#include <cstdint>

#include "misc/DataEntryBar.h"

inline constexpr std::uint32_t kStretchChoiceLabel = 5340;
inline constexpr std::uint8_t kStretchChoiceList = 72;
inline constexpr std::uint32_t kStretchDistanceLabel = 4322;
inline constexpr std::uint32_t kStretchSolidPrompt = 4035;
inline constexpr std::uint32_t kStretchPointsPrompt = 4036;
inline constexpr std::uint32_t kStretchUndoText = 5738;

inline constexpr std::uint8_t kStretchSubtype = 52;

// The tool: passes until the tool changes.
void StretchTool();
// The status line's choice field, showing the remembered choice.
void SetupStretchStatusLine();
// One pass, the choice read from the status line first. 1 a stretch was
// made, 0 it could not be built, -1 nothing was made (nothing picked, or
// the tool changed). Nothing stays selected after it.
short StretchPass();

// The bar's handler: field 0 becomes the remembered distance (a text that
// is not a number keeps it), whether committed or not; nothing else.
void StretchValueEntered(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t interim);
