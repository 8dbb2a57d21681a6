#pragma once
// A text turned into simple entities for the 2D exporters: one polyline per
// outline contour (open for the stroke font, closed for outline fonts).
#include <vector>

class EntData;
class TextClass;

// Appends the pieces (owned by the list), each with the text's pen and
// layer and regenerated; a text without outlines (one drawn in the device
// font) is appended as a copy of itself. The number appended.
int ExplodeText(const TextClass& text, std::vector<EntData*>& list);
