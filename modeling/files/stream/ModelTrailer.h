#pragma once
// The preamble that opens every binary model file: optional kernel text,
// the 8-byte marker and seven size bytes.
#include <cstdint>
#include <cstdio>

using ModelStream = std::FILE;

constexpr char kModelMarker[] = "Duzevuru";
constexpr char kOldModelMarker[] = "VUDE-VOV";
constexpr int kModelMarkerSize = 8;
constexpr int kModelSizeBytes = 7;
constexpr char kKernelTextEnd[] = "End-of-ACIS-ASCII-data";

// Creates the file and writes the preamble (mode 1), or opens it for reading
// just after its preamble; null when the file has no marker.
ModelStream* ModelBinOpen(const char* path, int mode);

// The kernel text comes from the kernel bridge, which is not part of the
// program yet: the preamble then holds only the marker and size bytes.
short ModelTrailerWrite(ModelStream* stream);
// 1 with the stream just after the size bytes; 0 when no marker is found at
// the start, after a kernel text at the start, or at byte 128.
short ModelTrailerFind(ModelStream* stream, std::uint8_t* sizes);
