#pragma once
// The OpenGL side of light entities: a light as OpenGL takes it, and the
// lights of a drawing pass.
#include "cad_entities/core/LightClass.h"
#include "math/gl/GLState.h"

// The light as OpenGL takes it: a line light read from a file gives its
// display points when it has no defining points.
GLLight ToGLLight(const LightClass& light);

// Adds the light to the pass's OpenGL lights (GL_AddLight).
short GL_AddLight(const LightClass* light);

// With on = 1: every GL light off, then one GL light for each visible light
// of the current document that is switched on (ambient ones even when
// hidden; 32 at most); a default ambient light of 0.2 when none of them is
// ambient, and a head light from the current view's eye when none is
// directed.
void SetupGLLights(short on);
