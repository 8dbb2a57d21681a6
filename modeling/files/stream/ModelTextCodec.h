#pragma once
// Text form of the model stream: every value is printed with a fixed C
// format. Outside comment sections each value stands on its own line; inside
// a section the values share one line, separated by blanks. The section level
// and the line buffer are process-wide, so one text stream is open at a time.
#include <cstdint>
#include <cstdio>
#include <string>

using ModelStream = std::FILE;

ModelStream* ModelTextOpen(const char* path, int mode);
void ModelTextClose(ModelStream* stream);

// Reads one line into buffer (room for max + 1); CR, LF, CR LF and LF CR each
// end a line. 1 when a line was read, 0 at the end of the stream.
short ModelTextReadLine(ModelStream* stream, char* buffer, int max);

short ModelTextWriteChar(ModelStream* stream, std::int8_t value);
short ModelTextWriteShort(ModelStream* stream, std::int16_t value);
short ModelTextWriteInt(ModelStream* stream, std::int32_t value);
short ModelTextWriteULong(ModelStream* stream, std::uint32_t value);
short ModelTextWriteLong(ModelStream* stream, std::int32_t value);
short ModelTextWriteFloat(ModelStream* stream, float value);
short ModelTextWriteDouble(ModelStream* stream, double value);

std::int8_t ModelTextReadChar(ModelStream* stream);
std::int16_t ModelTextReadShort(ModelStream* stream);
std::int32_t ModelTextReadInt(ModelStream* stream);
std::uint32_t ModelTextReadULong(ModelStream* stream);
std::int32_t ModelTextReadLong(ModelStream* stream);
float ModelTextReadFloat(ModelStream* stream);
double ModelTextReadDouble(ModelStream* stream);

// Raw bytes as one text line; the reader answers the characters read, -1
// when no line could be read.
short ModelTextWriteBytes(ModelStream* stream, const void* data, int length);
int ModelTextReadBytes(ModelStream* stream, void* buffer, int max);

// Data blocks as upper-case hex, 40 bytes to a line.
short ModelTextWriteBlock(ModelStream* stream, const void* data, int length);
int ModelTextReadBlock(ModelStream* stream, void* buffer, int length);

// The characters of a string after its length: on the next line outside
// sections, after the separator blank inside one.
short ModelTextWriteChars(ModelStream* stream, const char* text, int length);
short ModelTextReadChars(ModelStream* stream, char* buffer, int length, int bufferSize);
// Exactly length characters, whatever they hold, then the line end.
short ModelTextReadString(ModelStream* stream, int length, std::string& text);

short ModelTextSectionBegin(ModelStream* stream, const char* name);
short ModelTextSectionEnd(ModelStream* stream);
short ModelTextReadSectionBegin(ModelStream* stream);
short ModelTextReadSectionEnd(ModelStream* stream);

int ModelTextSectionLevel();
// Opening or closing a native text model starts again at the top level.
void ModelTextResetLevel();
// Whether a read since the stream was opened found the end before its value.
bool ModelTextReadPastEnd();
