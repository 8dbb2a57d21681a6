#include "ui/commands/ShortcutManager.h"

#include "base/IString.h"
#include "base/Log.h"
#include "ui/commands/KeySet.h"
#include "ui/commands/Palettes.h"

namespace {
constexpr int kNotAvailableText = 6641;
}  // namespace

void OpenShortcutManager() {
  ShowStatusText(1, kNotAvailableText);
  const LocalString text(kNotAvailableText);
  Log::Warning(text.c_str());
}

short RunStrokeCommand(std::uint32_t code) { return code != 0 && RunShortcutStroke(code) ? 1 : 0; }
