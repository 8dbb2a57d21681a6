#pragma once
// The drawing of the current window written as a binary CGM file: what the
// window's view shows, in integer picture coordinates of at most 16 bits,
// with true circles, arcs, ellipses and texts where they face the viewer.
#include <cstdint>
#include <string>

#include "base/FileSpec.h"

// scope 3: the selected entities only. 1 when the file was written.
std::int16_t ExportCgm(FileSpec file, std::int16_t scope);

// The metafile description: product, build, platform and date.
std::string CgmDescription(const std::string& date);
