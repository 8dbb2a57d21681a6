#pragma once
// The model box, view box and screen rectangle of an entity.
#include <cstdint>

#include "base/PooledNew.h"
#include "math/pt3d.h"

constexpr double kExtentsUnset = 1e12;

// Every entity with a place on screen has one: they come from a pool.
struct EntExtents : PooledNew<EntExtents> {
  Pt3D Min{kExtentsUnset, kExtentsUnset, kExtentsUnset};
  Pt3D Max{-kExtentsUnset, -kExtentsUnset, -kExtentsUnset};
  Pt3D ViewMin{kExtentsUnset, kExtentsUnset, kExtentsUnset};
  Pt3D ViewMax{-kExtentsUnset, -kExtentsUnset, -kExtentsUnset};
  short ScreenMinX = 0, ScreenMinY = 0, ScreenMaxX = 0, ScreenMaxY = 0;
  // The camera (ViewClass::CameraId) whose flat projection of Min and Max
  // ViewMin and ViewMax hold; 0 when they hold anything else. Whoever
  // writes one of the four otherwise sets it to 0.
  std::uint64_t ViewBoxCamera = 0;

  bool IsUnset() const { return Min.x == kExtentsUnset || Min.x == -kExtentsUnset; }
};
