#pragma once
// The native file version that the next save writes, and the version of
// the native file being read.
#include <cstdint>

constexpr std::int16_t kDefaultSaveVersion = 10;

void FILE_SetSaveVersion(std::int16_t version);
std::int16_t FILE_GetSaveVersion();
// Set by the native reader when it starts reading a file's body; kept after
// the read ends.
void FILE_SetReadVersion(double version);
double FILE_GetReadVersion();
