#pragma once
// The pen-style block of a native model file.
#include "cad_entities/core/EntData.h"
#include "files/stream/ModelStream.h"

// A record-length field holding only the short 2.
short WritePenStyles(ModelStream* stream, short kind, short saveVersion);
// The field's length decides what is passed over; 0 when it does not fit.
// A block of version 1 carries style records: their user styles join the
// table (an equal style, colour included, is not added twice) and the
// entities loaded after the marker are given the styles' places in the
// table; a pen whose style the table lacks keeps its values without a style.
short ReadPenStyles(ModelStream* stream, short kind, EntData* marker);
