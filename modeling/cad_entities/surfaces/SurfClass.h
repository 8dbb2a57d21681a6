#pragma once
// The surface entity (kind 2) as far as a plane surface (subtype 10) needs
// it: whether it clips, its display type, the OpenGL plane index the redraw
// keeps for it and its plane (centre at defining point 0, unit normal). The surface geometry itself is not built here;
// a surface read from a model file stays a plain entity.
#include <cstdint>

#include "cad_entities/core/EntData.h"

class SurfClass : public EntData {
 public:
  static constexpr std::uint8_t kClipPlaneSubType = 10;
  static constexpr std::int32_t kMaxDisplayType = 5;

  SurfClass();

  bool IsClipPlane() const { return Header.SubType == kClipPlaneSubType; }
  // 0 to 5; the extents follow. False (nothing changed) for another value.
  bool SetSurfaceDisplayType(std::int32_t type);
  std::int32_t GetSurfaceDisplayType() const { return DisplayType; }

  // Set while the surface clips.
  std::uint8_t ClipOn = 0;
  // The plane index the redraw gave it; -1 none.
  std::int32_t CachedIndex = -1;
  // The unit normal of a plane surface; its centre is defining point 0.
  Pt3D PlaneNormal{0, 0, 1};

 private:
  std::int32_t DisplayType = 0;
};

// The surface as a SurfClass clip-plane surface; null for anything else.
SurfClass* AsClipPlaneSurface(EntData* entity);
