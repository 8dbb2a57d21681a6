#include "files/DxfPolylineShape.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"

namespace {

// "DXPL", the form's version, the flags (1: closed), the count of width
// pairs, then the chords, the normal and the pairs, all little-endian.
constexpr std::string_view kDxfPolylineShapeMark = "DXPL";
constexpr std::uint8_t kDxfPolylineShapeVersion = 1;
constexpr std::size_t kHead = 4 + 1 + 1 + 4;
constexpr std::size_t kFixedReals = 4;
// More pairs than a polyline of a file could give.
constexpr std::uint32_t kMostPairs = 1u << 24;

void PutReal(std::uint8_t* at, double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

double GetReal(const std::uint8_t* at) {
  std::uint64_t bits = 0;
  for (int i = 8; i-- > 0;) bits = bits << 8 | at[i];
  return std::bit_cast<double>(bits);
}

bool DxfPolylineShapeSound(double v) { return std::isfinite(v) && std::fabs(v) < 1e100; }

}  // namespace

bool KeepDxfPolylineShape(EntData* group, const DxfPolylineShape& shape) {
  if (!group || shape.widths.size() > kMostPairs || !DxfPolylineShapeSound(shape.chords) || shape.chords < 0 ||
      !DxfPolylineShapeSound(shape.normal.x) || !DxfPolylineShapeSound(shape.normal.y) ||
      !DxfPolylineShapeSound(shape.normal.z))
    return false;
  for (const auto& [start, end] : shape.widths)
    if (!DxfPolylineShapeSound(start) || !DxfPolylineShapeSound(end) || start < 0 || end < 0) return false;
  const std::size_t size = kHead + 8 * (kFixedReals + 2 * shape.widths.size());
  group->AllocMiscData(static_cast<int>(size));
  if (!group->MiscData || static_cast<std::size_t>(group->MiscDataLen) < size) return false;
  std::uint8_t* p = group->MiscData;
  std::memset(p, 0, static_cast<std::size_t>(group->MiscDataLen));
  std::memcpy(p, kDxfPolylineShapeMark.data(), kDxfPolylineShapeMark.size());
  p[4] = kDxfPolylineShapeVersion;
  p[5] = shape.closed ? 1 : 0;
  const auto count = static_cast<std::uint32_t>(shape.widths.size());
  for (int i = 0; i < 4; ++i) p[6 + i] = static_cast<std::uint8_t>(count >> (8 * i));
  std::uint8_t* r = p + kHead;
  for (const double v : {shape.chords, shape.normal.x, shape.normal.y, shape.normal.z}) {
    PutReal(r, v);
    r += 8;
  }
  for (const auto& [start, end] : shape.widths) {
    PutReal(r, start);
    PutReal(r + 8, end);
    r += 16;
  }
  return true;
}

std::optional<DxfPolylineShape> DxfPolylineShapeOf(const EntData* group) {
  if (!group || group->Header.Kind != EntKind::kGroup || !group->MiscData || group->MiscDataLen < 0) return std::nullopt;
  const std::uint8_t* p = group->MiscData;
  const auto length = static_cast<std::size_t>(group->MiscDataLen);
  if (length < kHead + 8 * kFixedReals ||
      std::memcmp(p, kDxfPolylineShapeMark.data(), kDxfPolylineShapeMark.size()) != 0 ||
      p[4] != kDxfPolylineShapeVersion)
    return std::nullopt;
  std::uint32_t count = 0;
  for (int i = 4; i-- > 0;) count = count << 8 | p[6 + i];
  if (count > kMostPairs || length < kHead + 8 * (kFixedReals + 2 * static_cast<std::size_t>(count)))
    return std::nullopt;
  DxfPolylineShape shape;
  shape.closed = (p[5] & 1) != 0;
  const std::uint8_t* r = p + kHead;
  shape.chords = GetReal(r);
  shape.normal = Pt3D{GetReal(r + 8), GetReal(r + 16), GetReal(r + 24)};
  r += 8 * kFixedReals;
  shape.widths.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i, r += 16) shape.widths.emplace_back(GetReal(r), GetReal(r + 8));
  // A damaged block names no shape: the group goes out as its members.
  if (!DxfPolylineShapeSound(shape.chords) || !DxfPolylineShapeSound(shape.normal.x) ||
      !DxfPolylineShapeSound(shape.normal.y) || !DxfPolylineShapeSound(shape.normal.z))
    return std::nullopt;
  for (const auto& [start, end] : shape.widths)
    if (!DxfPolylineShapeSound(start) || !DxfPolylineShapeSound(end) || start < 0 || end < 0) return std::nullopt;
  return shape;
}
