#include "RenderWindowOutput.h"

#include "cad_entities/core/AppContext.h"
#include "dialogs/EntEditDlg.h"
#include "drafting/PictClass.h"
#include "drafting/RenderImage.h"
#include "plat/window.h"
#include "rurarivadev/RenderExecution.h"
#include "rurarivadev/zolRenderOutput.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

namespace {

bool CurrentWindow(std::intptr_t* handle, std::int32_t* width, std::int32_t* height) {
  if (!globals || !IsValidWindowIndex(globals->CurDrawWindow)) return false;
  const plat::Wnd wnd = GetViewWindowHandle(globals->CurDrawWindow);
  if (!wnd) return false;
  short w = 0, h = 0;
  GetViewWindowSize(globals->CurDrawWindow, &w, &h);
  *handle = static_cast<std::intptr_t>(wnd);
  *width = w;
  *height = h;
  return w > 0 && h > 0;
}

// The picture's image from the window's top-left corner at its own size.
bool DrawImage(PictClass& picture) {
  std::intptr_t handle = 0;
  std::int32_t width = 0, height = 0;
  if (!picture.GetRendererImage()) picture.BuildRendererImage();
  const RenderImage* image = picture.GetRendererImage();
  if (!image || !image->IsValid() || !CurrentWindow(&handle, &width, &height)) return false;
  RenderImageRect rect;
  rect.left = rect.top = 0;
  rect.right = static_cast<std::int16_t>(image->GetWidth() - 1);
  rect.bottom = static_cast<std::int16_t>(image->GetHeight() - 1);
  image->DrawToWindowRect(handle, rect, 0, 1);
  return true;
}

Window* CurrentRecord() { return globals ? Window::Get(globals->CurDrawWindow) : nullptr; }

// The window's own copy when it has one.
bool DrawPicture(const PictClass& picture) {
  if (Window* window = CurrentRecord(); window && window->picture) return DrawImage(*window->picture);
  PictClass copy(picture);
  return DrawImage(copy);
}

void ShowPicture(const PictClass& picture) {
  Window::SetPicture(CurrentRecord(), &picture, nullptr);
  DrawPicture(picture);
}

}  // namespace

void InstallRenderWindowOutput() {
  RenderOutputHooks output;
  output.currentWindow = CurrentWindow;
  output.showPicture = ShowPicture;
  output.redrawPicture = DrawPicture;
  SetRenderOutputHooks(output);
  RenderExecutionHooks execution;
  execution.editObjectRefresh = [](short code) { EntEditDlgCommand(code); };
  SetRenderExecutionHooks(execution);
  SetDocumentCloseRefusal([] { return RND2_RenderRunning(); });
}
