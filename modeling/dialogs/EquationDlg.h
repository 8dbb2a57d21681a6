#pragma once
// The modeless Equations dialog, which lists the document's variables and
// equations.

// Reloads the open dialog from the current document (mode 1, also after
// sketch mode begins).
void RefreshEquationDlg(short mode);
