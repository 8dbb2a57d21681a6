#pragma once
// Printing a view: the view is rendered off screen into a bitmap as large as
// the page allows and copied onto one page of a print job named "OpenGL".
#include <cstdint>
#include <vector>

#include "plat/types.h"

class Printer;
class ViewClass;

struct PrintBitmapSize {
  int width = 0, height = 0;
};
// The largest bitmap of the window's aspect (height / width) that fits the
// page, halved until it has at most 24 000 000 pixels.
PrintBitmapSize GL_PrintBitmapSize(float windowAspect, int pageWidth, int pageHeight);
// Where the bitmap goes on the page: as large as fits with its own aspect, centred.
plat::Rect GL_PrintPlacement(int pageWidth, int pageHeight, int bitmapWidth, int bitmapHeight);

void GL_PrintView(ViewClass* view, short mode);
void GL_PrintViewBitmap(ViewClass* view, short mode, plat::Wnd window, Printer* printer);
// Renders the view into a width x height bitmap (0xAARRGGBB, rows top-down)
// with a temporary context; false when no context could be made.
bool GL_RenderViewBitmap(ViewClass* view, short mode, int width, int height, std::vector<std::uint32_t>* pixels);
void GL_SetupPrintView(ViewClass* view, short mode, int width, int height);
