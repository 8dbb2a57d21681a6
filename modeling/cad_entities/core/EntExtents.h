#pragma once
// The model box and screen rectangle of an entity.
#include "math/pt3d.h"

constexpr double kExtentsUnset = 1e12;

struct EntExtents {
  Pt3D Min{kExtentsUnset, kExtentsUnset, kExtentsUnset};
  Pt3D Max{-kExtentsUnset, -kExtentsUnset, -kExtentsUnset};
  short ScreenLeft = 0, ScreenTop = 0, ScreenRight = 0, ScreenBottom = 0;
};
