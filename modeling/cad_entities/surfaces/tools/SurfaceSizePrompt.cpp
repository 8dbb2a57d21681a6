/*
 * Opens a prompt for the size of new planes when Ctrl is tapped and changes the shared default
 * after the range check.
 */
#include "cad_entities/surfaces/tools/SurfaceSizePrompt.h"

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "ui/commands/ToolInput.h"

namespace {

constexpr std::uint32_t kSurfaceSizePromptPrompt = 1428, kOutOfBoundsText = 6511;
constexpr double kSmallestSize = 1e-6, kLargestSize = 100.0;

}  // namespace

short AskDefaultSurfaceSize(short state) {
  if (!globals || !globals->CtrlTapped(state)) return 0;
  double size = gSurfDefaultSize;
  // The prompt edits a copy, so a false answer here leaves the default alone; 1 still reports that
  // it asked.
  if (!WaitButtonUp(LanguageText(kSurfaceSizePromptPrompt).c_str(), &size)) return 1;
  if (size >= kSmallestSize && size <= kLargestSize)
    gSurfDefaultSize = size;
  else
    ShowMessageBox(kMessageBoxInformation, LanguageText(kOutOfBoundsText).c_str(), "");
  return 1;
}
