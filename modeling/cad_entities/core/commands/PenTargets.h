#pragma once
// What the pen and fill commands work on: the shown, selected entities of
// the current entity list, else the defaults new entities take (the default
// pen and fill colour of the application context and the default fill
// pattern). Hidden entities are never targets.
#include <cstdint>

#include "drafting/PolyClass.h"
#include "math/RGBColor.h"

class EntData;
struct Pen;

// Bits of the pen attributes on which the selected entities disagree.
namespace PenMixed {
constexpr std::uint32_t kStyle = 0x1;
constexpr std::uint32_t kColor = 0x2;
constexpr std::uint32_t kWeight = 0x4;
constexpr std::uint32_t kArrowStyle = 0x8;
constexpr std::uint32_t kPattern = 0x10;
constexpr std::uint32_t kFillColor = 0x20;
constexpr std::uint32_t kFillPattern = 0x40;
constexpr std::uint32_t kStartShown = 0x80;
constexpr std::uint32_t kEndShown = 0x100;
}  // namespace PenMixed

// Sets the fill pattern new polygons take (0 no fill; gDefaultFillPattern)
// and selects its cell in the fill-pattern palette.
void SetDefaultFillPattern(std::uint8_t pattern);

bool IsShownSelected(const EntData* entity);
EntData* FirstSelectedShownEntity();
// The pen of the first shown selected entity (flag 0), else the default pen
// (flag 1); null without an application context.
Pen* GetCurrentPen(short* isDefault = nullptr);
EntData* FirstSelectedEntity(bool curvesOnly);
short IsCurveEntity(const EntData* entity);
// Curves, groups, polygons, kernel surfaces, hatches and solids.
short TakesPenWeight(const EntData* entity);
EntData* FirstSelectedWeightEntity();
short IsPolygonEntity(const EntData* entity);
EntData* FirstSelectedPolygon();
// The fill to show: the first shown selected polygon's (isDefault 0, and
// the kFillColor and kFillPattern bits of mixed set where the selected
// polygons disagree), else the defaults (isDefault 1, mixed untouched).
void GetFillState(RGBColor* color, std::uint8_t* pattern, short* isDefault, std::uint32_t* mixed);
