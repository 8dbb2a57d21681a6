#pragma once
// Opening and closing model streams, the 96-byte file header, and the
// version numbers of the native model file.
#include <cstdint>
#include <ctime>

#include "files/stream/ModelStream.h"

constexpr short kModelFileRead = 20;
constexpr short kModelFileWrite = 21;

// The program's own version number (shown as 8.63); newer files are refused.
constexpr double kProgramVersionNumber = 86.3;
constexpr double kProgramFileVersion = kProgramVersionNumber / 10.0;
constexpr double kVersionTolerance = 1e-5;

constexpr int kHeaderVersionWidth = 8;
constexpr int kHeaderEditionWidth = 10;
constexpr int kHeaderNameWidth = 24;
constexpr int kHeaderDateWidth = 32;
constexpr int kHeaderPlatformWidth = 10;
constexpr int kHeaderCountWidth = 12;
constexpr int kHeaderSize = 96;

// Kind 1 text, 2 binary model (with marker and header); 4 and 11 raw and
// plain binary, 6 to 10, 12, 13 and 15 plain text, without header. Mode 20
// reads, 21 writes. version receives the file's version (x.yy) when the
// header holds one; otherwise it keeps the caller's preset. Null on failure.
ModelStream* ModelFileOpen(short kind, short mode, const char* path, double* version, short withHeader);
// The form of the model file at path by its content, whatever its name:
// kModelStreamBinary when it holds the binary marker, kModelStreamText when
// it begins with the text form's version line, 0 otherwise.
short ModelFileFormOf(const char* path);
// The close's result, 0 for a null stream or a kind that is not opened.
int ModelFileClose(ModelStream* stream, short kind);
// Mode 21 writes the header, any other mode reads it.
short ModelFileHeader(ModelStream* stream, short kind, short mode, double* version);

void ModelSetHeaderVersion(double versionNumber);
double ModelGetHeaderVersion();
// At most 23 characters are kept; null gives the empty name.
void ModelSetHeaderName(const char* name);
const char* ModelGetHeaderName();
// The edition field ("Solids" unless set).
void ModelSetHeaderTag(const char* tag);
// The count field of the last header read.
long ModelGetHeaderCount();
const char* ModelGetHeaderPlatform();
// Writes "%11ld" of value into the header's count field, then returns to
// where the stream was.
short ModelPatchHeaderCount(ModelStream* stream, short kind, long value);

// The date field's clock; tests pass a fixed one. Null restores time().
using ModelClock = std::time_t (*)();
void ModelSetHeaderClock(ModelClock clock);

// Header version number and master version that a save version code writes.
double HeaderVersionForSaveVersion(short saveVersion);
short MasterVersionForSaveVersion(short saveVersion);

// Whether the file being read has version 8.05 or 8.06.
void ModelSetFileIsV805(bool on);
bool ModelFileIsV805();
