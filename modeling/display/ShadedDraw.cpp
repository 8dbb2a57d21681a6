/*
 * Shifts what is drawn next a little along the line between eye and target, so that it wins or
 * loses the depth test. BeginShadedDraw acts on the flag last set by SetShadedPass, and takes the
 * shift from ShadedDepthOffset. The offset is read from the current view and is zero without one.
 */
#include "display/ShadedDraw.h"

#include <cmath>

#include "cad_entities/core/ViewClipRange.h"
#include "display/view/View.h"
#include "math/gl/GLState.h"

namespace {

constexpr double kOffsetOfWidth = 0.0035;
constexpr double kOffsetOfDepth = 0.3;
constexpr double kSecondPairFactor = 1.2;

bool gShadedPass = false;

}  // namespace

void SetShadedPass(bool on) { gShadedPass = on; }
bool IsShadedPass() { return gShadedPass; }

bool IsWireFrameMode(short mode) { return mode == 1 || mode == 7 || mode == 8 || mode == 12; }

bool IsHiddenLineMode(short mode) { return mode == 7 || mode == 8; }

bool FillsFaces(short mode) { return mode != 1 && mode != 12 && mode != 16; }

Pt3D ShadedDepthOffset(short kind) {
  if (!gCurView) return {};
  Pt3D eye, target;
  double nearDist = 0, farDist = 0;
  GetViewClipRange(gCurView, &eye, &target, &nearDist, &farDist, gCurView->perspective);
  // A window 1000 wide gives 3.5. If the clip range is only 2 deep, 0.3 of it is used, 0.6, or
  // 0.72 for kinds 2 and 3.
  double d = kOffsetOfWidth * gCurView->ModelWindowWidth();
  const double range = std::fabs(farDist - nearDist);
  if (range < d) d = kOffsetOfDepth * range;
  const bool towardsEye = kind == 0 || kind == 2;
  if (kind >= 2) d *= kSecondPairFactor;
  Pt3D v;
  Pt3DScaleTo(&v, towardsEye ? eye - target : target - eye, d);
  return v;
}

short BeginShadedDraw(short kind, short mode, const void*, short sign) {
  if (kind == 4) kind = 2;
  if (kind == 5) kind = 3;
  if (!gShadedPass) return 0;
  if (IsWireFrameMode(mode)) return 1;
  GL_Translate(nullptr, ShadedDepthOffset(kind), sign != 0 ? 1 : 0);
  if (kind == 0 || kind == 3) GL_SetLightingForMode(1);
  return 1;
}
