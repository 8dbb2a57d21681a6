#pragma once
// OpenGL state inside a drawing pass: matrices, colour and transparency
// presets, blending, lines, lighting, lights and clip planes. Entries that
// check GLAvailable answer 0 or false without touching OpenGL while it is 0.
#include <cstdint>

#include "math/pt3d.h"
#include "math/RGBColor.h"

class LightClass;

void GL_PushMatrix();
void GL_PopMatrix();
void GL_SetDepthTest(short on);
short GL_SetLineStipple(short on);
// Returns the previous width; the width is stored even while GLAvailable is 0.
short GL_SetLineWidth(short width);
short GL_SetLightingForMode(short mode);
short GL_Translate(void*, const Pt3D& point, std::uint8_t forward);

bool GL_SetColor(RGBColor color);
// Alpha byte of a transparency percentage: (1 - p/100) * 255, truncated.
std::uint8_t GL_AlphaOfPercent(float percent);
void GL_SetObjectTransparencyPercent(float percent);
void GL_UseObjectTransparency();
void GL_SetSPTransparencyPercent(float percent);
float GL_GetSPTransparencyAlpha();
void GL_UseSPTransparency();
void GL_SetTransparencyPercent(float percent);
void GL_UseClipPlaneTransparency();
std::uint8_t GL_GetCurrentAlpha();
RGBColor GL_GetCurrentColor();
void GL_SetBlending(std::uint8_t opaque);
void GL_SetLineSmoothing(short on);

int GL_MaxLights();
void GL_LightsOff();
short GL_AddLight(const LightClass* light);
void GL_LightAttenuation(short code, float* constant, float* linear, float* quadratic);

void GL_SetClipPlane(int index, const double plane[4], short on);
bool GL_IsClipPlaneEnabled(int index);
void GL_EnableClipPlane(int index);
void GL_DisableClipPlane(int index);
int GL_MaxClipPlanes();
