/*
 * Lends the render library its access to the drawing windows by filling three sets of hooks with
 * the functions here. The functions look up their target window at each call and keep no handle
 * between calls. A picture is drawn from the window's own copy if it has one, else from a
 * temporary copy. Closing a document is also made to depend on whether a render is running.
 */
#include "RenderWindowOutput.h"

#include <algorithm>
#include <cstdint>

#include "cad_entities/core/AppContext.h"
#include "dialogs/EntEditDlg.h"
#include "drafting/PictClass.h"
#include "drafting/RenderImage.h"
#include "plat/window.h"
#include "rurarivadev/RenderExecution.h"
#include "rurarivadev/zolRenderOutput.h"
#include "ui/zolUserObj.h"
#include "windows/system/DrawTarget.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

namespace {

// The outputs are already written when an empty window makes the result false, so callers must go
// by the result.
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
  // The rectangle's edges are inclusive: an image 640 wide gets right = 639. The window's size is
  // asked for only to make sure that there is something to draw on.
  rect.right = static_cast<std::int16_t>(image->GetWidth() - 1);
  rect.bottom = static_cast<std::int16_t>(image->GetHeight() - 1);
  image->DrawToWindowRect(handle, rect, 0, 1);
  return true;
}

Window* CurrentRecord() { return globals ? Window::Get(globals->CurDrawWindow) : nullptr; }

// The window's own copy when it has one.
bool DrawPicture(const PictClass& picture) {
  if (Window* window = CurrentRecord(); window && window->picture) return DrawImage(*window->picture);
  // DrawImage may have to build the renderer image, which changes the picture, so a const one is
  // copied first.
  PictClass copy(picture);
  return DrawImage(copy);
}

void ShowPicture(const PictClass& picture) {
  // The window is given the picture before the drawing, so that DrawPicture can find it there.
  Window::SetPicture(CurrentRecord(), &picture, nullptr);
  DrawPicture(picture);
}

// The rows stretched (nearest pixel) onto the drawing target's surface.
bool DrawOnDevice(const LiDib& bitmap, int x, int y, int width, int height) {
  const short target = CurrentDrawPort();
  if (!IsValidWindowIndex(target) || !bitmap.bits || bitmap.width <= 0 || bitmap.height <= 0) return false;
  const plat::Wnd wnd = GetViewWindowHandle(target);
  const plat::ImageView surface = wnd ? plat::GetSurface(wnd) : plat::ImageView{};
  if (!surface.bits) return false;
  // Only the target range is clipped. The source position is still reckoned from the unclipped x
  // and y, so the image does not shift: 100 rows stretched to 200 at y = -50 start at source row
  // 50 * 100 / 200 = 25. The products are 64-bit so that large sizes do not overflow.
  const int left = std::max(0, x), top = std::max(0, y);
  const int right = std::min(surface.width, x + width), bottom = std::min(surface.height, y + height);
  for (int row = top; row < bottom; ++row) {
    const auto* source = reinterpret_cast<const std::uint32_t*>(
        bitmap.bits + static_cast<std::ptrdiff_t>(static_cast<std::int64_t>(row - y) * bitmap.height / height) *
                          bitmap.stride);
    auto* out = reinterpret_cast<std::uint32_t*>(surface.bits + static_cast<std::ptrdiff_t>(row) * surface.stride);
    for (int column = left; column < right; ++column)
      out[column] = 0xFF000000u | source[static_cast<std::int64_t>(column - x) * bitmap.width / width];
  }
  // A bitmap wholly outside the surface writes and flushes nothing, yet still counts as drawn.
  if (right > left && bottom > top) {
    const plat::Rect rect{left, top, right, bottom};
    plat::FlushSurface(wnd, &rect);
  }
  return true;
}

}  // namespace

void InstallRenderWindowOutput() {
  RenderImageHooks images;
  images.objectWindow = [](const zolUserObj* object) { return static_cast<std::intptr_t>(object->GetSysObj()); };
  images.viewWindow = [](short index) {
    // An index that is not valid gives handle 0 without a lookup.
    return IsValidWindowIndex(index) ? static_cast<std::intptr_t>(GetViewWindowHandle(index)) : std::intptr_t{0};
  };
  images.drawOnDevice = DrawOnDevice;
  SetRenderImageHooks(images);
  RenderOutputHooks output;
  output.currentWindow = CurrentWindow;
  output.showPicture = ShowPicture;
  output.redrawPicture = DrawPicture;
  SetRenderOutputHooks(output);
  RenderExecutionHooks execution;
  execution.editObjectRefresh = [](short code) { EntEditDlgCommand(code); };
  SetRenderExecutionHooks(execution);
  // Passed as a function, so the state of the render is asked for when a document is to close, not
  // now.
  SetDocumentCloseRefusal([] { return RND2_RenderRunning(); });
}
