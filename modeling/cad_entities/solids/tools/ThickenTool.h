#pragma once
// The thicken tool: the user picks a kernel surface, a text, faces of a
// solid or a whole solid; a thicken solid (subtype 242) linked to it gets
// the thickness of the data-entry bar. A tap of Ctrl moves the last made
// solid's thickness to the other side, then to both sides, then back.
#include <cstdint>

#include "misc/DataEntryBar.h"

struct PickRecord;
class SolidClass;

inline constexpr std::uint32_t kThickenLabel = 1054;
inline constexpr std::uint32_t kThickenUndoText = 1055;
inline constexpr std::uint32_t kThickenPrompt = 1056;
inline constexpr std::uint32_t kThickenFailedText = 5179;
inline constexpr std::uint32_t kThickenFailedTitle = 5180;
inline constexpr std::uint32_t kThickenSideUndoText = 4606;

// The thickness new thicken solids get; 0.1 until the user types another.
double& ThickenThickness();

// The tool: passes until the tool changes.
void ThickenTool();
// One pass. 1 a solid was made, 0 it failed (message), -1 nothing picked.
short ThickenToolPass();
// The thicken solid of the pick's entity: a solid's whole body when the
// record holds every face id of it, else its first picked face; null when
// it cannot be built (message, the source unchanged, nothing recorded).
SolidClass* CreateThickenFromPick(const PickRecord& record);

// Shows the thickness field and remembers the value.
void ThickenTool_SetFields(double thickness);
// The bar's handler: 0 beeps; any other number becomes the thickness and,
// unless pending, the bound solid's, as one undo group undone at once when
// the solid cannot be rebuilt.
void ThickenTool_OnValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                          std::int16_t pending);
// The side of a thicken solid: 0 or 1 one side, 2 the other, 3 both. The
// next side as one undo group; undone when the rebuild fails. 1 when the
// solid took it.
short CycleThickenSide(SolidClass* solid);
// The Ctrl hook: a lone Ctrl release cycles the bound solid's side.
short ThickenTool_OnCtrl(short state);
