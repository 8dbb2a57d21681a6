#pragma once
// The Twist tool of the "SolFeat:" palette: the user picks a solid and two
// points of the twist axis; a twist solid (subtype 51) holds a copy of the
// solid twisted from the start to the end angle of the data-entry bar, with
// the continuity number of the status line.
#include <cstdint>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class SolidClass;

inline constexpr std::uint32_t kTwistStartLabel = 3090;
inline constexpr std::uint32_t kTwistEndLabel = 3091;
inline constexpr std::uint32_t kTwistPickSolidPrompt = 3092;
inline constexpr std::uint32_t kTwistAxisPrompt = 3093;
inline constexpr std::uint32_t kTwistUndoText = 3094;
inline constexpr std::uint32_t kTwistContinuityLabel = 5340;
inline constexpr std::uint8_t kTwistContinuityList = 71;

// The angles (degrees) the next twist takes: 0 and 90 until typed.
struct TwistAngles {
  double start = 0;
  double end = 90;
};
TwistAngles& TwistToolAngles();

void TwistTool();
// One pass: 1 a twist was made, 0 it could not be built, -1 nothing picked
// or the tool changed.
short TwistToolPass();
// The twist of the solid about the axis with the tool's angles and
// LastTwistSelected, rebuilt, then appended and recorded as one undo group;
// null when it cannot be built (nothing is left behind or recorded).
SolidClass* CreateTwist(SolidClass* solid, const Pt3D& axisStart, const Pt3D& axisEnd);

// The bar's handler: fields 0 and 1 become the start and end angles; a
// field that is no number keeps its value. No twist already made changes.
void OnTwistValuesChanged(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                          std::int16_t noApply);
