#include "drafting/PictClass.h"

#include "base/Log.h"

namespace {

void ReportUnavailable() {
  static bool reported = false;
  if (!reported) Log::Warning("Pictures are not available: no image can be loaded yet.");
  reported = true;
}

}  // namespace

short PictClass::DrawGeometry(short) {
  ReportUnavailable();
  return 0;
}

bool PictClass::BindTexture(PictClass* picture, float* widthFraction, float* heightFraction) {
  if (widthFraction) *widthFraction = 0.0f;
  if (heightFraction) *heightFraction = 0.0f;
  if (!picture) return false;
  ReportUnavailable();
  picture->textureFailed = 1;
  return false;
}
