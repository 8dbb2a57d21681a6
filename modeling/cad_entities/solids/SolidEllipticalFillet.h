#pragma once
// The elliptical fillet (subtype 235 with value 2 neither 0 nor 1): each
// record's edge blended with a quarter-ellipse section whose semi-axes are
// the record's codes 1 (left face) and 2 (right face), exchanged for a
// reversed record (code 16, inverted while value 6 is set).
#include <cstdint>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

class SolidClass;

// Told when a record's edge was blended alone, its smooth chain not.
inline constexpr std::uint32_t kChainLeftText = 9132;

// Blends the body (replaced on success).
kern::Outcome EllipticalFillet(SolidClass* feature, kern::BodyPtr& body);
