/*
 * Passes finished pixel runs to the sink set by SetScanRowSink, or to the drawing device when none
 * is set. The device path copies each run into one shared bitmap row, which lasts until EndRows
 * frees it. Hooks and sink are plain globals.
 */
#include "display/SoftwareShading.h"

#include "display/ScanRowOutput.h"
#include "display/Win2D.h"
#include "plat/gdi.h"
#include "plat/win32_values.h"

namespace {

SoftwareShadingHooks gShadingHooks;

// One bitmap row reused by every run of a picture: a run goes to the device
// with one blit instead of a call per pixel.
plat::Bitmap gRowBitmap = 0;
int gRowWidth = 0;

void DeviceRowSink(int row, int left, int count, const std::uint32_t* pixels) {
  const plat::Dc dc = CurrentDC();
  if (!dc || count <= 0) return;
  // The bitmap only grows: a first run of 300 makes it 1024 wide, and a later one of 1500 replaces
  // it.
  if (gRowWidth < count) {
    if (gRowBitmap) plat::DeleteBitmap(gRowBitmap);
    gRowWidth = count < 1024 ? 1024 : count;
    gRowBitmap = plat::CreateBitmap(gRowWidth, 1);
  }
  const plat::Bitmap bitmap = gRowBitmap;
  if (!bitmap) return;
  const plat::ImageView view = plat::BitmapPixels(bitmap);
  if (!view.bits) return;
  auto* out = reinterpret_cast<std::uint32_t*>(view.bits);
  for (int i = 0; i < count; ++i) out[i] = pixels[i];
  plat::StretchBitmap(dc, plat::Rect{left, row, left + count, row + 1}, bitmap, plat::Rect{0, 0, count, 1},
                      plat::SRCCOPY);
}

ScanRowSink gSink = nullptr;

}  // namespace

void SetSoftwareShadingHooks(const SoftwareShadingHooks& hooks) { gShadingHooks = hooks; }
const SoftwareShadingHooks& GetSoftwareShadingHooks() { return gShadingHooks; }

ScanRowSink SetScanRowSink(ScanRowSink sink) {
  const ScanRowSink previous = gSink;
  gSink = sink;
  return previous;
}

namespace software_shading {
void WriteRow(int row, int left, int count, const std::uint32_t* pixels) {
  (gSink ? gSink : DeviceRowSink)(row, left, count, pixels);
}

void EndRows() {
  if (gRowBitmap) plat::DeleteBitmap(gRowBitmap);
  // Cleared together with the width, so that the next run makes a new bitmap instead of using the
  // freed one.
  gRowBitmap = 0;
  gRowWidth = 0;
}
}  // namespace software_shading
