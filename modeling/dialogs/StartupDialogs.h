#pragma once
// Dialogs of the start-up: the splash and the first-run language selection. None of them is built yet: each records in
// the log that it is not available, shows nothing and answers as the user
// would have declined.

// Mode 0 at start-up, 1 as the About box. Returns false: no splash is shown.
bool ShowSplash(short mode);

// The language selection dialog run on the first start.
class zolLanguageSelectDlgC {
 public:
  // False: the dialog cannot be shown, and no language was chosen.
  bool RunModal();
};
