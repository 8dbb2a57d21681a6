/*
 * Gives names to the numbers under which the transform tools look up their texts. The values are
 * keys, not wording: Text, Prompt and Tell resolve them through LocalString, and the step
 * functions do the same for the undo group's name. A changed number therefore still compiles but
 * shows another text.
 */
#pragma once
// Language texts of the Translate, Rotate, Scale and Mirror tools.
#include <cstdint>

namespace xformtools::text {
// Labels of the typed offsets and the centre's coordinates.
constexpr std::uint32_t kOffsetX = 150, kOffsetY = 151, kOffsetZ = 152;
constexpr std::uint32_t kPointX = 134, kPointY = 135, kPointZ = 136;

// Moving and copying have separate texts, so the caller chooses by its copy flag before passing
// the id as groupText.
constexpr std::uint32_t kCopyGroup = 950;
constexpr std::uint32_t kMoveGroup = 951;
constexpr std::uint32_t kMoveFirst = 956;
constexpr std::uint32_t kCopyFirst = 957;
constexpr std::uint32_t kMoveSecond = 952;
// The copy id cannot be computed from the move id: the first-point pair is 956 and 957, this pair
// 952 and 954.
constexpr std::uint32_t kCopySecond = 954;
// Each tool's request for a selection; [OpItemType] names what is picked.
constexpr std::uint32_t kTranslateSelect = 5459;
// Selection ids belong in StartXformTool, which expands the placeholder for the current mode.
// Prompt shows a text as stored and would leave the placeholder visible.
constexpr std::uint32_t kRotateSelect = 5460;
constexpr std::uint32_t kScaleSelect = 5461;
constexpr std::uint32_t kMirrorSelect = 5462;
constexpr std::uint32_t kPathSelect = 5463;
constexpr std::uint32_t kAlignGroup = 898;
constexpr std::uint32_t kBadMode = 7330;

constexpr std::uint32_t kRotateAxisGroup = 981;
constexpr std::uint32_t kRotateThreePointGroup = 988;
constexpr std::uint32_t kRotateCentre = 982;
constexpr std::uint32_t kRotateAxisPoints = 978;
constexpr std::uint32_t kRotatePivot = 985;
constexpr std::uint32_t kRotateStart = 986;
constexpr std::uint32_t kRotateEnd = 987;
constexpr std::uint32_t kAngle = 623;
constexpr std::uint32_t kRotateModeHelp = 1232;
constexpr std::uint32_t kRotateAxisHelp = 992;
constexpr std::uint32_t kRotateSamePoints = 2042;
// Tell takes the message first and the title second; both are plain integers, so the compiler does
// not notice a swap.
constexpr std::uint32_t kRotateSamePointsTitle = 2043;

constexpr std::uint32_t kMirrorPlaneHelp = 1002;
constexpr std::uint32_t kScaleGroup = 970;
constexpr std::uint32_t kScaleFactor = 971;
// The align methods' prompts, methods 1 to 9.
constexpr std::uint32_t kAlignPrompts[9] = {4225, 4226, 4227, 4228, 4229, 4230, 4231, 4232, 4449};
// The array above is indexed by method minus 1: method 1 reads 4225 and method 9 reads 4449. The
// last entry breaks the run, so the id cannot be computed as 4224 plus the method, and methods
// outside 1 to 9 must not index it.
constexpr std::uint32_t kAlignHint = 903;
constexpr std::uint32_t kAlignMethodHelp = 5173;
constexpr std::uint32_t kScaleModeHelp = 975;
constexpr std::uint32_t kScaleBase = 2051;
constexpr std::uint32_t kScaleAbout = 977;
constexpr std::uint32_t kScaleReference = 2047;
constexpr std::uint32_t kCopyScaleReference = 2048;
constexpr std::uint32_t kScaleTarget = 2049;
constexpr std::uint32_t kCopyScaleTarget = 2050;
// The uniform-scale question is two texts, one line each.
constexpr std::uint32_t kScaleUniform = 5170;
constexpr std::uint32_t kScaleUniformAsk = 5171;
constexpr std::uint32_t kScaleUniformTitle = 5005;
constexpr std::uint32_t kSelectFirst = 696;
// An alias, so changing kSelectFirst changes this message as well.
constexpr std::uint32_t kDistributeTooFew = kSelectFirst;

constexpr std::uint32_t kMirrorGroup = 1003;
constexpr std::uint32_t kMirrorBoxTitle = 997;
constexpr std::uint32_t kMirrorLineFirst = 995;
constexpr std::uint32_t kMirrorLineSecond = 994;
constexpr std::uint32_t kMirrorPoint = 999;
constexpr std::uint32_t kMirrorThreePoints = 998;
constexpr std::uint32_t kMirrorNoLinePlane = 996;
// Far from the neighbouring 994 to 1003: a new id has to match an entry in the language texts, not
// continue a run here.
constexpr std::uint32_t kMirrorNoPointsPlane = 5172;
constexpr std::uint32_t kPathCurve = 958;
constexpr std::uint32_t kPathBase = 960;
constexpr std::uint32_t kPathDirection = 961;
constexpr std::uint32_t kPathCount = 962;
constexpr std::uint32_t kPathGroup = 963;
constexpr std::uint32_t kTooManyCopies = 7090;
}  // namespace xformtools::text
