#pragma once
// The display of texts: facing ones in the device font at their pixel
// size, others from their outlines (filled for TrueType fonts, open
// polylines for the stroke font), box texts word-wrapped into their box.
class TextClass;

void DrawTextGeometry(TextClass* text, short mode);
