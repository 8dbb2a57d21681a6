#pragma once
// The sizes and modes the solid's display curves are built with (the curves
// themselves come from the body curve makers).
#include <cstdint>

class EntData;
namespace kern {
class Body;
}

// Automatic silhouettes (mode 2) are kept from the view they were found for
// once building them took longer than this, in ticks of 1/60 s.
inline constexpr std::int32_t kSlowSilhouetteTicks = 120;
// The display build mode that renews the silhouettes alone, for a new view.
inline constexpr short kSilhouettesOnlyMode = 1000;

// The size display points are built for: the diagonal of the extents (of
// the body's box without extents), kept within 0.01 .. 1000.
double SolidDisplaySize(EntData* solid, kern::Body* body);
