/*
 * Compile-time constants only, so including this header adds no state. The numbers follow no order
 * and form no single block: 696 and 1620 are followed by 7502. A new entry therefore needs the
 * number its text really has, not the one after its neighbour.
 */
#pragma once
// Language text ids of the Verify commands.
#include <cstdint>

namespace VerifyText {
constexpr std::uint32_t kNothingSelected = 696;
constexpr std::uint32_t kNeedTwo = 1620;
constexpr std::uint32_t kDistanceTitle = 7502;
constexpr std::uint32_t kLengthLabel = 70;
constexpr std::uint32_t kLengthTitle = 3472;
constexpr std::uint32_t kDirectionGroup = 3730;
constexpr std::uint32_t kCurvatureGroup = 5198;
constexpr std::uint32_t kDistanceLabel = 7507;
constexpr std::uint32_t kAreaTitle = 7508;
constexpr std::uint32_t kNoBoundaryTitle = 2524;
constexpr std::uint32_t kNoBoundary = 3467;
constexpr std::uint32_t kVolumeLabel = 2764;
constexpr std::uint32_t kVolumeWord = 4066;
// The title has the lower number, 4065, and the word 4066, so the pair is easily swapped.
constexpr std::uint32_t kVolumeTitle = 4065;
constexpr std::uint32_t kInterferenceGroup = 3469;
constexpr std::uint32_t kInterferenceProgress = 3470;
constexpr std::uint32_t kCannotIntersect = 3471;
constexpr std::uint32_t kInterferenceTitle = 7517;
constexpr std::uint32_t kNoInterference = 7518;
constexpr std::uint32_t kPropertiesTitle = 7519;
constexpr std::uint32_t kCentroidLabel = 7520;
constexpr std::uint32_t kPerimeterLabel = 7521;
constexpr std::uint32_t kUnavailable = 7522;
constexpr std::uint32_t kMomentsLabel = 7523;
constexpr std::uint32_t kPolygonPrompt = 1621;
constexpr std::uint32_t kPolygonName = 1622;
constexpr std::uint32_t kPointTitle = 7526;
constexpr std::uint32_t kDistancePrompt = 1626;
constexpr std::uint32_t kMovePointGroup = 1629;
}  // namespace VerifyText
