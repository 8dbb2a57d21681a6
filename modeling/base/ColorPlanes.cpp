#include "base/ColorPlanes.h"

#include <algorithm>
#include <cstring>
#include <utility>

ColorPlane RawPlane(std::vector<std::uint8_t> raw) {
  ColorPlane plane;
  plane.length = -static_cast<std::int32_t>(raw.size());
  plane.bytes = std::move(raw);
  return plane;
}

namespace {

// Calls emit(count, value) for each run of at most 255 equal bytes.
// The plane's bytes are in[0], in[stride], ... (n of them).
template <class Emit>
void ForEachRun(const std::uint8_t* in, std::size_t n, std::size_t stride, Emit emit) {
  std::size_t i = 0;
  while (i < n) {
    const std::uint8_t value = in[i * stride];
    const std::size_t runEnd = i + std::min<std::size_t>(255, n - i);
    std::size_t j = i + 1;
    while (j < runEnd && in[j * stride] == value) ++j;
    emit(static_cast<std::uint8_t>(j - i), value);
    i = j;
  }
}

// The coded plane of n bytes at in, in + stride, ...; empty when the code
// would be longer than the plane.
bool CodeStrided(const std::uint8_t* in, std::size_t n, std::size_t stride, ColorPlane& plane) {
  std::size_t codedSize = 0;
  ForEachRun(in, n, stride, [&](std::uint8_t, std::uint8_t) { codedSize += 2; });
  if (n == 0 || codedSize > n) return false;
  std::vector<std::uint8_t> coded(codedSize);
  std::uint8_t* out = coded.data();
  ForEachRun(in, n, stride, [&](std::uint8_t count, std::uint8_t value) {
    *out++ = count;
    *out++ = value;
  });
  plane.length = static_cast<std::int32_t>(codedSize);
  plane.bytes = std::move(coded);
  return true;
}

}  // namespace

ColorPlane CompressPlane(std::vector<std::uint8_t> raw) {
  const std::size_t n = raw.size();
  if (n == 0) return RawPlane(std::move(raw));
  // Measured first: the code is kept only when it is no longer than the plane.
  ColorPlane plane;
  if (!CodeStrided(raw.data(), n, 1, plane)) return RawPlane(std::move(raw));
  return plane;
}

void ExpandPlane(int channel, std::uint8_t* rgb, std::size_t rgbSize, const std::uint8_t* plane,
                 std::size_t planeSize, std::int32_t length) {
  if (!rgb || !plane || channel < 0 || channel > 2) return;
  // Positions channel, channel + 3, ... below rgbSize.
  std::size_t at = static_cast<std::size_t>(channel);
  if (length < 0) {
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(-static_cast<std::int64_t>(length)), planeSize);
    for (std::size_t i = 0; i < n && at < rgbSize; ++i, at += 3) rgb[at] = plane[i];
    return;
  }
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), planeSize) & ~std::size_t{1};
  for (std::size_t i = 0; i < n && at < rgbSize; i += 2) {
    const std::uint8_t value = plane[i + 1];
    const std::size_t room = (rgbSize - at + 2) / 3;
    const std::size_t count = std::min<std::size_t>(plane[i], room);
    for (std::size_t k = 0; k < count; ++k, at += 3) rgb[at] = value;
  }
}

bool PlaneSizeAllowed(int width, int height) {
  return width > 0 && height > 0 && width <= 32767 && height <= 32767 &&
         static_cast<std::int64_t>(width) * height <= kMaxPlanePixels;
}

bool SplitRGBPlanes(const std::uint8_t* rgb, std::size_t rgbSize, int width, int height, bool compress,
                    ColorPlane planes[3]) {
  if (!rgb || !PlaneSizeAllowed(width, height)) return false;
  const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (rgbSize < 3 * n) return false;
  for (int c = 0; c < 3; ++c) {
    if (compress && CodeStrided(rgb + c, n, 3, planes[c])) continue;
    std::vector<std::uint8_t> raw(n);
    const std::uint8_t* src = rgb + c;
    for (std::size_t i = 0; i < n; ++i, src += 3) raw[i] = *src;
    planes[c] = RawPlane(std::move(raw));
  }
  return true;
}

bool JoinRGBPlanes(const ColorPlane planes[3], int width, int height, bool fill, std::vector<std::uint8_t>& rgb) {
  if (!PlaneSizeAllowed(width, height)) return false;
  const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  rgb.assign(3 * n, 0);
  if (fill && planes)
    for (int c = 0; c < 3; ++c) ExpandPlane(c, rgb, planes[c]);
  return true;
}
