/*
 * Turns the clipboard's picture into a PictClass entity placed in the model. The paste first
 * checks that a picture exists, then takes a point from the next input event unless the mode
 * forbids it, and only then copies the pixels. The entity stays in a unique_ptr until the entity
 * list or the caller takes it, so a failed step frees it.
 */
#include "windows/ClipboardPaste.h"

#include <cstdint>
#include <memory>

#include "base/Log.h"
#include "cad_entities/core/EntList.h"
#include "display/view/View.h"
#include "drafting/PictClass.h"
#include "plat/gdi.h"
#include "plat/shell.h"
#include "windows/EventPump.h"

namespace {

// The clipboard's picture as a bitmap of the model tier; empty when there is
// none. The platform's bitmap is released here.
BmpPicture TakeClipboardPicture() {
  BmpPicture out;
  const plat::Bitmap bitmap = plat::ClipboardBitmap();
  if (!bitmap) return out;
  const plat::ImageView view = plat::BitmapPixels(bitmap);
  if (view.bits && view.width > 0 && view.height > 0) {
    out.width = view.width;
    out.height = view.height;
    out.pixels.resize(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height));
    // Rows are stored one after another: with width 10, pixel (3, 2) lands at index 23. The mask
    // drops the top byte, so 0xFF102030 becomes 0x102030.
    for (int y = 0; y < view.height; ++y)
      for (int x = 0; x < view.width; ++x)
        out.pixels[static_cast<std::size_t>(y) * view.width + x] = view.Pixel(x, y) & 0xFFFFFF;
  }
  plat::DeleteBitmap(bitmap);
  return out;
}

}  // namespace

bool PasteFromClipboard(short mode, EntData** out, bool appendAndDraw) {
  if (out) *out = nullptr;
  if (mode == kPasteQueryOnly) return plat::ClipboardHasPicture();
  if (!plat::ClipboardHasPicture()) return false;

  Pt3D corner{0, 0, 0};
  if (mode != kPasteWithoutPoint) {
    short x = 0, y = 0, buttons = 0, window = 0;
    std::uint8_t key = 0;
    GetNextEvent(&x, &y, &key, &buttons, &window, 0);
    if (gCurView) ViewClass::ScreenToModel(gCurView, x, y, &corner.x, &corner.y, &corner.z);
  }
  if (!out && !appendAndDraw) return true;

  const BmpPicture bitmap = TakeClipboardPicture();
  auto picture = std::make_unique<PictClass>(&bitmap);
  if (picture->Failed()) {
    Log::Warning("The picture on the clipboard cannot be pasted: it is empty or larger than 2048 pixels a side.");
    return false;
  }
  const double w = picture->Width, h = picture->Height;
  // Opposite corners come first, then the other two: width 200 and height 100 at (10, 20) give
  // (10, 20), (210, 120), (210, 20), (10, 120).
  const Pt3D corners[4] = {corner,
                           {corner.x + w, corner.y + h, corner.z},
                           {corner.x + w, corner.y, corner.z},
                           {corner.x, corner.y + h, corner.z}};
  picture->AssignPoints(corners, 4);
  if (picture->NumDefPts != 4) return false;
  PictClass* made = picture.get();
  if (appendAndDraw) {
    if (!gEntList || !gEntList->Append(made)) return false;
    picture.release();
    made->Draw(1);
  }
  // After an append the list holds this same entity, and the second release does nothing.
  if (out) {
    *out = made;
    picture.release();
  }
  return true;
}
