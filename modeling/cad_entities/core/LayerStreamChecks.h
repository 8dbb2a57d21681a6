#pragma once
// Checks that keep a damaged layers section from being taken for a sound one.
#include <cstdint>

#include "files/stream/ModelStream.h"

// The fewest bytes one stored value takes in either form of the stream.
constexpr long kMinLayerIdBytes = 2;
constexpr long kMinPresetRecordBytes = 8;

// False when the stream failed or, in the binary form, ran past its end. The
// text form meets the end of the file when it takes the line end of a last
// value, so there a missing value shows only as the value it reads.
bool StreamIsSound(ModelStream* stream, short kind);
// Whether count records of at least minBytes each can follow in the stream;
// a negative count never can.
bool StreamCanHold(ModelStream* stream, std::int32_t count, long minBytes);
