#pragma once
// Subtype codes of solids that the history, rebuild and display refer to.
#include <cstdint>

#include "cad_entities/core/SketchKinds.h"

constexpr std::uint8_t kSolidSubtypeBodySolid = 16;
constexpr std::uint8_t kSolidSubtypeFeatureContainer = 53;
constexpr std::uint8_t kSolidSubtypeSplitSource = 205;
constexpr std::uint8_t kSolidSubtypeHoleFirst = 212;
constexpr std::uint8_t kSolidSubtypeHoleLast = 214;
constexpr std::uint8_t kSolidSubtypeLinkedCopy = 220;
