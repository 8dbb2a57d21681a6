#pragma once
// The display of point entities: a marker of the point's style at a fixed
// screen size, or for the layer-step buttons a small labelled button.
class EntData;

void DrawPointGeometry(EntData* point, short mode);
// The button of a layer-step point (subtypes 50 and 51) centred on the
// screen point: 60 by 20 pixels.
void DrawLayerStepButton(int x, int y, int subType, short mode);
