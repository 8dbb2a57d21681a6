#pragma once
// The Move tool of the "SolLocal:" palette. The status line chooses what is
// moved: vertices, edges or faces of a solid. Each pass the user picks them
// and gives two points (from, to), or types the displacement in the data-
// entry bar; a move feature (subtype 234) translates the picked items of the
// base solid by it. A committed displacement moves the feature made last
// again; typed while none is bound it stands for the next two points.
#include <cstdint>

#include "misc/DataEntryBar.h"

inline constexpr std::uint32_t kMoveChoiceLabel = 1044;
inline constexpr std::uint8_t kMoveChoiceList = 66;
inline constexpr std::uint32_t kMoveDeltaLabels[3] = {150, 151, 152};
inline constexpr std::uint32_t kMoveUndoText = 1174;
inline constexpr std::uint32_t kMoveDeltaUndoText = 1186;

inline constexpr std::uint8_t kMoveSubtype = 234;

// What a status-line choice picks and prompts.
struct MoveChoice {
  std::int16_t kind;  // the feature's sub-item kind: 1 vertices, 2 edges, 3 faces
  std::uint32_t pickFlags;
  // The pick prompt tells how to finish a pick of several (vertices are
  // picked without that hint).
  std::uint8_t finishHint;
  std::uint32_t pickPrompt;
  std::uint32_t pointPrompt;
};
// The row of the choice; one outside 1 to 3 (the list offers none) moves
// faces, so that the feature can be rebuilt.
MoveChoice MoveChoiceFor(double choice);

// The tool: passes until the tool changes.
void MoveFacesTool();
// One pass on the status line's choice. 1 a move was made, 0 it could not
// be built, -1 nothing was made (nothing picked, no points, or the tool
// changed).
short MoveFacesPass();

// The bar's handler: a commit reads the displacement; the bound move
// feature is moved again from its from point (taken back at once when it
// cannot be rebuilt), or with none bound the tool's point input ends and the
// displacement applies to the picked items.
void MoveDeltaEntered(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                      std::int16_t interim);
