#pragma once
// The modeless Equations palette, which lists the document's variables and
// equations (zolEquationDlgC.h).

// Mode 2, after the selection changed: highlights the first row named as a
// selected entity, or none. Any other mode (a file opened, a window
// activated, a dimension renamed, a parametric solid updated): reloads the
// palette from the current document. Nothing while it is not shown.
void RefreshEquationDlg(short mode);
