#pragma once
// Dialogs of the start-up: the splash (and the about box made of it) and the
// first-run language selection.
#include <cstdint>

#include "ui/zolDialog.h"

// Mode 0 shows the modeless splash and returns; 1 runs the modal about box.
// Nothing in hidden mode (false). True when a window was shown.
bool ShowSplash(short mode);
// Paints the splash at once (not in hidden mode).
void RepaintSplash();
// Closes and deletes the splash.
void CloseSplash();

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
