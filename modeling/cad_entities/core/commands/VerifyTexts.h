#pragma once
// Language text ids of the Verify commands.
#include <cstdint>

namespace VerifyText {
constexpr std::uint32_t kNothingSelected = 696;
constexpr std::uint32_t kNeedTwo = 7501;
constexpr std::uint32_t kDistanceTitle = 7502;
constexpr std::uint32_t kLengthLabel = 7503;
constexpr std::uint32_t kLengthTitle = 7504;
constexpr std::uint32_t kDirectionGroup = 7505;
constexpr std::uint32_t kCurvatureGroup = 7506;
constexpr std::uint32_t kDistanceLabel = 7507;
constexpr std::uint32_t kAreaTitle = 7508;
constexpr std::uint32_t kNoBoundaryTitle = 7509;
constexpr std::uint32_t kNoBoundary = 7510;
constexpr std::uint32_t kVolumeLabel = 7511;
constexpr std::uint32_t kVolumeWord = 7512;
constexpr std::uint32_t kVolumeTitle = 7513;
constexpr std::uint32_t kInterferenceGroup = 7514;
constexpr std::uint32_t kInterferenceProgress = 7515;
constexpr std::uint32_t kCannotIntersect = 7516;
constexpr std::uint32_t kInterferenceTitle = 7517;
constexpr std::uint32_t kNoInterference = 7518;
constexpr std::uint32_t kPropertiesTitle = 7519;
constexpr std::uint32_t kCentroidLabel = 7520;
constexpr std::uint32_t kPerimeterLabel = 7521;
constexpr std::uint32_t kUnavailable = 7522;
constexpr std::uint32_t kMomentsLabel = 7523;
constexpr std::uint32_t kPolygonPrompt = 7524;
constexpr std::uint32_t kPolygonName = 7525;
constexpr std::uint32_t kPointTitle = 7526;
constexpr std::uint32_t kDistancePrompt = 1626;
constexpr std::uint32_t kMovePointGroup = 9045;
}  // namespace VerifyText
