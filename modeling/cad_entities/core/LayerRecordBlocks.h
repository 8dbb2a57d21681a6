#pragma once
// The colour and pen blocks inside a layer record, in the form every entity
// record uses for them.
#include "cad_entities/core/Pen.h"
#include "files/stream/ModelStream.h"

void WriteLayerColorBlock(ModelStream* file, short kind, const RGBColor& color);
void ReadLayerColorBlock(ModelStream* file, short kind, RGBColor& color);
// The form with the style byte.
void WriteLayerPenBlock(ModelStream* file, short kind, const Pen& pen);
void ReadLayerPenBlock(ModelStream* file, short kind, Pen& pen);
