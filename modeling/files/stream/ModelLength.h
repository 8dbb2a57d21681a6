#pragma once
// Record-length fields and the housekeeping of a model stream.
#include <cstdint>

#include "files/stream/ModelStream.h"

// Reserves a length field at the current position and answers that position:
// twelve characters in the text model, a long in the binary model, nothing
// in any other kind.
long ModelWriteLengthBegin(ModelStream* stream, short kind);
// Fills the field with the bytes from the field to the current position
// (the field included) and returns to the end; the seek's result.
int ModelWriteLengthEnd(ModelStream* stream, short kind, long fieldPosition);
// The value of a length field; 0 when nothing was read.
std::int32_t ModelReadLength(ModelStream* stream, short kind);

// Reads a record's length field: the position of the field and the
// record's end. False when the stream has no position or the length is
// not positive or runs past the end of the stream.
// Whether the stream is at a length field as ModelWriteLengthBegin writes
// it (in text an 11-character line of a right-aligned number; in binary a
// length that fits the stream), left unread. Tells a class record that
// starts with its length from an earlier form without one.
bool ModelLengthFieldAhead(ModelStream* stream, short kind);
bool ModelReadRecordBounds(ModelStream* stream, short kind, long* start, long* end);

// Absolute seek; -1 without a stream.
int ModelSeek(ModelStream* stream, short kind, long offset);
// Flushes the stream and commits its data to disk; the first failing
// result, 0 when both succeed.
int ModelFileFlush(ModelStream* stream);
// 0 for a null or empty path, -1 when the file cannot be opened.
long GetFileLength(const char* path);
// Bytes between the current position and the end of the stream; readers
// bound the lengths and counts they take from a file by it.
long ModelBytesLeft(ModelStream* stream);
// Whether at least count bytes are left; answered without a call when the
// stream's buffer holds them.
bool ModelHasBytesLeft(ModelStream* stream, long long count);
