#pragma once
// The program's bitmap resources, from the source installed with
// SetBitmapResourceSource (display/Win2D.h).
#include "plat/gdi.h"

// A new bitmap the caller deletes; 0 when the resource is missing.
plat::Bitmap LoadBitmapResource(int resource);
