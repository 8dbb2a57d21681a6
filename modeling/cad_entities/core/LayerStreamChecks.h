#pragma once
// Checks that keep a damaged layers section from being taken for a sound one.
#include <cstdint>

#include "files/stream/ModelStream.h"

// The fewest bytes one stored value takes in either form of the stream.
constexpr long kMinLayerIdBytes = 2;
constexpr long kMinPresetRecordBytes = 8;

// False when the stream ran past its end or failed.
bool StreamIsSound(ModelStream* stream);
// Whether count records of at least minBytes each can follow in the stream;
// a negative count never can.
bool StreamCanHold(ModelStream* stream, std::int32_t count, long minBytes);
