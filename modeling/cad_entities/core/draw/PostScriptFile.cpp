#include "cad_entities/core/draw/PostScriptFile.h"

#include <string>

#include "base/FileSpec.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/ListExtents.h"
#include "display/EpsFile.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"

namespace {

constexpr std::uint32_t kWriteFailedText = 9301, kExportTitleText = 9302;
constexpr short kViewBox = 2;
constexpr const char* kCreator = "Duzevuru";

}  // namespace

bool PS_WriteFile(const FileSpec& record) {
  const std::string path = record.GetFullPath();
  double minZ = 0, maxZ = 0;
  EpsBox box;
  GetEntityListExtents(kViewBox, &box.minX, &box.minY, &minZ, &box.maxX, &box.maxY, &maxZ, 0);
  ViewClass* view = gCurView;
  std::string failure;
  const bool written = WriteEpsFile(
      path, view, box, kCreator,
      [view] {
        if (!view || !globals) return;
        globals->PostScriptOutput = 1;
        view->RedrawInMode(CurrentDisplayMode(), 1, 0, nullptr);
        globals->PostScriptOutput = 0;
      },
      &failure);
  if (!written) {
    const std::string text = LanguageText(kWriteFailedText) + "\n" + failure;
    Log::Warning("The EPS file could not be written: " + path + " (" + failure + ")");
    ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kExportTitleText).c_str());
  }
  return written;
}
