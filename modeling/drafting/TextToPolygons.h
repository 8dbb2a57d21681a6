#pragma once
// Texts turned into polygon entities, one per contour of each character.
class TextClass;
class zolList;

// Mode 1 appends the polygons to the list; mode 0 appends them to the
// current entity list. A text whose font has no outlines of its own is
// converted in the stroke font, a screen-aligned one in its own plane; the
// text is left as it was. The number of polygons made.
int ConvertTextToPolygons(TextClass* text, int mode, zolList* list);
