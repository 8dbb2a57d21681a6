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
// The settings and the construction parameters only.
constexpr std::int16_t kSectionVersion = 3;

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
  std::array<std::int16_t, 4> options;
  Pt3D xAxis, yAxis;
  std::array<double, 7> reals;
};

void WriteInputs(ModelStream* stream, short kind, const ASurfClass& surface) {
  for (const std::int32_t value : surface.IntParams) ModelWriteLong(stream, kind, value);
  for (const std::int16_t value : surface.Options) ModelWriteShort(stream, kind, value);
  WritePoint(stream, kind, surface.XAxis);
  WritePoint(stream, kind, surface.YAxis);
  for (const double value : surface.RealParams) ModelWriteDouble(stream, kind, value);
}

BuilderInputs ReadInputs(ModelStream* stream, short kind) {
  BuilderInputs in{};
  for (std::int32_t& value : in.ints) value = ModelReadLong(stream, kind);
  for (std::int16_t& value : in.options) value = ModelReadShort(stream, kind);
  in.xAxis = ReadPoint(stream, kind);
  in.yAxis = ReadPoint(stream, kind);
  for (double& value : in.reals) value = Finite(ModelReadDouble(stream, kind));
  return in;
}

BuilderInputs FreshInputs() {
  const ASurfClass fresh;
  return BuilderInputs{fresh.IntParams, fresh.Options, fresh.XAxis, fresh.YAxis, fresh.RealParams};
}

// The display settings and marks every section version carries.
struct Settings {
  std::int16_t isoU = 0, isoV = 0;
  std::uint8_t silhouette = 0;
  std::int16_t copyMode = 0;
  std::uint8_t reversed = 0;
};

// The sections of versions 1 and 2 kept a region's data (subtype 36) and a
// fillet's values and option in fields of their own ahead of the settings;
// they now live in the construction parameters.
void ReadOldSection(ModelStream* s, short kind, std::int16_t version, std::uint8_t subType, Settings* settings,
                    BuilderInputs* in) {
  const std::int16_t construction = ModelReadShort(s, kind);
  const std::int32_t faceId = ModelReadLong(s, kind);
  const double u = Finite(ModelReadDouble(s, kind)), v = Finite(ModelReadDouble(s, kind));
  const Pt3D normal = ReadDirection(s, kind, Pt3D{0, 0, 1});
  ReadDirection(s, kind, normal);
  settings->isoU = ModelReadShort(s, kind);
  settings->isoV = ModelReadShort(s, kind);
  settings->silhouette = static_cast<std::uint8_t>(ModelReadChar(s, kind));
  settings->copyMode = ModelReadShort(s, kind);
  const std::int16_t option = ModelReadShort(s, kind);
  settings->reversed = static_cast<std::uint8_t>(ModelReadChar(s, kind));
  std::array<double, 4> values{};
  for (double& value : values) value = Finite(ModelReadDouble(s, kind));
  *in = version == kFirstSectionVersion ? FreshInputs() : ReadInputs(s, kind);
  if (subType == ASurfClass::kRegionSubType) {
    in->options[0] = construction;
    in->ints[0] = faceId;
    in->reals[0] = u;
    in->reals[1] = v;
    in->xAxis = normal;
  } else if (faceId != 0) {
    in->ints[0] = faceId;
  }
  if (subType != ASurfClass::kRegionSubType && (option != 0 || values != std::array<double, 4>{})) {
    in->options[0] = option;
    for (std::size_t i = 0; i < values.size(); ++i) in->reals[i] = values[i];
  }
}

}  // namespace

short ASurfClass::SaveData(ModelStream* stream, short mode, short fileVersion) {
  return WriteBodyOnlyRecord(this, stream, mode, fileVersion, true, [this](ModelStream* s, short kind) {
    ModelWriteShort(s, kind, kSectionVersion);
    ModelWriteShort(s, kind, IsoU);
    ModelWriteShort(s, kind, IsoV);
    ModelWriteChar(s, kind, static_cast<std::int8_t>(Silhouette));
    ModelWriteShort(s, kind, CopyMode);
    ModelWriteChar(s, kind, static_cast<std::int8_t>(Reversed));
    WriteInputs(s, kind, *this);
  });
}

short ASurfClass::LoadData(ModelStream* stream, short mode) {
  bool bodyLost = false;
  const short status = ReadBodyOnlyRecord(this, stream, mode, &bodyLost, [this](ModelStream* s, short kind, long end) {
    // A section of another version cannot be read past to the body.
    const std::int16_t version = ModelReadShort(s, kind);
    Settings settings;
    BuilderInputs inputs{};
    if (version == kSectionVersion) {
      settings.isoU = ModelReadShort(s, kind);
      settings.isoV = ModelReadShort(s, kind);
      settings.silhouette = static_cast<std::uint8_t>(ModelReadChar(s, kind));
      settings.copyMode = ModelReadShort(s, kind);
      settings.reversed = static_cast<std::uint8_t>(ModelReadChar(s, kind));
      inputs = ReadInputs(s, kind);
    } else if (version != kFirstSectionVersion && version != kConstructionSectionVersion) {
      return false;
    } else {
      ReadOldSection(s, kind, version, Header.SubType, &settings, &inputs);
    }
    // The body follows inside the record.
    if (std::ferror(s) || ModelReadPastEnd(s, kind) || std::ftell(s) >= end) return false;
    IsoU = settings.isoU < 0 ? 0 : settings.isoU;
    IsoV = settings.isoV < 0 ? 0 : settings.isoV;
    Silhouette = settings.silhouette;
    CopyMode = settings.copyMode;
    Reversed = settings.reversed ? 1 : 0;
    IntParams = inputs.ints;
    Options = inputs.options;
    XAxis = inputs.xAxis;
    YAxis = inputs.yAxis;
    RealParams = inputs.reals;
    return true;
  });
  if (bodyLost) FailState = kBuildFailed;
  return status;
}
