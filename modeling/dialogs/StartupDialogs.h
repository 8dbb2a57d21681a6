#pragma once
// Dialogs of the start-up: the splash, the remembered message box and the
// first-run language selection. None of them is built yet: each records in
// the log that it is not available, shows nothing and answers as the user
// would have declined.

// Mode 0 at start-up, 1 as the About box. Returns false: no splash is shown.
bool ShowSplash(short mode);

// Asks a yes/no question that the user may silence under the key. Answers no.
bool ShowRememberedMessageBox(const char* key, const char* text, const char* caption);

// The language selection dialog run on the first start.
class zolLanguageSelectDlgC {
 public:
  // False: the dialog cannot be shown, and no language was chosen.
  bool RunModal();
};
