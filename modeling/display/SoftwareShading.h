#pragma once
// The shaded pictures the program computes itself rather than through
// OpenGL: the scan-line renderer (Phong, the draft ramp and the reflection
// and highlight stripes) and the painter's triangle renderer (printing,
// PostScript and drawing without OpenGL).

// Renders the current view in mode 5, 32, 33 or 34; 1 when drawn.
short ScanRenderView(short mode);
// Renders the current view with the painter's renderer; 1 when drawn.
short PaintTrianglesView(short mode);
