#pragma once
// The modal Symbol Manager dialog, which lists the symbol definitions of the
// document. The dialog is not built yet: without a runner installed it logs
// that it is unavailable and answers 0.
#include <functional>

// 1 when the dialog ran.
short RunSymbolManagerDlg();
// Runs the dialog through this; an empty function puts the default back.
using SymbolManagerDlgRunner = std::function<short()>;
void SetSymbolManagerDlgRunner(SymbolManagerDlgRunner runner);
