#include "dialogs/EquationDlg.h"

// The dialog cannot be opened in this build, so there is never one to reload.
void RefreshEquationDlg(short /*mode*/) {}
