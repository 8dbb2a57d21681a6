#pragma once
// The display side of light entities: their symbols, the list of the
// lights that light the shaded display, and those lights as OpenGL takes
// them.
#include "cad_entities/core/LightClass.h"
#include "math/gl/GLState.h"

constexpr int kMaxDisplayLights = 32;

// The lights of the last SetUpDisplayLights, in the order taken.
extern LightClass* gDisplayLights[kMaxDisplayLights];
extern int gDisplayLightCount;
// The index of the default ambient light in the list; -1 when not added.
extern int gDefaultAmbientIndex;
// The intensity of the default ambient light (the render settings'
// default ambient light intensity once they are read).
extern double gDefaultAmbientIntensity;

// The light as OpenGL takes it: a line light read from a file gives its
// display points when it has no defining points.
GLLight ToGLLight(const LightClass& light);
// Adds the light to the pass's OpenGL lights (GL_AddLight).
short GL_AddLight(const LightClass* light);

// Rebuilds the list from the current entity list: visible lights that are
// on (ambient ones even when hidden), 32 at most; a default ambient light
// when none is ambient and a head light aimed from the view's eye when none
// is directed. With apply set the OpenGL lights are set up too. Answers the
// count.
short SetUpDisplayLights(short apply);
// The direction towards the list's light from a surface point, for
// shading that does its own lighting: 1 for distant, point and spot
// lights; 0 (u unchanged) for ambient, line and area lights and outside the
// list.
double GetDisplayLightDirection(short index, const Pt3D& point, Pt3D* u);

// The light's symbol in the current view, in the pen the entity display
// selected for the mode.
void DrawLightGeometry(LightClass* light, short mode);
