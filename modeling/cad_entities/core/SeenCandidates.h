#pragma once
// A click over shaded bodies: the faces nearest the eye hide the bodies
// behind them, so only what is seen under the cursor is a candidate.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"

class EntData;

struct ClickHit {
  const EntData* entity = nullptr;
  Pt3D point;  // where the entity was hit, in model space
  std::uint8_t kind = 0;
};

// Whether each hit stays: in a display mode that shows faces, a body hit
// behind the nearest face another body was hit on is hidden by it. Every hit
// stays in wireframe and hidden-line-free modes, and hits of other kinds of
// entity always stay.
std::vector<bool> SeenClickHits(const std::vector<ClickHit>& hits);
