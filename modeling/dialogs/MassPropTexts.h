#pragma once
// Language text ids of the mass and planar area properties dialogs.
#include <cstdint>

namespace MassPropText {
constexpr std::uint32_t kCaption = 9261;
constexpr std::uint32_t kObject = 9262;
constexpr std::uint32_t kMaterial = 9263;
constexpr std::uint32_t kAddMaterial = 9264;
constexpr std::uint32_t kDeleteMaterial = 9265;
constexpr std::uint32_t kVolume = 9266;
constexpr std::uint32_t kMass = 9267;
constexpr std::uint32_t kDensity = 9268;
constexpr std::uint32_t kCentroid = 9269;
constexpr std::uint32_t kMoments = 9270;
constexpr std::uint32_t kProducts = 9271;
constexpr std::uint32_t kPrincipalMoments = 9272;
constexpr std::uint32_t kFirstAxis = 9273;  // then the second and third
constexpr std::uint32_t kUnits = 9276;
constexpr std::uint32_t kUseGrams = 9277;
constexpr std::uint32_t kUseOunces = 9278;
constexpr std::uint32_t kOptions = 9279;
constexpr std::uint32_t kCentroidPoints = 9280;
constexpr std::uint32_t kWriteReport = 9281;
constexpr std::uint32_t kAxisLines = 9282;
constexpr std::uint32_t kAllSolids = 9283;
constexpr std::uint32_t kNoMaterial = 9284;
constexpr std::uint32_t kNoSolids = 9285;
constexpr std::uint32_t kUndoGroup = 9286;
constexpr std::uint32_t kReportHeading = 9287;
constexpr std::uint32_t kKilograms = 9288;
constexpr std::uint32_t kPounds = 9289;
constexpr std::uint32_t kGrams = 9290;
constexpr std::uint32_t kOunces = 9291;
constexpr std::uint32_t kPlanarCaption = 9292;
constexpr std::uint32_t kPerimeter = 9293;
constexpr std::uint32_t kArea = 9294;
constexpr std::uint32_t kPlanarXAxis = 9295;
constexpr std::uint32_t kPlanarYAxis = 9296;
constexpr std::uint32_t kNothingPlanar = 9297;
constexpr std::uint32_t kPlanarUndoGroup = 9298;
constexpr std::uint32_t kNotANumber = 9299;
constexpr std::uint32_t kReportFailed = 9300;
constexpr std::uint32_t kOk = 128;
constexpr std::uint32_t kCancel = 129;
}  // namespace MassPropText
