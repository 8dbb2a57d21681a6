#pragma once
// Link kinds from the inputs of solid features to the feature solid.
#include <cstdint>

#include "cad_entities/core/LinkMgr.h"

constexpr std::uint8_t LINK_SOLID_UNION = 49;
constexpr std::uint8_t LINK_SOLID_SUBTRACT = 50;
constexpr std::uint8_t LINK_SOLID_INTERSECT = 51;
constexpr std::uint8_t LINK_SOLID_FILLET = 53;
constexpr std::uint8_t LINK_SOLID_HOLE = 55;
constexpr std::uint8_t LINK_SOLID_BOSS = 57;
constexpr std::uint8_t LINK_SOLID_CUTOUT = 59;
constexpr std::uint8_t LINK_SOLID_ADDON = 60;
constexpr std::uint8_t LINK_SOLID_SURFACE = 63;
constexpr std::uint8_t LINK_SOLID_SHELL = 79;
constexpr std::uint8_t LINK_SOLID_TAPER = 80;
constexpr std::uint8_t LINK_SOLID_PARTINGLINE = 81;
constexpr std::uint8_t LINK_SOLID_REMOVE_FACE = 82;
constexpr std::uint8_t LINK_SOLID_MOVE_FACE = 83;
constexpr std::uint8_t LINK_SOLID_WARP = 84;
constexpr std::uint8_t LINK_SOLID_OFFSET_FACE = 85;
constexpr std::uint8_t LINK_SOLID_THIN = 88;
constexpr std::uint8_t LINK_SOLID_THICKEN = 89;
constexpr std::uint8_t LINK_SOLID_REPLACE_FACE = 92;
// A deform: 1 the solid or surface deformed, then the handle point or the
// guide curves.
constexpr std::uint8_t LINK_SOLID_DEFORM = 94;
constexpr std::uint8_t LINK_SOLID_RIB = 110;
constexpr std::uint8_t LINK_SOLID_LIP = 111;
constexpr std::uint8_t LINK_SOLID_BEND = 102;
constexpr std::uint8_t LINK_SOLID_TWIST = 103;
constexpr std::uint8_t LINK_SOLID_STRETCH = 104;
constexpr std::uint8_t LINK_SOLID_SHAVE = 113;
constexpr std::uint8_t LINK_SOLID_SHELL_CORE = 120;
// Placement points and circles of holes and bosses, and the instances of an
// instance pattern, towards their feature.
constexpr std::uint8_t LINK_SOLID_FEATURE_INSTANCE = 124;
