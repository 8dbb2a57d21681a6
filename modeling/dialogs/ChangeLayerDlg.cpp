#include "dialogs/ChangeLayerDlg.h"

#include "base/Log.h"

short RunChangeLayerDlg(const char* /*currentLayerName*/, std::uint16_t* /*outLayer*/) {
  Log::Warning("The Change Layer dialog is not available.");
  return 0;
}
