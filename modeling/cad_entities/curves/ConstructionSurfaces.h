#pragma once
// The rebuild of construction surfaces from their input curves (the
// surface's LINK_PROFILE parents in link order) by construction type.
#include <cstdint>

namespace SurfaceType {
constexpr std::uint8_t kSkinSections = 11;
constexpr std::uint8_t kSkinWires = 13;
constexpr std::uint8_t kCover = 14;
constexpr std::uint8_t kLoft = 25;
constexpr std::uint8_t kProjection = 50;
constexpr std::uint8_t kTrim = 55;
constexpr std::uint8_t kDeformed = 58;
constexpr std::uint8_t kFourSidedFill = 63;
constexpr std::uint8_t kPointLoft = 64;
constexpr std::uint8_t kSkinGroups = 69;
constexpr std::uint8_t kOffset = 223;
constexpr std::uint8_t kNet = 251;
}  // namespace SurfaceType

// Type 13 takes its last Options[2] inputs as guides; type 251 its
// first Options[0] inputs as the u family and the rest as the v family.
// A surface without inputs keeps its body. Type 25 lofts through its LINK_BLEND_SURF inputs (else its
// profile inputs): through every section when IntParams[1] is not 0, else
// between exactly two inputs; type 64 lofts its inputs' edges to a point;
// type 63 fills the four-sided gap its inputs bound (FourSidedFill.h);
// type 223 offsets the faces of its first input. Types 50 and 55 are the
// projection and trim records (HistoryRecords.h). Type 58 (a face of its
// LINK_SOLID_DEFORM source deformed) is refused by the kernel bridge, which
// says so.
void InstallConstructionSurfaceBuilders();
