/*
 * Hands the EPS export to a writer function installed through SetEpsWriter; while none is
 * installed, CanExport is false and Export logs a warning and returns 0.
 */
#include "files/filters/zolEPSFilterC.h"

#include "base/Log.h"

namespace {

EpsWriter gWriter = nullptr;

}  // namespace

void SetEpsWriter(EpsWriter writer) { gWriter = writer; }

zolEPSFilterC::zolEPSFilterC(FilterPage* page, const char* description)
    : zolFileFilterC(page, kTypeId, description, "eps", 0, 1, 1) {}

bool zolEPSFilterC::CanExport() { return gWriter != nullptr; }

std::int16_t zolEPSFilterC::Export(FileSpec& file) {
  if (!gWriter) {
    Log::Warning("EPS export is not available: nothing was written.");
    return 0;
  }
  return gWriter(file) ? 1 : 0;
}
