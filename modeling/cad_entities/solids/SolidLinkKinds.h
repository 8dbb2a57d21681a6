#pragma once
// Link kinds from the inputs of boolean features to the feature solid.
#include <cstdint>

constexpr std::uint8_t LINK_SOLID_UNION = 49;
constexpr std::uint8_t LINK_SOLID_SUBTRACT = 50;
constexpr std::uint8_t LINK_SOLID_INTERSECT = 51;
constexpr std::uint8_t LINK_SOLID_PIPE = 58;
constexpr std::uint8_t LINK_SOLID_THIN = 88;
constexpr std::uint8_t LINK_SOLID_THICKEN = 89;
constexpr std::uint8_t LINK_SOLID_SHELL_CORE = 120;
