#pragma once
// OpenGL contexts for drawing windows. Each context renders off screen into a
// framebuffer of the window's client size; GlSwap copies the picture into the
// window's surface. Drawing code uses plain <GL/gl.h> and <GL/glu.h>.
#include "plat/types.h"

namespace plat {

// Compatibility profile, depth 24, stencil 8. 0 when no context can be made
// (no display, no driver).
GlContext GlCreate(Wnd);
bool GlDelete(GlContext);
// Binds the context with its framebuffer (rebuilt when the client size
// changed); 0 releases the current context.
bool GlMakeCurrent(GlContext);
GlContext GlCurrent();
// Reads the framebuffer back into the window's surface and shows it.
bool GlSwap(GlContext);
// The draw buffer that stands for the back buffer (framebuffers have no GL_BACK).
void GlDrawBufferBack();
void* GlGetProcAddress(const char* name);

}  // namespace plat
