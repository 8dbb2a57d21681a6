#include "ui/commands/ShortcutManager.h"

#include "base/IString.h"
#include "base/Log.h"
#include "ui/commands/Palettes.h"

namespace {
constexpr int kNotAvailableText = 6641;
}  // namespace

void OpenShortcutManager() {
  ShowStatusMessage(1, kNotAvailableText, nullptr);
  const LocalString text(kNotAvailableText);
  Log::Warning(text.c_str());
}
