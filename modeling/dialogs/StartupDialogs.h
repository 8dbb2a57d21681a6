#pragma once
// Dialogs of the start-up: the splash (not built yet: it records in the log
// that it is not available) and the first-run language selection.
#include <cstdint>

#include "ui/zolDialog.h"

// Mode 0 at start-up, 1 as the About box. Returns false: no splash is shown.
bool ShowSplash(short mode);

// The language selection dialog run on the first start: "Auto" and every
// language of the language-file folder; OK stores the chosen one as
// "Language_new" of the user's "Strings.ini", which the next start loads.
class zolLanguageSelectDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kLanguageList = 123;
  zolLanguageSelectDlgC(std::uint32_t value, std::uint32_t style);
  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // With no row selected OK does nothing and the dialog stays open.
  void OnOk();
  // Runs the dialog: true after OK, false after the close box or when no
  // dialog can be shown.
  bool RunModal();
};
