#pragma once
// A file's name or folder as a record field of 255 bytes, zero-filled; the
// text form keeps it on one line.
#include <string>

#include "files/stream/ModelStream.h"

constexpr int kFileNameFieldBytes = 255;

void WriteFileNameField(ModelStream* stream, short mode, const std::string& name);
std::string ReadFileNameField(ModelStream* stream, short mode);
