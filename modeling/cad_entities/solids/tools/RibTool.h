#pragma once
// The rib tool: the user picks a solid, the profile curves and two points
// giving the direction the rib grows in; a rib solid (subtype 227) linked to
// them gets the kind and extend option of the status line and the
// thicknesses and draft of the data-entry bar. A tap of Ctrl moves the last
// one- or two-sided rib to its other side.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class EntData;
class SolidClass;

inline constexpr std::uint32_t kRibKindLabel = 5340;
inline constexpr std::uint32_t kRibExtendLabel = 5339;
inline constexpr std::uint8_t kRibKindList = 65;
inline constexpr std::uint32_t kRibThicknessLabel = 1054;
inline constexpr std::uint32_t kRibDraftLabel = 1030;
inline constexpr std::uint32_t kRibFirstThicknessLabel = 5336;
inline constexpr std::uint32_t kRibSecondThicknessLabel = 5337;
inline constexpr std::uint32_t kRibTargetPrompt = 4748;
inline constexpr std::uint32_t kRibFlipPrompt = 5338;
inline constexpr std::uint32_t kRibCurvesPrompt = 4749;
inline constexpr std::uint32_t kRibDirectionPrompt = 4750;
inline constexpr std::uint32_t kRibValuesUndoText = 5178;
inline constexpr std::uint32_t kRibFlipUndoText = 8349;

// The draft angle new ribs get (degrees); 0 until the user types another.
double& RibDraft();

// The tool: passes until the tool changes.
void RibTool();
// One pass in the remembered kind: the target, the curves and the two
// points. True when a one- or two-sided rib was made; madeSided chooses the
// prompt that offers the flip.
bool RibToolPass(bool madeSided);

// The rib on the target from the curves (linked in their order), with the
// remembered thicknesses and draft; null when it cannot be built (nothing
// stays in the model, the selection is cleared). One undo group "Undo Rib".
SolidClass* RibTool_Create(EntData* target, const std::vector<EntData*>& curves, const Pt3D& direction,
                           std::int16_t kind, std::int16_t extend);

// Remember the values and show the bar for one-sided and symmetric ribs
// (thickness, draft), or for two-sided ribs (two thicknesses, draft).
void RibTool_SetFields(double thickness, double angle);
void RibTool_SetTwoSidedFields(double thickness1, double thickness2, double angle);
// The bar's handlers: a first thickness of 0 beeps; other values are
// remembered and, unless pending, given to the bound rib of the same form as
// one undo group, undone at once when the rib cannot be rebuilt.
void RibTool_OnValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                      std::int16_t pending);
void RibTool_OnTwoSidedValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                              std::int16_t pending);

// Moves a one- or two-sided rib to its other side as one undo group, taken
// back when the rib cannot be rebuilt. 1 when the rib took it.
short FlipRibSide(SolidClass* rib);
// The Ctrl hook: a lone Ctrl release flips the bound rib while selected.
short RibTool_FlipSide(short state);
