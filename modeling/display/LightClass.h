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

// With on = 1: every GL light off, then one GL light for each shown light of
// the current document that is switched on, and a default ambient light
// when there is none.
void SetupGLLights(short on);
