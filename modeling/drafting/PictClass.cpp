#include "drafting/PictClass.h"

#include "base/Log.h"

namespace {

void ReportUnavailable() {
  static bool reported = false;
  if (!reported) Log::Warning("Pictures are not available: no image can be loaded yet.");
  reported = true;
}

}  // namespace

void PictClass::DrawGeometry(short) { ReportUnavailable(); }

bool PictClass::BindTexture(PictClass* picture, float* widthFraction, float* heightFraction) {
  if (widthFraction) *widthFraction = 0.0f;
  if (heightFraction) *heightFraction = 0.0f;
  if (!picture) return false;
  ReportUnavailable();
  picture->textureFailed = 1;
  return false;
}
