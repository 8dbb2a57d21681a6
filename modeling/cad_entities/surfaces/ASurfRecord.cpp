// The kernel surface's record: a length field, a version and, from the
// save version that keeps bodies in their records, the surface's
// construction section before its body, under a version of its own.
// Records without the section (older saves) load with the construction
// data as a new surface has it; a section of version 1 carries no builder
// inputs, which then stay as a new surface has them.
#include <array>
#include <cmath>
#include <cstdio>

#include "acis/KernelRecordData.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

constexpr std::uint8_t kBuildFailed = 3;
constexpr std::int16_t kFirstSectionVersion = 1;
constexpr std::int16_t kConstructionSectionVersion = 2;

void WritePoint(ModelStream* stream, short kind, const Pt3D& p) {
  ModelWriteDouble(stream, kind, p.x);
  ModelWriteDouble(stream, kind, p.y);
  ModelWriteDouble(stream, kind, p.z);
}

// A direction read back: a unit vector, or the fallback for one that is
// not finite or has no length.
Pt3D ReadDirection(ModelStream* stream, short kind, const Pt3D& fallback) {
  Pt3D p;
  p.x = ModelReadDouble(stream, kind);
  p.y = ModelReadDouble(stream, kind);
  p.z = ModelReadDouble(stream, kind);
  const double length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
  if (!std::isfinite(length) || length < 1e-12) return fallback;
  return Pt3D{p.x / length, p.y / length, p.z / length};
}

double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

Pt3D ReadPoint(ModelStream* stream, short kind) {
  const double x = Finite(ModelReadDouble(stream, kind));
  const double y = Finite(ModelReadDouble(stream, kind));
  return Pt3D{x, y, Finite(ModelReadDouble(stream, kind))};
}

struct BuilderInputs {
  std::array<std::int32_t, 2> ints;
  std::array<std::int16_t, 4> shorts;
  std::array<Pt3D, 2> points;
  std::array<double, 7> reals;
};

void WriteInputs(ModelStream* stream, short kind, const ASurfClass& surface) {
  for (const std::int32_t value : surface.IntParam) ModelWriteLong(stream, kind, value);
  for (const std::int16_t value : surface.ShortParam) ModelWriteShort(stream, kind, value);
  for (const Pt3D& point : surface.PointParam) WritePoint(stream, kind, point);
  for (const double value : surface.RealParam) ModelWriteDouble(stream, kind, value);
}

BuilderInputs ReadInputs(ModelStream* stream, short kind) {
  BuilderInputs in{};
  for (std::int32_t& value : in.ints) value = ModelReadLong(stream, kind);
  for (std::int16_t& value : in.shorts) value = ModelReadShort(stream, kind);
  for (Pt3D& point : in.points) point = ReadPoint(stream, kind);
  for (double& value : in.reals) value = Finite(ModelReadDouble(stream, kind));
  return in;
}

}  // namespace

short ASurfClass::SaveData(ModelStream* stream, short mode, short fileVersion) {
  return WriteBodyOnlyRecord(this, stream, mode, fileVersion, true, [this](ModelStream* s, short kind) {
    ModelWriteShort(s, kind, kConstructionSectionVersion);
    ModelWriteShort(s, kind, ConstructionType);
    ModelWriteLong(s, kind, FaceId);
    ModelWriteDouble(s, kind, FaceU);
    ModelWriteDouble(s, kind, FaceV);
    WritePoint(s, kind, PlaneNormal);
    WritePoint(s, kind, PlaneNormal2);
    ModelWriteShort(s, kind, UCount);
    ModelWriteShort(s, kind, VCount);
    ModelWriteChar(s, kind, static_cast<std::int8_t>(Silhouette));
    ModelWriteShort(s, kind, CopyMode);
    ModelWriteShort(s, kind, Option);
    ModelWriteChar(s, kind, static_cast<std::int8_t>(Reversed));
    for (const double value : Values) ModelWriteDouble(s, kind, value);
    WriteInputs(s, kind, *this);
  });
}

short ASurfClass::LoadData(ModelStream* stream, short mode) {
  bool bodyLost = false;
  const short status = ReadBodyOnlyRecord(this, stream, mode, &bodyLost, [this](ModelStream* s, short kind, long end) {
    // A section of another version cannot be read past to the body.
    const std::int16_t version = ModelReadShort(s, kind);
    if (version != kFirstSectionVersion && version != kConstructionSectionVersion) return false;
    const std::int16_t type = ModelReadShort(s, kind);
    const std::int32_t faceId = ModelReadLong(s, kind);
    const double u = ModelReadDouble(s, kind), v = ModelReadDouble(s, kind);
    const Pt3D normal = ReadDirection(s, kind, Pt3D{0, 0, 1});
    const Pt3D normal2 = ReadDirection(s, kind, normal);
    const std::int16_t uCount = ModelReadShort(s, kind), vCount = ModelReadShort(s, kind);
    const auto silhouette = static_cast<std::uint8_t>(ModelReadChar(s, kind));
    const std::int16_t copyMode = ModelReadShort(s, kind);
    const std::int16_t option = ModelReadShort(s, kind);
    const auto reversed = static_cast<std::uint8_t>(ModelReadChar(s, kind));
    std::array<double, 4> values{};
    for (double& value : values) value = Finite(ModelReadDouble(s, kind));
    const ASurfClass fresh;
    const BuilderInputs inputs = version == kFirstSectionVersion
                                     ? BuilderInputs{fresh.IntParam, fresh.ShortParam, fresh.PointParam, fresh.RealParam}
                                     : ReadInputs(s, kind);
    // The body follows inside the record.
    if (std::ferror(s) || ModelReadPastEnd(s, kind) || std::ftell(s) >= end) return false;
    ConstructionType = type;
    FaceId = faceId;
    FaceU = Finite(u);
    FaceV = Finite(v);
    PlaneNormal = normal;
    PlaneNormal2 = normal2;
    UCount = uCount < 0 ? 0 : uCount;
    VCount = vCount < 0 ? 0 : vCount;
    Silhouette = silhouette;
    CopyMode = copyMode;
    Option = option;
    Reversed = reversed ? 1 : 0;
    Values = values;
    IntParam = inputs.ints;
    ShortParam = inputs.shorts;
    PointParam = inputs.points;
    RealParam = inputs.reals;
    return true;
  });
  if (bodyLost) FailState = kBuildFailed;
  return status;
}
