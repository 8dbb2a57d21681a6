/*
 * Draws a picture on the current device by stretching its pixels into a screen rectangle.
 * DrawPictureOnDevice turns away pictures seen at a slant, projects the two corners, chooses the
 * size and then draws a fill, an image, an icon or just a frame, followed by markers and handles.
 * DrawPictureBitmap does the image: a plain copy when each pixel shows, otherwise three raster
 * operations with a mask.
 */
#include "cad_entities/core/draw/PictureDeviceDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/draw/SelectionHandles.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "drafting/PictClass.h"
#include "plat/win32_values.h"
#include "preferences/DrawingPrefs.h"

namespace {

// The texture path draws a pixel when its alpha is above a half.
bool Shows(const std::uint8_t* p) {
  if (p[0] == PictClass::kTransparentColor[0] && p[1] == PictClass::kTransparentColor[1] &&
      p[2] == PictClass::kTransparentColor[2])
    return false;
  return p[3] > 127;
}

// Owns its bitmap and deletes it on leaving scope, which covers the early returns in
// DrawPictureBitmap. Copying is disabled because two owners would delete the same handle twice.
struct OwnedBitmap {
  plat::Bitmap handle = 0;
  OwnedBitmap() = default;
  explicit OwnedBitmap(plat::Bitmap b) : handle(b) {}
  OwnedBitmap(const OwnedBitmap&) = delete;
  OwnedBitmap& operator=(const OwnedBitmap&) = delete;
  ~OwnedBitmap() {
    if (handle) plat::DeleteBitmap(handle);
  }
};

// A picture is drawn on a device only when it lies across the line of sight.
bool FacesTheViewer(const PictClass& picture) {
  const Pt3D side = picture.Pts[1] - picture.Pts[0];
  const double length = side.Length();
  if (!(length > 0)) return true;
  const Pt3D d = gCurView->ViewDirection();
  // The cosine between the picture's corner-to-corner line and the view direction, taking the
  // latter as a unit vector: 0 when the line lies flat to the screen. A tilt of one degree gives
  // about 0.017, far over the limit, so the picture is not drawn. Coinciding corners have no
  // direction and pass above.
  const double along = (side.x * d.x + side.y * d.y + side.z * d.z) / length;
  return std::fabs(along) <= 0.00001;
}

}  // namespace

bool DrawPictureBitmap(const PictClass& picture, const plat::Rect& rect) {
  const plat::Dc dc = CurrentDC();
  const int w = picture.Width, h = picture.Height;
  // The product is formed in size_t, so large dimensions do not overflow int, and a pixel buffer
  // shorter than four bytes per pixel is refused before it is read.
  if (!dc || w <= 0 || h <= 0 || picture.Pixels.size() < static_cast<std::size_t>(w) * h * 4) return false;
  if (rect.right <= rect.left || rect.bottom <= rect.top) return false;
  // The image top row first, as devices take it, and the mask of what shows.
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
  bool anyHidden = false;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = picture.PixelAt(x, y);
      // Each pixel is packed as opaque alpha, then bytes 0, 1 and 2 from high to low: 10, 20, 30
      // becomes 0xFF0A141E. The picture's own alpha only decides whether the pixel shows.
      std::uint32_t* to = reinterpret_cast<std::uint32_t*>(rows.data() + (static_cast<std::size_t>(y) * w + x) * 4);
      *to = 0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
      anyHidden = anyHidden || !Shows(p);
    }
  plat::ImageView view;
  view.width = w;
  view.height = h;
  view.stride = w * 4;
  view.bits = rows.data();
  const OwnedBitmap image(plat::CreateBitmapFromPixels(view));
  if (!image.handle) return false;
  const plat::Rect source{0, 0, w, h};
  if (!anyHidden) return plat::StretchBitmap(dc, rect, image.handle, source, plat::SRCCOPY);
  // Set bits of the mask keep the device; the image is laid in twice
  // inverted, so that only its shown pixels stay.
  const OwnedBitmap mask(plat::CreateBitmap(w, h, true));
  const plat::ImageView m = plat::BitmapPixels(mask.handle);
  // Leaving here is harmless to the device, as nothing has been drawn on it yet.
  if (!m.bits) return false;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      *reinterpret_cast<std::uint32_t*>(m.bits + static_cast<std::size_t>(y) * m.stride + x * 4) =
          Shows(picture.PixelAt(x, y)) ? 0xFF000000u : 0xFFFFFFFFu;
  // GDI turns the clear bits of a monochrome source into the text colour and the set bits into the
  // background colour, so black and white keep the mask's meaning in the AND step. Both colours
  // are put back afterwards.
  const std::uint32_t oldText = plat::SetDcTextColor(dc, 0);
  const std::uint32_t oldBk = plat::SetDcBkColor(dc, plat::Rgb(255, 255, 255));
  // With device 0x0F and image 0x33 the first step gives 0x3C. Where the mask is 0 the AND leaves
  // 0 and the last step gives 0x33, the image; where it is all ones 0x3C stays and the last step
  // gives back 0x0F, the device.
  bool drawn = plat::StretchBitmap(dc, rect, image.handle, source, plat::SRCINVERT);
  // The call stands before the && so that it runs even after a failed step; skipping the last one
  // would leave the device inverted by the image.
  drawn = plat::StretchBitmap(dc, rect, mask.handle, source, plat::SRCAND) && drawn;
  drawn = plat::StretchBitmap(dc, rect, image.handle, source, plat::SRCINVERT) && drawn;
  plat::SetDcTextColor(dc, oldText);
  plat::SetDcBkColor(dc, oldBk);
  return drawn;
}

void DrawPictureOnDevice(PictClass& picture, short mode) {
  if (!gCurView || !picture.Pts || picture.NumDefPts < 2) return;
  if (!FacesTheViewer(picture)) return;
  if (picture.Header.Selected && mode == 1) mode = 10;
  EntData::SetDrawPen(&picture, mode, nullptr);
  const bool selectByColor = CurrentSelectPrefs().SelectByColor != 0;
  bool frame = mode == 10 || mode == 2 || mode == -2;
  // A highlighted picture gets a frame only when selection is shown by colour; otherwise the
  // handles drawn at the end mark it.
  if (mode == 10 && !selectByColor) frame = false;

  short sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;
  ViewClass::ModelToScreen(gCurView, picture.Pts[0], &sx0, &sy0);
  ViewClass::ModelToScreen(gCurView, picture.Pts[1], &sx1, &sy1);
  int x0 = sx0, y0 = sy0, x1 = sx1, y1 = sy1;
  int w = 0, h = 0;
  // An icon has a fixed size, a scaled picture spans its two corners, and any other keeps its
  // pixel size, multiplied when printing: 200 pixels at a print scale of 2.5 become 500.
  if (picture.DisplayStyle == PictClass::kStyleIcon) {
    w = h = kPictureIconPixels;
    x1 = x0 + kPictureIconPixels;
    y1 = y0 + kPictureIconPixels;
  } else if (picture.Scaled) {
    w = x1 - x0;
    h = y1 - y0;
  } else {
    const double scale = globals && globals->Printing ? globals->PrintScale : 1.0;
    w = static_cast<int>(picture.Width * scale);
    h = static_cast<int>(picture.Height * scale);
  }
  // A picture stretched past its own corner 0 is drawn in its rectangle.
  plat::Rect area;
  // A scaled picture may have negative w or h: corners at x 300 and 100 give w = -200. The edges
  // have to be put in order because DrawPictureBitmap refuses a rectangle whose right is not
  // beyond its left.
  NormalizeRect(&area, x0, y0, x0 + w, y0 + h);

  if ((mode == 2 || mode == -2) && frame) {
    DrawRectFrame(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
  } else {
    if (mode == 0)
      FillRectStyle(1, area.left, area.top, area.right, area.bottom, 0);
    else if (picture.DisplayStyle == PictClass::kStyleImage)
      DrawPictureBitmap(picture, area);
    else
      DrawBitmapInRect(1, x0, y0, x0 + kPictureIconPixels, y0 + kPictureIconPixels, kPictureIconResource, false);
    if (frame) DrawRectFrame(area.left + 1, area.top + 1, area.right - 1, area.bottom - 1);
  }
  if (picture.Header.DisplayFlags & 0x01) {
    // A picture at its own pixel size is placed by corner 0 alone.
    const std::int32_t count = picture.NumDefPts;
    // The point count is lowered only for the marker call and must be restored, since the handles
    // drawn below work on the same picture.
    if (!picture.Scaled) picture.NumDefPts = 1;
    picture.DrawPointMarkers(2, mode);
    picture.NumDefPts = count;
  }
  if (globals) globals->DrewOnScreen = 1;
  if (!selectByColor && (mode == 10 || picture.Header.Selected)) DrawSelectionHandles(&picture, mode);
}
