#include <GL/gl.h>
#include <GL/glu.h>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/ViewClipRange.h"
#include "display/view/View.h"
#include "drafting/PictClass.h"
#include "math/gl/GLCaps.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLContext.h"
#include "math/gl/GLModuleState.h"
#include "math/gl/GLState.h"
#include "math/gl/PassSetup.h"
#include "display/view/ShadedRenderOptions.h"
#include "math/gl/ViewportSubRect.h"
#include "plat/gl.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "preferences/ColorPrefs.h"
#include "windows/system/MainWindows.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

plat::Wnd PassWindow(GLContextState& st) {
  if (st.current3DWindow) return st.current3DWindow;
  if (!gMDIClientWindow) return 0;
  return static_cast<plat::Wnd>(plat::SendMessage(gMDIClientWindow, plat::WM_MDIGETACTIVE, 0, 0));
}

bool MakeWindowCurrent(GLContextState& st, plat::Wnd window) {
  const auto context = static_cast<plat::GlContext>(plat::GetWindowLong(window, kGLContextWindowSlot));
  if (context && plat::GlMakeCurrent(context)) {
    st.currentContext = context;
    st.makeCurrentFailureReported = false;
    return true;
  }
  // Drawing on would go into whatever context is current, or none.
  if (!st.makeCurrentFailureReported)
    GL_ReportSystemError("Init3DDraw::wglMakeCurrent", context ? "the window's OpenGL context cannot be made current"
                                                               : "the window has no OpenGL context");
  st.makeCurrentFailureReported = true;
  return false;
}

void LookUpArrayLock(GLContextState& st) {
  if (st.ntPlatform != 1 || st.arrayLockLookedUp) return;
  auto lock = reinterpret_cast<GLContextState::LockArraysFn>(plat::GlGetProcAddress("glLockArraysEXT"));
  auto unlock = reinterpret_cast<GLContextState::UnlockArraysFn>(plat::GlGetProcAddress("glUnlockArraysEXT"));
  st.lockArrays = lock && unlock ? lock : nullptr;
  st.unlockArrays = lock && unlock ? unlock : nullptr;
  st.arrayLockLookedUp = true;
}

// Projection window and viewport; the sub-rectangle maps the whole view onto
// part of the window.
Window2D SetViewport(GLContextState& st, const ViewClass* view, int w, int h) {
  Window2D win;
  if (!st.subRectOn) {
    double z = 0;
    ViewClass::ScreenToPlane(view, 0, 0, &win.left, &win.top, &z);
    ViewClass::ScreenToPlane(view, w, h, &win.right, &win.bottom, &z);
    glViewport(0, 0, w, h);
    return win;
  }
  win = {view->windowMin.x, view->windowMax.x, view->windowMin.y, view->windowMax.y};
  const ClippedSubRect r = GL_ClipSubRect(st.subX0, st.subY0, st.subX1, st.subY1, w, h);
  if (!r.valid) {
    glViewport(0, 0, 1, 1);
    return win;
  }
  BackgroundTextureWindow = {r.fL, 1 - r.fR, r.fB, 1 - r.fT};
  const double width = win.right - win.left, height = win.top - win.bottom;
  win.left += r.fL * width;
  win.right -= r.fR * width;
  win.top -= r.fT * height;
  win.bottom += r.fB * height;
  glViewport(r.x, r.y, r.width, r.height);
  return win;
}

void ClearBackground(const ViewClass* view) {
  if (view->auxiliary) return;
  GL_ClearToBackground();
  if (!gColorPrefs) return;
  PictClass* picture = gColorPrefs->GetBackgroundPicture();
  if (gColorPrefs->IsBackgroundImageEnabled() && picture) {
    if (picture->textureFailed) return;
    const TextureWindow saved = BackgroundTextureWindow;
    BackgroundTextureWindow = TextureWindow{};
    picture->displayState[0] = picture->displayState[1] = 0;
    // Drawn over the whole window, not as a quad of the model.
    const std::uint8_t inModel = picture->InModel;
    picture->InModel = 0;
    picture->DrawGeometry(7);
    picture->InModel = inModel;
    BackgroundTextureWindow = saved;
  } else if (gColorPrefs->IsGradientEnabled()) {
    RGBColor top, bottom;
    gColorPrefs->GetBackgroundColors(&top, &bottom);
    GL_DrawGradientBackground(top, bottom);
  }
}

}  // namespace

void GL_SetPassCamera(const ViewClass* view, const Window2D& win, bool perspective) {
  GL_FlushLines();
  Pt3D eye, target;
  double nearDist = 0, farDist = 0;
  GetViewClipRange(view, &eye, &target, &nearDist, &farDist, perspective ? 1 : 0);
  if (!perspective) {
    glOrtho(win.left, win.right, win.bottom, win.top, nearDist, farDist);
  } else {
    const double fov = ViewClass::GetFieldOfView(view, 0);
    const double aspect = (win.right - win.left) / (win.top - win.bottom);
    gluPerspective(fov * kDegreesPerRadian * 1.02, aspect, nearDist, farDist);
    // Keep the panned window centre on the camera axis.
    Pt3D projected = view->target;
    ViewClass::Project(view, 1, &projected, 0);
    Pt3D centre, targetOnPlane;
    ViewClass::TransformPoint(view, (win.left + win.right) / 2, (win.bottom + win.top) / 2, 0, &centre.x, &centre.y,
                              &centre.z);
    ViewClass::TransformPoint(view, projected.x, projected.y, 0, &targetOnPlane.x, &targetOnPlane.y,
                              &targetOnPlane.z);
    const Pt3D shift = centre - targetOnPlane;
    eye = eye + shift;
    target = target + shift;
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, view->up.x, view->up.y, view->up.z);
}

void GL_ClearToBackground() {
  GL_FlushLines();
  RGBColor background{255, 255, 255};
  if (gColorPrefs) background = *gColorPrefs->GetBackgroundColor();
  glClearColor(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GL_SetPassModeState(short mode) {
  GL_FlushLines();
  if (mode != 7 && mode != 9) GL_SetupLights(1);
  glShadeModel(mode == 2 || mode == 7 ? GL_FLAT : GL_SMOOTH);
  const bool phong = mode == 5 || mode == 6;
  const GLfloat specular[4] = {phong ? 1.0f : 0.0f, phong ? 1.0f : 0.0f, phong ? 1.0f : 0.0f, phong ? 1.0f : 0.0f};
  glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
  glMaterialf(GL_FRONT, GL_SHININESS, phong ? 25.0f : 0.0f);
}

void GL_LoadPassClipPlanes() {
  GL_FlushLines();
  const bool use = gRenderOptions && gRenderOptions->UseClipPlanes;
  for (int i = 0; i < 6; ++i) {
    const ClipPlaneSlot& slot = GL_ModuleState().clipPlanes[i];
    if (!use || slot.state == -1) {
      GL_DisableCap(GL_CLIP_PLANE0 + i);
      continue;
    }
    glClipPlane(GL_CLIP_PLANE0 + i, slot.plane);
    GL_EnableCap(GL_CLIP_PLANE0 + i);
  }
}

short Init3DDraw(ViewClass* view, short mode) {
  GL_FlushLines();
  GLContextState& st = GL_ModuleState();
  const plat::Wnd window = PassWindow(st);
  // A modal dialog disables the frame, not the drawing window: what it
  // applies is drawn while it is up.
  if (st.starting == 1 || !window || !view || plat::IsIconic(window) || !plat::IsWindowEnabledItself(window)) return 0;
  if (!MakeWindowCurrent(st, window)) return 0;

  plat::Rect client;
  plat::GetClientRect(window, &client);
  const auto w = static_cast<short>(client.Width()), h = static_cast<short>(client.Height());
  LookUpArrayLock(st);
  st.viewDirection = view->target - view->eye;

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const Window2D win = SetViewport(st, view, w, h);
  GL_SetPassCamera(view, win, ViewClass::IsPerspective(view));
  GL_SetPassModeState(mode);
  ClearBackground(view);

  glPointSize(3);
  glLineWidth(1);
  GL_DisableCap(GL_LINE_STIPPLE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GL_SetLineSmoothing(0);
  GL_LoadPassClipPlanes();
  st.passOpen = true;
  return 1;
}

void GL_DrawGradientBackground(RGBColor top, RGBColor bottom) {
  GL_FlushLines();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluOrtho2D(0, 1, 0, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDepthMask(GL_FALSE);
  glDisable(GL_LIGHTING);
  glShadeModel(GL_SMOOTH);
  glBegin(GL_QUADS);
  glColor3ub(bottom.r, bottom.g, bottom.b);
  glVertex2d(0, 0);
  glVertex2d(1, 0);
  glColor3ub(top.r, top.g, top.b);
  glVertex2d(1, 1);
  glVertex2d(0, 1);
  glEnd();
  glPopAttrib();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}
