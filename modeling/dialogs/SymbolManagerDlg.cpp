#include "dialogs/SymbolManagerDlg.h"

#include <utility>

#include "base/Log.h"

namespace {
SymbolManagerDlgRunner gRunner;
}  // namespace

void SetSymbolManagerDlgRunner(SymbolManagerDlgRunner runner) { gRunner = std::move(runner); }

short RunSymbolManagerDlg() {
  if (gRunner) return gRunner();
  Log::Warning("The Symbol Manager is not available.");
  return 0;
}
