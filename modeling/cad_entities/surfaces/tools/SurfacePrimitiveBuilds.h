#pragma once
// The closed surface objects of the primitive tools, each built in one undo
// step: a cylinder, a box and a pyramid covered by N-sided caps and skin
// sides over edge copies of a temporary solid, with a linked copy of every
// surface gathered in a named group; and a sphere turned from a half
// circle. The edges are chosen by where they lie, not by the solid's edge
// order, and every surface is turned to look out of the object.
#include <cstdint>

#include "math/pt3d.h"

class EntData;

constexpr int kLeastPyramidSides = 3, kMostPyramidSides = 1000;

struct SurfPrimBuilt {
  EntData* object = nullptr;  // the group (the sphere's surface)
  std::int32_t step = 0;      // the undo step that made it
};

// Why a build made nothing; the message the tool shows, 0 for none.
enum class SurfPrimRefusal : std::uint8_t { kNone, kNoSize, kNoSolid, kNotBuilt, kSides };
std::uint32_t SurfPrimRefusalText(SurfPrimRefusal refusal);

struct SurfPrimOutcome {
  SurfPrimBuilt built;
  SurfPrimRefusal refusal = SurfPrimRefusal::kNone;
};

// Base and top centres, radius in inches.
SurfPrimOutcome BuildSurfCylinder(const Pt3D& base, const Pt3D& top, double radius);
// The box from the centre of its bottom face to that of its top face.
SurfPrimOutcome BuildSurfBlock(const Pt3D& bottom, const Pt3D& top, double width, double length);
SurfPrimOutcome BuildSurfSphere(const Pt3D& centre, const Pt3D& onSphere);
// Sides outside 3 to 1000 are refused.
SurfPrimOutcome BuildSurfPyramid(const Pt3D& base, const Pt3D& apex, double radius, int sides);
