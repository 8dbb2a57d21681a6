#pragma once
// The curve entities a solid shows its body with: its edges, the isolines
// of its faces and their silhouettes from the current view. Installed into
// the body curve makers' table with the curve classes.

void InstallBodyDisplayCurves();
