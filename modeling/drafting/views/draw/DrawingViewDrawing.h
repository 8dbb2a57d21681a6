#pragma once
// The pixels of drawing views: frames, handles, labels, scale texts, the
// axis marker, outlines and detail circles.

// Makes drawing views draw through the display.
void InstallDrawingViewDrawing();
