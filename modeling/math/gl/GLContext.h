#pragma once
// Rendering contexts of the drawing windows and the drawing pass:
// GL_Control (1, view, mode) starts a pass, GL_Control (2) ends it. Every
// entry does nothing while the application context's GLAvailable is 0.
#include <string>

#include "math/pt3d.h"
#include "math/RGBColor.h"
#include "plat/types.h"

class ViewClass;

// Window extra-memory offset that holds a drawing window's rendering context.
constexpr int kGLContextWindowSlot = 8;

// Part of a background picture that the current viewport shows, in texture
// coordinates; the picture's draw operation reads it.
struct TextureWindow {
  double uMin = 0, uMax = 1, vMin = 0, vMax = 1;
};
extern TextureWindow BackgroundTextureWindow;

// Pixel format, context and initial state of a new drawing window, which
// becomes the current 3D window. 0 when no context could be made (reported).
short SYS_3DLibInit(plat::Wnd window);
void GL_ReleaseContext(plat::Wnd window);
void GL_SetCurrentWindow(plat::Wnd window);
plat::Wnd GL_GetCurrentWindow();
short GL_ReleaseCurrent();

// Start-up: sets GLAvailable and frees the clip-plane slots; returns 1.
short GL_StartLibrary(ViewClass* view);
// No pass starts until the application has finished starting; the
// application main clears the flag just before its main loop.
void GL_SetStarting(short starting);

// 1 starts a pass (Init3DDraw), 2 ends it (GL_SwapBuffers), 4 and 5 switch
// no-finish on and off for interactive loops; 0 while GLAvailable is 0.
short GL_Control(short operation, ViewClass* view, short mode);
// 1 when a pass may be drawn: the window's context is current and the
// projection, camera, background, lights and clip planes are set.
short Init3DDraw(ViewClass* view, short mode);
void GL_SwapBuffers();
// True while the current drawing window shows a rendering context and no
// pass is open: whatever is drawn now would never reach the screen, so the
// caller asks for a repaint instead.
bool GL_DrawsOnlyInPasses();
// Whether the last swap showed the inverting feedback drawn before it over
// the new picture (the view kept its placement), so that its owners need not
// draw it again; asking clears the answer. After a swap that dropped it (the
// view moved, or the window's first picture) the owners draw it afresh.
bool GL_TakeFeedbackKept();
bool GL_LastSwapKeptFeedback();

// Window pixels (y down) onto which the next pass maps the whole view;
// x0 = -1 switches it off.
void GL_SetViewportSubRect(short x0, short y0, short x1, short y1);
void GL_DrawGradientBackground(RGBColor top, RGBColor bottom);

// Target minus eye of the last pass's view.
Pt3D GL_GetViewDirection();

// Logs the failure and shows it to the user; nothing when reason is empty.
void GL_ReportSystemError(const char* caption, const std::string& reason);
