#pragma once
// Link kinds from the inputs of boolean features to the feature solid.
#include <cstdint>

constexpr std::uint8_t LINK_SOLID_UNION = 49;
constexpr std::uint8_t LINK_SOLID_SUBTRACT = 50;
constexpr std::uint8_t LINK_SOLID_INTERSECT = 51;
constexpr std::uint8_t LINK_SOLID_THICKEN = 89;
constexpr std::uint8_t LINK_SOLID_SHELL_CORE = 120;
constexpr std::uint8_t LINK_SOLID_HOLE = 55;
constexpr std::uint8_t LINK_SOLID_BOSS = 57;
// Placement points and circles of holes and bosses, and the instances of an
// instance pattern, towards their feature.
constexpr std::uint8_t LINK_SOLID_FEATURE_INSTANCE = 124;
