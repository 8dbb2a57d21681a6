#pragma once
// The drafting tables a native model file carries: the hatch patterns in use
// and the pen styles.
//
// Hatch patterns have no table in the program yet: a file's patterns are
// read past and reported, and a save writes an empty table.
#include "cad_entities/core/EntData.h"
#include "files/stream/ModelStream.h"

// A short count, then each pattern: ten doubles, two runs of twenty bytes
// and an index byte.
short WriteHatchPatterns(ModelStream* stream, short kind);
short ReadHatchPatterns(ModelStream* stream, short kind, EntData* marker);
// A record-length field holding only the short 2.
short WritePenStyles(ModelStream* stream, short kind, short saveVersion);
// The field's length decides what is passed over; 0 when it does not fit.
// A block of version 1 carries style records: their user styles join the
// table (an equal style is not added twice) and the entities loaded after
// the marker are given the styles' places in the table.
short ReadPenStyles(ModelStream* stream, short kind, EntData* marker);
