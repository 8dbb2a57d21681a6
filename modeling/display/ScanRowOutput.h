#pragma once
// How the scan-line renderer hands its finished rows on: to the sink set
// with SetScanRowSink, or else to the current drawing device.
#include <cstdint>

namespace software_shading {
void WriteRow(int row, int left, int count, const std::uint32_t* pixels);
// Frees what the rows of a picture needed on the device.
void EndRows();
}  // namespace software_shading
