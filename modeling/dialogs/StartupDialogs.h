#pragma once
// Dialogs of the start-up: the splash (and the about box made of it) and the
// first-run language selection, which is not built yet: it records in the
// log that it is not available and answers as the user would have declined.

// Mode 0 shows the modeless splash and returns; 1 runs the modal about box.
// Nothing in hidden mode (false). True when a window was shown.
bool ShowSplash(short mode);
// Paints the splash at once (not in hidden mode).
void RepaintSplash();
// Closes and deletes the splash.
void CloseSplash();

// The language selection dialog run on the first start.
class zolLanguageSelectDlgC {
 public:
  // False: the dialog cannot be shown, and no language was chosen.
  bool RunModal();
};
