#pragma once
// The rebuild of the surfaces that combine or edit the bodies of other
// entities: planar booleans of two inputs (types 33 unite, 34 subtract the
// second from the first, 35 intersect; LINK_SURFACE_BOOLEAN), joins of all
// their inputs stitched into one sheet (66; LINK_SURFACE_JOIN), copies of a
// face of their source (57; LINK_COPY, else LINK_PROFILE; the face id in
// IntParams[0]) and bends of their first LINK_SOLID_BEND input: about the
// axis from the second input's point 0 to its point 1 (70; radius in
// RealParams[0], degrees in [1], Options[0] 1 centres the bend on the root,
// YAxis the side it turns to), or along the second input, a curve (71; the
// surface's points 0 and 1 the line laid on the curve, 2 and 3 the bend
// direction). A build whose inputs are missing or deleted fails and the
// surface keeps its body; a face copy without a source at all becomes a
// detached face (29) that keeps its body from then on.
//
// A clip surface (72) is the section of a clipping plane, its first
// LINK_SURFACE_CLIP parent: the faces where the plane cuts every visible
// solid of the current list, united into one body. It never fails: without
// a plane it keeps its body, and a plane that does not clip (or is
// deleted) leaves it without one.
#include <cstdint>

#include "cad_entities/core/ASurfTypes.h"

inline constexpr std::uint8_t LINK_SURFACE_BOOLEAN = 75;
inline constexpr std::uint8_t LINK_SURFACE_JOIN = 114;
inline constexpr std::uint8_t LINK_SURFACE_CLIP = 122;

void InstallCombinationSurfaceBuilders();
