#pragma once
// Subtypes of the entities a constraint sketch is made of.
#include <cstdint>

// The solid that holds a sketch's frame and gathers its members.
constexpr std::uint8_t kSolidSubtypeSketchSolid = 237;
// The surface that is the sketch's plane.
constexpr std::uint8_t kSurfaceSubtypeSketchPlane = 73;
// The two lines along the sketch's axes.
constexpr std::uint8_t kLineSubtypeSketchAxis = 6;
