#pragma once
// The "Stitch" tool of the "SolMisc:" palette: after each pick it sews what
// is selected (kernel surfaces, solids, meshes, groups of them) into a stitch
// feature (subtype 223) whose rebuild does the sewing. A closed result stays
// as one undo step with its inputs hidden; an open one offers its free edges
// as red curves and is discarded; a failed one is reported and discarded.
// Ctrl opens the stitching options.
#include <cstdint>

class SolidClass;

inline constexpr std::uint32_t kStitchPrompt = 1263;
inline constexpr std::uint32_t kStitchUndoText = 1177;
inline constexpr std::uint32_t kOpenEdgesUndoText = 3367;
inline constexpr std::uint32_t kStitchOpenQuestion = 4952;
inline constexpr std::uint32_t kStitchTitle = 4953;
inline constexpr std::uint32_t kStitchOpenEdgesText = 4954;
inline constexpr std::uint32_t kStitchFailedText = 4955;

inline constexpr std::uint8_t kStitchSubtype = 223;

// The options besides gStitchTolerance and gStitchGap
// (SolidToolUnitDefaults.h); the tool sets all five back every time it
// starts (ResetStitchOptions).
extern std::int16_t gStitchMode;
extern std::int16_t gStitchOptionB;
extern std::int16_t gStitchOptionC;
void ResetStitchOptions();

// Passes until the tool changes; at once when it already has.
void StitchTool();
// One pass: a pick, then the stitch of the selection. The selection is
// emptied afterwards while *deselect is set (it is when nothing was stitched
// and after an open result whose edges were not asked for).
void StitchPass(bool* deselect);
// The stitch of what is selected. True when the selection is to be
// emptied.
bool StitchSelection();
// An open result: offers its free edges as red selected curves (one undo
// step) and discards the result. True when the caller is to empty the
// selection (the edges were not asked for).
bool ShowOpenStitchEdges(SolidClass* result);
// The tool's Ctrl hook: the options dialog, never twice at once; always 1.
short StitchOptionsHook(short state);
