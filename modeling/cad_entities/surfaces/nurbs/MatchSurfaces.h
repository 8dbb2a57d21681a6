#pragma once
// The rebuild of a matched surface (construction type 62): its first
// LINK_SURFACE_MATCH parent is the target, its second the surface it was
// refitted from, so that it meets the target along the second's edge whose
// id is RealParams[0], with the continuity of Options[0] (0 tangent plane,
// 1 curvature). It follows both: a rebuild fits again and takes the new
// body. Without both parents alive, or when the fit gives nothing, it fails
// and keeps its body.
#include <cstdint>

#include "cad_entities/core/ASurfTypes.h"

class ASurfClass;

inline constexpr std::uint8_t LINK_SURFACE_MATCH = 112;

bool RebuildMatchSurface(ASurfClass* surface);
void InstallMatchSurfaceBuilder();
