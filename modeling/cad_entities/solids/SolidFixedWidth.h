#pragma once
// Fixed-width blends: a rounding (subtype 235 with option 1 set) or a bevel
// (subtype 211, mode 51) whose chord across the edge has the record's width
// (code 1) wherever the faces meet. The radius or bevel distance follows the
// angle between the faces' outward normals along the edge.
#include <cstdint>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

class SolidClass;

inline constexpr std::uint32_t kFixedWidthFlatText = 8836;

// The angle (radians) between the outward normals of the edge's two faces at
// the fraction along the edge; false for an edge without two faces.
bool EdgeNormalAngle(const kern::Ref& edge, double fraction, double& angle);
// The rounding radius whose chord across faces whose normals differ by the
// angle is the width, and the bevel distance (on both faces) that gives it.
double RadiusForChord(double width, double normalAngle);
double BevelForChord(double width, double normalAngle);

// Rounds (or, with bevel, bevels) every record's edge on the body (replaced
// on success). A rounding or bevel whose faces turn along the edge takes a
// radius or distances that change with them, so that the chord keeps the
// width.
kern::Outcome FixedWidthBlend(SolidClass* feature, kern::BodyPtr& body, bool bevel);
