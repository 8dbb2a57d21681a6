#pragma once
// Pictures kept as three colour planes (red, green, blue; one byte per pixel,
// rows top-down), each raw or run-length coded. A plane travels with a signed
// length: -n means n raw bytes; n >= 0 means n bytes of (count, value) pairs,
// each count 1..255.
#include <cstddef>
#include <cstdint>
#include <vector>

struct ColorPlane {
  std::vector<std::uint8_t> bytes;
  std::int32_t length = 0;
};

// Codes a raw plane; keeps it raw (length -n) when the code would be longer
// than the plane. An empty plane stays raw with length 0.
ColorPlane CompressPlane(std::vector<std::uint8_t> raw);
// A raw plane of that many bytes, uncoded.
ColorPlane RawPlane(std::vector<std::uint8_t> raw);

// Writes the plane's bytes into channel 0..2 of rgb (three bytes per pixel).
// Never writes past rgbSize, and reads at most planeSize bytes of the plane
// whatever its length claims.
void ExpandPlane(int channel, std::uint8_t* rgb, std::size_t rgbSize, const std::uint8_t* plane,
                 std::size_t planeSize, std::int32_t length);
inline void ExpandPlane(int channel, std::vector<std::uint8_t>& rgb, const ColorPlane& plane) {
  ExpandPlane(channel, rgb.data(), rgb.size(), plane.bytes.data(), plane.bytes.size(), plane.length);
}

// The largest picture the planes take: 32767 pixels a side, 64 Mi pixels.
constexpr std::int64_t kMaxPlanePixels = std::int64_t{64} * 1024 * 1024;
bool PlaneSizeAllowed(int width, int height);

// Splits pixels (three bytes per pixel, red, green, blue) into three planes,
// coded when asked. False for a size out of range or too few bytes.
bool SplitRGBPlanes(const std::uint8_t* rgb, std::size_t rgbSize, int width, int height, bool compress,
                    ColorPlane planes[3]);
// Rebuilds the pixels of a width x height picture; with fill clear the
// picture stays black. False for a size out of range.
bool JoinRGBPlanes(const ColorPlane planes[3], int width, int height, bool fill, std::vector<std::uint8_t>& rgb);
