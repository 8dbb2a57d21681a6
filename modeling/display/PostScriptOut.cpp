#include "display/PostScriptOut.h"

// Nothing opens a PostScript file yet.
bool PSFileOpen() { return false; }

bool PSWritePolyline(int, const Pt3D*) { return PSFileOpen(); }
