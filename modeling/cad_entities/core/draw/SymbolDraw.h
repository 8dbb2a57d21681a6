#pragma once
// The display of symbols: a definition shows only a marker at its base point;
// an instance draws its definition's members through its own transform, in
// wireframe and in its own layer's colour. The symbol manager's preview
// draws a definition's members fitted into a rectangle. Definitions nested in
// definitions, at any depth, are drawn in one walk (drafting/SymbolWalk.h).
#include "drafting/SymbolWalk.h"

class SymbolClass;

void DrawSymbolGeometry(SymbolClass* symbol, short mode);

// The preview of the current definition in the window rectangle (left, top,
// right, bottom in pixels of the current device): a border 10 pixels wide
// (with frame 0 also an inner frame), a grey fill, then the definition's
// members fitted with a margin of a fifth of their size. The current view
// is put back afterwards.
void DrawDefinitionPreview(const int rect[4], short frame);
