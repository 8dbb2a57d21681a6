#include "dialogs/SelectMaskDlg.h"

// The dialog cannot be opened in this build, so there is never one to refresh.
void SelectMaskDlgCommand(short /*code*/) {}
