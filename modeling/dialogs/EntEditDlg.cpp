#include "dialogs/EntEditDlg.h"

// The dialog cannot be opened in this build, so there is never one to reload.
void RefreshEntEditDlg(short /*flag*/) {}
