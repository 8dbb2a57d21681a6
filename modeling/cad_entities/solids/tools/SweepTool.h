#pragma once
// The sweep tool of the profile palette: a profile moved along a path of
// curves into a sweep solid (subtype 3) linked to its profile, path and
// bound (LINK_SOLID_SWEEP_PATH) and rebuilt from them. Two option fields of
// the status line, remembered as LastStyleSelect and LastTermSelect, choose
// the style (1 following the path, 2 from a picked point, which is marked
// on the model, 3 rigid) and how far the sweep goes (1 the whole path, 2 up
// to a picked solid or surface, 3 between two points on the path; the rigid
// style cannot take extent 3). The data-entry bar's two angle fields (twist,
// draft) apply to new sweeps and change the last one.
#include <cstdint>
#include <functional>
#include <vector>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class EntData;
class SolidClass;

inline constexpr std::uint8_t kSweepSubtype = 3;

void SweepTool();
// One pass with the style and extent options until the tool changes.
void SweepTool_Run(std::int16_t styleOption, std::int16_t extent);
void SweepTool_OnValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                        std::int16_t pending);
// The style a sweep stores for a style option: 1 gives 1, 2 gives 0 (the
// style from a picked point), 3 gives 2 (rigid); others 1.
std::int16_t SweepStoredStyle(std::int16_t styleOption);
// Sets (1) or clears (0) the pick lock of every entity of the list.
void SetPickLock(const std::vector<EntData*>& entities, std::uint8_t value);
// Asks for the solid or kernel surface a sweep goes up to; null when none.
EntData* PickSweepStop();
// A new owned point entity at the point, listed and linked to the sweep
// (a solid or a surface) with LINK_ORIGIN_MARKER; null when none could be
// made.
EntData* AddSweepOriginMarker(EntData* target, const Pt3D& point);
// The style (choice list 60) and extent (list 63) choices in the status
// line, shown from the remembered values and read back into them before
// every run until the tool changes. The rigid style (3) is never run with
// the extent between two points (3): the extent goes back to 1 first.
void RunSweepChoices(std::uint8_t& style, std::uint8_t& extent,
                     const std::function<void(std::int16_t style, std::int16_t extent)>& run);
