#pragma once
// Capabilities switched only when OpenGL says they are in the other state, so
// switching them again and again costs a query and no state change. Both
// return the previous state.
bool GL_EnableCap(unsigned int cap);
bool GL_DisableCap(unsigned int cap);
