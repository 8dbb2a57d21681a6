/*
 * Holds one process-wide set of hooks, replaced whole by each set; initially every hook is null.
 */
#include "files/filters/PictureCapture.h"

namespace {

PictureCaptureHooks& Hooks() {
  static PictureCaptureHooks hooks;
  return hooks;
}

}  // namespace

void SetPictureCaptureHooks(const PictureCaptureHooks& hooks) { Hooks() = hooks; }
const PictureCaptureHooks& GetPictureCaptureHooks() { return Hooks(); }
