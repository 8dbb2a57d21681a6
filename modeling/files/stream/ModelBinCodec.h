#pragma once
// Binary form of the model stream: every value big-endian, floating-point
// values as their IEEE 754 bit patterns, whatever the host's byte order.
#include <cstdint>
#include <cstdio>

using ModelStream = std::FILE;

bool HostIsLittleEndian();

void ModelBinClose(ModelStream* stream);

short ModelBinWriteChar(ModelStream* stream, std::int8_t value);
short ModelBinWriteShort(ModelStream* stream, std::int16_t value);
short ModelBinWriteInt(ModelStream* stream, std::int32_t value);
short ModelBinWriteULong(ModelStream* stream, std::uint32_t value);
short ModelBinWriteLong(ModelStream* stream, std::int32_t value);
short ModelBinWriteFloat(ModelStream* stream, float value);
short ModelBinWriteDouble(ModelStream* stream, double value);

// A read past the end gives 0 for every missing byte.
std::int8_t ModelBinReadChar(ModelStream* stream);
std::int16_t ModelBinReadShort(ModelStream* stream);
std::int32_t ModelBinReadInt(ModelStream* stream);
std::uint32_t ModelBinReadULong(ModelStream* stream);
std::int32_t ModelBinReadLong(ModelStream* stream);
float ModelBinReadFloat(ModelStream* stream);
double ModelBinReadDouble(ModelStream* stream);

// Answers the count written.
int ModelBinWriteBytes(ModelStream* stream, const void* data, int length);
// Answers the count read, 0 for a length of 0 or less, -1 when nothing could
// be read at the end of the stream or after an error.
int ModelBinReadBytes(ModelStream* stream, void* buffer, int length);
