#include "ui/commands/ShortcutManager.h"

#include "base/IString.h"
#include "base/Log.h"
#include "ui/commands/KeySet.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/zolShortCutMgrDlgC.h"

namespace {
constexpr int kShortcutManagerNotAvailableText = 10035;
}  // namespace

void OpenShortcutManager() {
  if (ShortcutManagerDlgCommand(1)) return;
  ShowStatusText(1, kShortcutManagerNotAvailableText);
  const LocalString text(kShortcutManagerNotAvailableText);
  Log::Warning(text.c_str());
}

short RunStrokeCommand(std::uint32_t code) {
  if (zolShortCutMgrDlgC* dialog = OpenShortCutMgrDlg()) return dialog->CaptureStroke(code);
  return code != 0 && RunShortcutStroke(code) ? 1 : 0;
}
