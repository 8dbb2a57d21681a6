#pragma once
// Record-length fields: reserved before a record, filled in after it with the
// number of bytes from the field to the record's end, so that a reader can
// step over a record it does not understand.
#include <cstdint>

#include "files/stream/ModelStream.h"

// The field's position, or -1 when nothing could be reserved.
long ModelWriteLengthBegin(ModelStream* stream, short kind);
short ModelWriteLengthEnd(ModelStream* stream, short kind, long position);
// The length read; 0 when there is none.
long ModelReadLength(ModelStream* stream, short kind);
