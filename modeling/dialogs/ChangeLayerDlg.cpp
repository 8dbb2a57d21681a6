#include "dialogs/ChangeLayerDlg.h"

#include <utility>

#include "base/Log.h"

namespace {

ChangeLayerDlgAnswerer gAnswerer;

}  // namespace

void SetChangeLayerDlgAnswerer(ChangeLayerDlgAnswerer answerer) { gAnswerer = std::move(answerer); }

short RunChangeLayerDlg(const char* title, std::uint16_t* layer) {
  if (!layer) return 0;
  if (gAnswerer) return gAnswerer(title ? title : "<null>", layer);
  Log::Warning("The Change Layer dialog is not available.");
  return 0;
}
