#pragma once
// The Deform tool of the "SolLocal:" palette: one face of a solid or of a
// kernel surface becomes a smooth bump of the remembered height, in one of
// three modes chosen by the status line's buttons: 0 the face as a whole,
// 1 pushed at a point kept on the face towards a second point (a handle
// point left there may be dragged afterwards), 2 along picked guide curves.
// Each deformation is a deform feature linked from its inputs; a committed
// height re-deforms the feature made last.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class ASurfClass;
class EntData;
class SolidClass;

inline constexpr std::uint32_t kDeformHeightUndoText = 3069;
inline constexpr std::uint32_t kDeformUndoText = 3070;
inline constexpr std::uint32_t kDeformHeightLabel = 3071;
inline constexpr std::uint32_t kDeformCurvesFacePrompt = 3072;
inline constexpr std::uint32_t kDeformCurvesPrompt = 3073;
inline constexpr std::uint32_t kDeformPushFacePrompt = 3077;
inline constexpr std::uint32_t kDeformPushPointPrompt = 3078;
inline constexpr std::uint32_t kDeformFacePrompt = 3079;
// The status line's three mode buttons: pictures and their texts.
inline constexpr std::uint32_t kDeformModePictures[3] = {750, 751, 752};
inline constexpr std::uint32_t kDeformModeTexts[3] = {3081, 3082, 3083};

// The tool: the mode loop of the chosen mode until the tool changes.
void DeformTool();
// The status line's mode buttons, the remembered mode pressed.
void SetupDeformStatusLine();
// The mode loop a remembered mode runs; one outside 0 to 2 runs mode 1's.
using DeformModeLoop = void (*)();
DeformModeLoop DeformModeLoopFor(std::uint8_t mode);
void DeformFaceTool();
void DeformPushPointTool();
void DeformAlongCurvesTool();
// One pass of each mode loop. 1 a feature was made, 0 it could not be
// built, -1 nothing was made (nothing picked, or the tool changed).
short DeformFacePass();
short DeformPushPointPass();
short DeformAlongCurvesPass();

// Builds, links, rebuilds and records one deform feature of the face of
// base (a solid or a kernel surface); in mode 1 points holds the push point
// and the point pushed to, which becomes a handle point; in mode 2 curves
// are the guides. The feature, or null: nothing was made, or it could not
// be built (then the feature and its handle stay listed, marked deleted and
// unlinked, nothing is recorded, and a deformation this system cannot make
// is said to be unavailable).
EntData* MakeDeformFeature(short mode, EntData* base, const std::vector<EntData*>& curves, std::int32_t face,
                           const Pt3D* points);
// The new feature, linked from base but not listed; null when it cannot be
// made.
SolidClass* MakeDeformedSolid(EntData* base, std::int32_t face, double u, double v, double height, short mode);
// On a kernel surface the feature is a surface of construction type 58:
// FaceId the face, Options[0] the mode (Options[1] 0), RealParams[0]
// the height, [1] and [2] the factors, [3] and [4] the push point's face
// parameters, [5] the step count.
ASurfClass* MakeDeformedSurface(EntData* base, std::int32_t face, double u, double v, double height, short mode);

// The bar's handler of all three modes: field 0 becomes the remembered
// height (a text that is not a number keeps it); a commit also re-deforms
// the bound deform feature, taken back at once when it cannot be rebuilt.
// A bound handle point is no deform feature: then only the height is kept.
void DeformHeightEntered(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t interim);
