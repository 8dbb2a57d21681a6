#pragma once
// Language texts of the Translate, Rotate, Scale and Mirror tools.
#include <cstdint>

namespace xformtools::text {
// Labels of the typed offsets and the centre's coordinates.
constexpr std::uint32_t kOffsetX = 150, kOffsetY = 151, kOffsetZ = 152;
constexpr std::uint32_t kPointX = 134, kPointY = 135, kPointZ = 136;

constexpr std::uint32_t kCopyGroup = 7321;
constexpr std::uint32_t kMoveGroup = 7322;
constexpr std::uint32_t kMoveFirst = 7323;
constexpr std::uint32_t kCopyFirst = kMoveFirst;
constexpr std::uint32_t kMoveSecond = 7325;
constexpr std::uint32_t kCopySecond = kMoveSecond;
constexpr std::uint32_t kSelectPrompt = 9064;
constexpr std::uint32_t kAlignGroup = 7329;
constexpr std::uint32_t kBadMode = 7330;

constexpr std::uint32_t kRotateGroup = 7331;
constexpr std::uint32_t kRotateCentre = 7332;
constexpr std::uint32_t kRotateAxisPoints = 7333;
constexpr std::uint32_t kRotatePivot = 7334;
constexpr std::uint32_t kRotateStart = 7335;
constexpr std::uint32_t kRotateEnd = 7336;
constexpr std::uint32_t kAngle = 7337;
constexpr std::uint32_t kRotateModeHelp = 7338;
constexpr std::uint32_t kRotateAxisHelp = 7339;
constexpr std::uint32_t kRotateSamePoints = 2042;
constexpr std::uint32_t kRotateSamePointsTitle = 2043;

constexpr std::uint32_t kMirrorPlaneHelp = 7341;
constexpr std::uint32_t kScaleGroup = 7342;
constexpr std::uint32_t kScaleFactor = 7343;
constexpr std::uint32_t kAlignPrompt = 7344;
constexpr std::uint32_t kDistributePrompt = 7345;
constexpr std::uint32_t kAlignMethodHelp = 7346;
constexpr std::uint32_t kScaleModeHelp = 7347;
constexpr std::uint32_t kScaleBase = 7348;
constexpr std::uint32_t kScaleAbout = 7349;
constexpr std::uint32_t kScaleReference = 7350;
constexpr std::uint32_t kScaleTarget = kScaleReference;
constexpr std::uint32_t kScaleUniform = 7352;
constexpr std::uint32_t kDistributeTooFew = 7353;
constexpr std::uint32_t kSelectFirst = 696;

constexpr std::uint32_t kMirrorGroup = 7354;
constexpr std::uint32_t kMirrorLineFirst = 7355;
constexpr std::uint32_t kMirrorLineSecond = 7356;
constexpr std::uint32_t kMirrorPoint = 7357;
constexpr std::uint32_t kMirrorThreePoints = 7358;
constexpr std::uint32_t kMirrorNoLinePlane = 7359;
constexpr std::uint32_t kMirrorNoPointsPlane = 7360;
constexpr std::uint32_t kPathCurve = 7324;
constexpr std::uint32_t kPathPoints = 7326;
constexpr std::uint32_t kPathCount = 7351;
constexpr std::uint32_t kPathGroup = 4445;
constexpr std::uint32_t kTooManyCopies = 7090;
}  // namespace xformtools::text
