#pragma once
// A window captured into a Windows bitmap file (BMP): a 14-byte file header
// and the device-independent bitmap block. The capture shows the window's
// drawing and its controls; the frame and caption are drawn by the window
// manager on this system and are not part of the picture.
#include <string>

#include "plat/types.h"
#include "windows/system/Dib.h"

// The window's pixels as a 32-bit block; empty for no window.
Dib CaptureWindowDIB(plat::Wnd wnd);
// Writes the file header and the block; 0 for an empty path or block, or
// when the file cannot be written whole (no partial file is left).
short WriteBitmapFile(const std::string& path, const Dib& dib);
// Captures the window and writes it; 1 on success.
short SaveWindowBitmap(const std::string& path, plat::Wnd wnd);
