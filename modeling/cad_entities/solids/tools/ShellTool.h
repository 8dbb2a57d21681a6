#pragma once
// The Shell tool of the "SolFeat:" palette: the user picks a solid, then the
// faces to leave open; a shell feature (subtype 230) hollows a copy of the
// solid to the wall thickness of the data-entry bar. With "keep core" on
// the status line, a second solid (subtype 246) keeps what the shell took
// out, created in the shell's undo group.
#include <cstdint>
#include <span>

#include "misc/DataEntryBar.h"

struct PickRecord;
class SolidClass;

inline constexpr std::uint32_t kShellThicknessLabel = 222;
inline constexpr std::uint32_t kShellKeepCoreText = 5721;
inline constexpr std::uint32_t kShellCaptionText = 5722;
inline constexpr std::uint32_t kShellPickSolidPrompt = 5774;
inline constexpr std::uint32_t kShellPickFacesPrompt = 4741;
inline constexpr std::uint32_t kShellOtherSolidText = 5775;
inline constexpr std::uint32_t kShellUndoText = 1168;
inline constexpr std::uint32_t kShellThicknessUndoText = 1183;

// The wall thickness the tool gives new shells (document units); 0.25 until
// the user types another.
double& ShellThickness();

// The tool: passes until the tool changes.
void ShellTool();
// One pass: the picks and what they build. 1 a shell was made, 0 refused or
// failed, -1 nothing picked or the tool changed.
short ShellToolPass();

// The shell of the solid with the faces of the records open (one face per
// hit); null when a record lies on another entity (message, nothing made)
// or the shell cannot be built (nothing made, nothing recorded). The shell,
// and the core with keepCore, are one undo group.
SolidClass* CreateShellFromPicks(SolidClass* solid, std::span<const PickRecord> faces, bool keepCore);
// The core solid (subtype 246) of the shell, in the undo group open; 1 when
// it was built, 0 when it was dropped.
short CreateShellCore(SolidClass* solid, SolidClass* shell);

// The bar's handler: the absolute value of field 0 becomes the thickness
// (1e-6 or less, or no number, changes nothing); unless noApply is set, the
// bound shell takes it as one undo group, undone at once when the shell
// cannot be rebuilt with it.
void OnShellThicknessChanged(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                             std::int16_t noApply);
