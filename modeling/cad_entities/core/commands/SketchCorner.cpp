#include "cad_entities/core/commands/SketchMode.h"

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/SketchState.h"
#include "display/ScopedDC.h"
#include "display/Win2D.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "ui/commands/MenuPictures.h"
#include "windows/system/ProgramWindows.h"

namespace {

// The picture leaves two bands free along its left and top sides, so that
// a click near the window's contents does not end the mode.
constexpr short kBandDepth = 36, kBandLength = 70;

bool Inside(short x, short y, short left, short top, short right, short bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}

plat::Bitmap CornerPicture() {
  static plat::Bitmap picture = 0;
  if (!picture)
    if (const MenuPictureData* data = FindMenuPicture(kSketchCornerPicture))
      picture = plat::CreateBitmapFromImageData(data->png, data->size);
  return picture;
}

bool InSketchWindow() {
  const SketchState& s = CurrentSketchState();
  return s.SketchMode && globals && s.SketchWindow >= 0 && s.SketchWindow == globals->CurDrawWindow;
}

// Copied as it is: a keyed copy would invert pixels, which a rendered
// picture keeps inverted after the mode is gone.
void DrawCorner(short width, short height) {
  const plat::Bitmap picture = CornerPicture();
  if (!picture) return;
  const int left = width - kSketchCornerSize, top = height - kSketchCornerSize;
  DrawBitmapInRect(2, left, top, left + kSketchCornerSize, top + kSketchCornerSize,
                   static_cast<std::intptr_t>(picture), false);
}

}  // namespace

bool SketchCornerHit(short x, short y, short width, short height) {
  const short x0 = static_cast<short>(width - kSketchCornerSize);
  const short y0 = static_cast<short>(height - kSketchCornerSize);
  if (!Inside(x, y, x0, y0, width, height)) return false;
  return !Inside(x, y, x0, y0, static_cast<short>(x0 + kBandDepth), static_cast<short>(y0 + kBandLength)) &&
         !Inside(x, y, x0, y0, static_cast<short>(x0 + kBandLength), static_cast<short>(y0 + kBandDepth));
}

short SketchModeClickIn(short x, short y, short width, short height) {
  if (!SketchModeActive() || !SketchCornerHit(x, y, width, height)) return 0;
  ExitSketchMode();
  return 1;
}

short SketchModeClick(short x, short y) {
  if (!InSketchWindow()) return 0;
  short width = 0, height = 0;
  GetViewWindowSize(globals->CurDrawWindow, &width, &height);
  return SketchModeClickIn(x, y, width, height);
}

void SketchModeRefresh() {
  if (!InSketchWindow()) return;
  const short window = globals->CurDrawWindow;
  short width = 0, height = 0;
  GetViewWindowSize(window, &width, &height);
  if (width <= 0 || height <= 0) return;
  if (CurrentDC()) {
    DrawCorner(width, height);
    return;
  }
  // Outside a redraw the window's own device takes the picture.
  const plat::Wnd wnd = GetViewWindowHandle(window);
  const plat::Dc dc = wnd ? plat::GetDC(wnd) : plat::Dc{};
  if (!dc) return;
  {
    ScopedDC device(dc);
    DrawCorner(width, height);
  }
  plat::ReleaseDC(wnd, dc);
}
