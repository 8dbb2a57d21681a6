#pragma once
// The display curves of a solid or kernel surface, made by the body curve
// makers, and the sizes and modes they are built with.
#include <cstdint>

#include "cad_entities/core/BodyCurveMakers.h"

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

// The curve lists a body's display is made of, and the ticks the last
// silhouettes took, all owned by the entity shown.
struct BodyDisplayCurves {
  BodyCurveList& edges;
  BodyCurveList& isolines;
  BodyCurveList& silhouettes;
  std::int32_t& silhouetteTicks;
};

// Fills the lists from the body and gathers their segments as the entity's
// display points. Unless the mode is 1000 and there are edge curves, the
// edge curves and the isoU by isoV isolines are made again; with a
// silhouette mode (or without any curve) the silhouettes of the current
// view, except in mode 2 once they took more than 120 ticks (the old ones
// then stay only while mode 1000 renews them); otherwise the silhouette
// list is emptied. Without the curve makers the sampled
// edges stand for the curves. True when the silhouettes are those of the
// current view.
bool BuildBodyDisplayCurves(EntData& entity, kern::Body* body, BodyDisplayCurves& curves, short mode,
                            short silhouette, int isoU, int isoV);
