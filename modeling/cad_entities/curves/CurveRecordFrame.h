#pragma once
// The length field that frames the records of the curve classes.
#include "files/stream/ModelStream.h"

// Reads the length field; false when the record does not fit in the stream.
// *end is where the record ends.
bool ReadCurveRecordStart(ModelStream* stream, short mode, long* end);
// After the record's items: 101 when they ended within the record and the
// stream now stands at its end (a longer record of a later writer is passed
// over), 102 otherwise.
short FinishCurveRecord(ModelStream* stream, short mode, long end);
