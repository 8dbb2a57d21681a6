#pragma once
// Texts turned into polygon entities, one per contour of each character.
#include <vector>

#include "math/pt3d.h"

class TextClass;
class zolList;

// The contours of more than two points of every character, laid out as
// ConvertTextToPolygons lays them (stroke font when the text's has no
// outlines, own plane); stroke tells whether the stroke font drew them,
// whose contours are pairs of points. Contour counts that do not fit the
// points are left out. The text is left as it was. The number of contours.
int TextContours(TextClass* text, std::vector<std::vector<Pt3D>>* contours, bool* stroke);

// Mode 1 appends the polygons to the list; mode 0 appends them to the
// current entity list. A text whose font has no outlines of its own is
// converted in the stroke font, a screen-aligned one in its own plane; the
// text is left as it was. The number of polygons made.
int ConvertTextToPolygons(TextClass* text, int mode, zolList* list);
