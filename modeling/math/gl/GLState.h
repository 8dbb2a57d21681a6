#pragma once
// OpenGL state inside a drawing pass: matrices, colour and transparency
// presets, blending, lines, lighting, lights and clip planes. Entries that
// check GLAvailable answer 0 or false without touching OpenGL while it is 0.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"
#include "math/RGBColor.h"
#include "math/Xform3D.h"

// A light as OpenGL takes it: the light entities of the display describe
// themselves this way.
struct GLLight {
  enum Kind : std::uint8_t { kDistant = 0, kPoint = 1, kSpot = 2, kAmbient = 4, kLine = 5, kArea = 6 };
  std::uint8_t kind = kDistant;
  RGBColor color;
  double intensity = 1.0;
  short attenuation = 1;
  double coneAngle = 45.0;  // degrees
  double BeamDistribution = 0.0;
  // Position first; a line light's other end last; an area light's corners
  // at 0 and 2.
  std::vector<Pt3D> points;
  // Unit direction from the position to the target point.
  Pt3D direction;
  Pt3D areaDirection{0, 0, -1};
};

void GL_PushMatrix();
void GL_PopMatrix();
// Pushes the model-view matrix and applies the transform before it, so that
// model points go through the transform first.
void GL_PushXform(const Xform3D& xform);
void GL_SetDepthTest(short on);
// Switches writing to the depth buffer; answers whether it was on (true
// while GLAvailable is 0, when nothing is touched).
bool GL_SetDepthWrite(bool on);
short GL_SetLineStipple(short on);
// Returns the previous width; the width is stored even while GLAvailable is 0.
short GL_SetLineWidth(short width);
short GL_SetLightingForMode(short mode);
short GL_Translate(void*, const Pt3D& point, std::uint8_t forward);

bool GL_SetColor(RGBColor color);
// Alpha byte of a transparency percentage: (1 - p/100) * 255, truncated.
std::uint8_t GL_AlphaOfPercent(float percent);
void GL_SetFaceTransparencyPercent(float percent);
void GL_UseObjectTransparency();
void GL_SetSPTransparencyPercent(float percent);
float GL_GetSPTransparencyAlpha();
void GL_UseSPTransparency();
// The selection highlight's alpha byte (128 at start-up), as the selection
// preferences read and set it.
inline float GetSelectAlpha() { return GL_GetSPTransparencyAlpha(); }
inline void SetSelectTransparencyPercent(float percent) { GL_SetSPTransparencyPercent(percent); }
void GL_SetTransparencyPercent(float percent);
void GL_UseClipPlaneTransparency();
std::uint8_t GL_GetCurrentAlpha();
// The alpha byte the next colours are sent with.
void GL_SetCurrentAlpha(std::uint8_t alpha);
RGBColor GL_GetCurrentColor();
void GL_SetBlending(std::uint8_t opaque);
void GL_SetLineSmoothing(short on);

int GL_MaxLights();
// The spot values OpenGL accepts: the cut-off (half the cone) 0 to 90 or
// 180 for a cone of 180 degrees or more, the exponent 0 to 128.
double GL_SpotCutOff(double coneAngle);
double GL_SpotExponent(double beamDistribution);
void GL_ResetLights();
// Lights the back of facets as their front, for open sheets seen from
// either side; off again for closed bodies.
void GL_TwoSidedLighting(bool on);
short GL_AddLight(const GLLight& light);
// Sets up the lights of a shaded pass (on 1); installed by the display.
// Without it a pass keeps OpenGL's lights as they are.
using GLLightSetupFn = void (*)(short on);
void GL_SetLightSetup(GLLightSetupFn setup);
void GL_SetupLights(short on);
void GL_AttenuationFactors(short code, float* constant, float* linear, float* quadratic);

void GL_SetClipPlane(int index, const double plane[4], short on);
bool GL_IsClipPlaneEnabled(int index);
void GL_EnableClipPlane(int index);
void GL_DisableClipPlane(int index);
int GL_MaxClipPlanes();
