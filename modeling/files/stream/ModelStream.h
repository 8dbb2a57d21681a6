#pragma once
// Typed values of the model stream. The kind selects the form: the native
// text model (1) and plain text files (10) use the text codec, the native
// binary model (2) and plain binary files (11) the binary codec. Any other
// kind, or a null stream, writes or reads nothing and answers 0.
#include <cstdint>
#include <cstdio>
#include <string>

using ModelStream = std::FILE;

constexpr short kModelStreamText = 1;
constexpr short kModelStreamBinary = 2;
constexpr short kModelStreamRaw = 4;
constexpr short kPlainTextStream = 10;
constexpr short kPlainBinaryStream = 11;

bool ModelStreamIsText(short kind);
bool ModelStreamIsBinary(short kind);

short ModelWriteChar(ModelStream* stream, short kind, std::int8_t value);
short ModelWriteShort(ModelStream* stream, short kind, std::int16_t value);
short ModelWriteInt(ModelStream* stream, short kind, std::int32_t value);
short ModelWriteULong(ModelStream* stream, short kind, std::uint32_t value);
short ModelWriteLong(ModelStream* stream, short kind, std::int32_t value);
short ModelWriteFloat(ModelStream* stream, short kind, float value);
short ModelWriteDouble(ModelStream* stream, short kind, double value);
short ModelWriteBool(ModelStream* stream, short kind, bool value);

std::int8_t ModelReadChar(ModelStream* stream, short kind);
std::int16_t ModelReadShort(ModelStream* stream, short kind);
std::int32_t ModelReadInt(ModelStream* stream, short kind);
std::uint32_t ModelReadULong(ModelStream* stream, short kind);
std::int32_t ModelReadLong(ModelStream* stream, short kind);
float ModelReadFloat(ModelStream* stream, short kind);
double ModelReadDouble(ModelStream* stream, short kind);
// True only for 'T'.
bool ModelReadBool(ModelStream* stream, short kind);

// A 16-bit length without the NUL, then the characters and their NUL (the
// text form writes the characters as one line). A null text is empty.
short ModelWriteString(ModelStream* stream, short kind, const char* text);
// Fills buffer (bufferSize bytes), truncating and always terminating.
short ModelReadString(ModelStream* stream, short kind, char* buffer, int bufferSize);
short ModelWriteStdString(ModelStream* stream, short kind, const std::string& text);
short ModelReadStdString(ModelStream* stream, short kind, std::string& text);

// Raw bytes; the reader answers the count read, -1 when nothing could be read.
short ModelWriteBytes(ModelStream* stream, short kind, const void* data, int length);
int ModelReadBytes(ModelStream* stream, short kind, void* buffer, int length);
// A data block: the bytes unchanged in binary, hex lines in text.
short ModelWriteBlock(ModelStream* stream, short kind, const void* data, int length);
int ModelReadBlock(ModelStream* stream, short kind, void* buffer, int length);

// Whether a read went past the end of the stream: a file cut short.
bool ModelReadPastEnd(ModelStream* stream, short kind);

// Named sections exist only in the text form; binary streams store nothing.
short ModelWriteSectionBegin(ModelStream* stream, short kind, const char* name);
short ModelWriteSectionEnd(ModelStream* stream, short kind);
short ModelReadSectionBegin(ModelStream* stream, short kind);
short ModelReadSectionEnd(ModelStream* stream, short kind);
