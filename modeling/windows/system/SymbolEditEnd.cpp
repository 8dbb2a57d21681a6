/*
 * Asks before symbol editing ends and, on yes, runs the installed ender and clears the mode flag.
 */
#include "windows/system/SymbolEditEnd.h"

#include <algorithm>
#include <string>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"

namespace {

constexpr std::uint32_t kEndSymbolEditText = 6062;
constexpr std::uint32_t kSymbolEditTitle = 1821;

SymbolEditEnder gEnder = nullptr;

}  // namespace

void SetSymbolEditEnder(SymbolEditEnder ender) { gEnder = ender; }

bool ConfirmEndSymbolEdit() {
  if (!globals || !globals->SymbolEditMode) return true;
  // The title text is also a menu item's: its mnemonic marker is dropped.
  std::string title = LanguageText(kSymbolEditTitle);
  std::erase(title, '&');
  if (!ShowMessageBox(kMessageBoxQuestion, LanguageText(kEndSymbolEditText).c_str(), title.c_str())) return false;
  // The ender runs while SymbolEditMode is still set; the flag is cleared afterwards, whether or
  // not an ender is installed.
  if (gEnder) gEnder();
  globals->SymbolEditMode = 0;
  return true;
}
