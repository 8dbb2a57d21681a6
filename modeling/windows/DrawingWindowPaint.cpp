#include "windows/DrawingWindowPaint.h"

#include "display/FeedbackRedraw.h"

#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/draw/ViewRedraw.h"
#include "display/FeedbackRedraw.h"
#include "display/ScopedDC.h"
#include "display/ViewCommands.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "math/gl/GLContext.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/ViewToolPalette.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/PublishedDocument.h"
#include "windows/system/Window.h"

namespace {

// Set while a window other than the current one is repainted.
bool gPaintingOther = false;
// Once a context could not be made, no further window tries.
bool gContextFailed = false;

plat::Wnd HandleOf(const Window* record) { return record ? GetViewWindowHandle(record->id) : 0; }

bool HasContext(plat::Wnd wnd) { return wnd && plat::GetWindowLong(wnd, kGLContextWindowSlot) != 0; }

// A window without a context of its own is drawn by the 2D device: the
// OpenGL passes would go to another window's context or to none.
class DirectWithoutContext {
 public:
  explicit DirectWithoutContext(plat::Wnd wnd) : saved_(globals->GLAvailable) {
    if (!HasContext(wnd)) globals->GLAvailable = 0;
  }
  ~DirectWithoutContext() { globals->GLAvailable = saved_; }
  DirectWithoutContext(const DirectWithoutContext&) = delete;
  DirectWithoutContext& operator=(const DirectWithoutContext&) = delete;

 private:
  short saved_;
};

}  // namespace

void OpenDrawingContext(Window* record) {
  const plat::Wnd wnd = HandleOf(record);
  if (!wnd || !globals || !globals->GLAvailable || gContextFailed || HasContext(wnd)) return;
  const plat::Wnd current = GL_GetCurrentWindow();
  if (SYS_3DLibInit(wnd)) {
    // Making the context made it current; the pass in progress, if any,
    // keeps its window.
    if (current) GL_SetCurrentWindow(current);
    return;
  }
  gContextFailed = true;
  Log::Warning("Drawing windows are drawn without OpenGL: no rendering context could be made.");
}

void CloseDrawingContext(Window* record) {
  const plat::Wnd wnd = HandleOf(record);
  if (gSCData && globals && record && globals->CurDrawWindow == record->id) gSCData->ResetSnap();
  if (HasContext(wnd)) GL_ReleaseContext(wnd);
}

void PaintDrawingWindow(Window* record) { PaintDrawingWindowInMode(record, CurrentDisplayMode()); }

void PaintDrawingWindowInMode(Window* record, short mode) {
  const plat::Wnd wnd = HandleOf(record);
  if (!wnd || !globals || !record->document.view) return;
  // The painted window's document is current while it draws.
  const PublishedDocument activation(record);
  if (!gWinView) return;
  const plat::Dc dc = plat::GetDC(wnd);
  {
    ScopedDC device(dc);
    const plat::Wnd previousGL = GL_GetCurrentWindow();
    GL_SetCurrentWindow(wnd);
    const DirectWithoutContext direct(wnd);
    gPaintingOther = activation.Other();
    gWinView->RedrawInMode(mode, 1, 1, nullptr);
    // The redraw records the mode it drew in (wireframe drawn as the plain
    // scene); the mode the user chose stays the current one.
    if (gRenderOptions) gRenderOptions->CurrentMode = static_cast<std::uint8_t>(mode);
    gPaintingOther = false;
    if (previousGL != wnd) GL_SetCurrentWindow(previousGL);
  }
  if (dc) plat::ReleaseDC(wnd, dc);
  // Whichever road turned the view, the title names the view drawn.
  Window::UpdateTitle(record->id);
}

void RedrawSnapFeedback() {
  // A rendered picture that kept the feedback over it shows the markers still.
  if (GL_TakeFeedbackKept()) return;
  if (gPaintingOther) return;
  if (gSCData) gSCData->ClearFeedback(10);
  RedrawOwnedFeedback();
}

bool HasDrawingContext(short id) { return HasContext(GetViewWindowHandle(id)); }

void InstallDrawingWindowHooks() {
  DrawingWindowHooks hooks;
  hooks.opened = OpenDrawingContext;
  hooks.closing = CloseDrawingContext;
  hooks.paint = PaintDrawingWindow;
  // The scroll bars follow with the menus, which every switch refreshes.
  hooks.switched = [](Window*) {
    if (gSCData) gSCData->ResetSnap();
  };
  SetDrawingWindowHooks(hooks);
  ViewToolHooks viewTools;
  // The view tools show each step at once, also while a drag holds the pump.
  viewTools.redraw = [](short mode) {
    if (globals) PaintDrawingWindowInMode(Window::Get(globals->CurDrawWindow), mode);
  };
  viewTools.viewProperties = [] {
    ViewPropertiesCommand();
    return true;
  };
  SetViewToolHooks(viewTools);
}
