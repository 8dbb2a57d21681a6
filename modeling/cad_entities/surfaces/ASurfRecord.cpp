// The kernel surface's record: a length field, the record version chosen
// by the save version (1 with the older facet block, 2 with the face-list
// block, both leaving the body to the model's kernel block; 3 with the body
// in the record; 4 as 3 with the non-uniform scale mark of a linked copy),
// the construction data, the facets of a full file and the
// body. Versions 100 to 102, the body-only form with the construction data
// in a section of its own that earlier saves of this program wrote, are
// still read.
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "acis/AcisBinding.h"
#include "acis/KernelRecordData.h"
#include "base/Log.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidRecordVersions.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr std::uint8_t kBuildFailed = 3;
// Record versions: the older facet block and the face-list block with the
// body in the kernel block, then the face-list block with the body.
constexpr short kFacetBlockRecord = 1;
constexpr short kFaceListRecord = 2;
constexpr short kBodyRecord = 3;
constexpr short kScaleMarkRecord = 4;
// The first save version whose records carry the scale mark.
constexpr short kScaleMarkSaveVersion = 10;
constexpr short kFirstSectionRecord = 100;
constexpr short kLastSectionRecord = 102;

// Section versions of the records 100 to 102.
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
  if (subType == ASURF_PROFILE) {
    in->options[0] = construction;
    in->ints[0] = faceId;
    in->reals[0] = u;
    in->reals[1] = v;
    in->xAxis = normal;
  } else if (faceId != 0) {
    in->ints[0] = faceId;
  }
  if (subType != ASURF_PROFILE && (option != 0 || values != std::array<double, 4>{})) {
    in->options[0] = option;
    for (std::size_t i = 0; i < values.size(); ++i) in->reals[i] = values[i];
  }
}

// The record of the save version.
short RecordVersionFor(short saveVersion) {
  if (saveVersion <= 2) return kFacetBlockRecord;
  if (saveVersion < kBodyInRecordSaveVersion) return kFaceListRecord;
  return saveVersion < kScaleMarkSaveVersion ? kBodyRecord : kScaleMarkRecord;
}

// The 16-bit option words and isoline counts are stored widened to 32 bits.
// A second word of this program's own (the further option words, the copy
// mode) rides in the upper half, stored against the sign extension of the
// first: a record without one holds the plain widened values, and a reader
// that keeps the low 16 bits gets the first word.
std::int32_t Widened(std::int16_t word, std::int16_t second) {
  const std::uint32_t extension = word < 0 ? 0xFFFFu : 0u;
  const std::uint32_t high = (static_cast<std::uint16_t>(second) ^ extension) << 16;
  return static_cast<std::int32_t>(high | static_cast<std::uint16_t>(word));
}

void Narrowed(std::int32_t value, std::int16_t* word, std::int16_t* second) {
  const auto bits = static_cast<std::uint32_t>(value);
  *word = static_cast<std::int16_t>(bits & 0xFFFFu);
  const std::uint32_t extension = *word < 0 ? 0xFFFFu : 0u;
  *second = static_cast<std::int16_t>(((bits >> 16) ^ extension) & 0xFFFFu);
}

// What a record of versions 1 to 3 holds ahead of its facets.
struct Construction {
  std::int32_t counts[3] = {0, 0, 0};
  Settings settings;
  BuilderInputs inputs{};
};

void WriteConstruction(ModelStream* s, short kind, const ASurfClass& surface) {
  ModelWriteLong(s, kind, surface.IntParams[0]);
  ModelWriteLong(s, kind, surface.IntParams[1]);
  ModelWriteLong(s, kind, Widened(surface.Options[0], surface.Options[2]));
  ModelWriteLong(s, kind, Widened(surface.Options[1], surface.Options[3]));
  ModelWriteLong(s, kind, Widened(surface.IsoU, surface.CopyMode));
  ModelWriteLong(s, kind, surface.IsoV);
  WritePoint(s, kind, surface.XAxis);
  WritePoint(s, kind, surface.YAxis);
  for (const double value : surface.RealParams) ModelWriteDouble(s, kind, value);
  ModelWriteChar(s, kind, static_cast<std::int8_t>(surface.Reversed));
  ModelWriteChar(s, kind, static_cast<std::int8_t>(surface.Silhouette));
  ModelWriteChar(s, kind, static_cast<std::int8_t>(surface.Facets.RetryState));
}

Construction ReadConstruction(ModelStream* s, short kind) {
  Construction c;
  for (std::int32_t& count : c.counts) count = ModelReadLong(s, kind);
  BuilderInputs& in = c.inputs;
  for (std::int32_t& value : in.ints) value = ModelReadLong(s, kind);
  Narrowed(ModelReadLong(s, kind), &in.options[0], &in.options[2]);
  Narrowed(ModelReadLong(s, kind), &in.options[1], &in.options[3]);
  Narrowed(ModelReadLong(s, kind), &c.settings.isoU, &c.settings.copyMode);
  c.settings.isoV = static_cast<std::int16_t>(ModelReadLong(s, kind));
  in.xAxis = ReadPoint(s, kind);
  in.yAxis = ReadPoint(s, kind);
  for (double& value : in.reals) value = Finite(ModelReadDouble(s, kind));
  c.settings.reversed = static_cast<std::uint8_t>(ModelReadChar(s, kind));
  c.settings.silhouette = static_cast<std::uint8_t>(ModelReadChar(s, kind));
  ModelReadChar(s, kind);  // the faceting retry state starts again
  return c;
}

void TakeConstruction(ASurfClass& surface, const Construction& c) {
  surface.IsoU = c.settings.isoU < 0 ? 0 : c.settings.isoU;
  surface.IsoV = c.settings.isoV < 0 ? 0 : c.settings.isoV;
  surface.Silhouette = c.settings.silhouette;
  surface.CopyMode = c.settings.copyMode;
  surface.Reversed = c.settings.reversed ? 1 : 0;
  surface.IntParams = c.inputs.ints;
  surface.Options = c.inputs.options;
  surface.XAxis = c.inputs.xAxis;
  surface.YAxis = c.inputs.yAxis;
  surface.RealParams = c.inputs.reals;
}

}  // namespace

bool ASurfClass::ShouldSaveBody(short saveVersion) {
  if (!CompactFiles() || Header.OutOfDate || FailState != 0 || saveVersion == 0) return true;
  switch (Header.SubType) {
    case ASURF_DETACHED_FACE:
    case 224:
    case ASURF_BODY:
    case 227: return true;
    default: break;
  }
  if (LINK_CountMatching(this, LinkDirection::kToParent, LINK_ALL) == 0) return true;
  if (LINK_CountMatching(this, LinkDirection::kToChild, LINK_ALL) != 0) return true;
  // Only a body that a rebuild makes again is left out.
  return !HasBuilder();
}

short ASurfClass::SaveData(ModelStream* stream, short mode, short fileVersion) {
  if (!stream) return 0;
  const short version = RecordVersionFor(fileVersion);
  const bool compact = CompactFiles();
  FaceListClass* faces = nullptr;
  if (!compact && !Header.Member && !Header.Deleted && Facets.HasFaces()) faces = Facets.Faces();
  int counts[3] = {0, 0, 0};  // vertices, normals, facets
  const DPt3D* vertices = nullptr;
  const DPt3D* normals = nullptr;
  const FacetRecord* facets = nullptr;
  if (faces) {
    const bool older = version == kFacetBlockRecord;
    faces->GatherArrays(&counts[0], &counts[2], &counts[1], older ? &vertices : nullptr, older ? &normals : nullptr,
                        older ? &facets : nullptr);
  }
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, version);
  for (const int count : counts) ModelWriteLong(stream, mode, count);
  WriteConstruction(stream, mode, *this);
  if (version == kFacetBlockRecord) {
    if (faces) WriteOlderFacetBlock(stream, mode, counts[0], counts[1], counts[2], vertices, normals, facets);
  } else {
    ModelWriteULong(stream, mode, faces ? 1 : 0);
    if (faces) faces->Write(stream, mode);
  }
  if (version >= kBodyRecord) {
    ModelWriteULong(stream, mode, Body ? 1 : 0);
    ModelWriteChar(stream, mode, static_cast<std::int8_t>(FailState));
    if (version >= kScaleMarkRecord) ModelWriteShort(stream, mode, NonUniformScale);
    // A body the kernel cannot write fails the save: it may be the only copy.
    if (!WriteRecordBody(this, stream, mode, ShouldSaveBody(fileVersion))) return 0;
  } else {
    WriteKernelBlockWord(this, stream, mode);
  }
  ModelWriteLengthEnd(stream, mode, field);
  return std::ferror(stream) ? 0 : kEntKeep;
}

short ASurfClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  long start = 0, end = 0;
  if (!ModelReadRecordBounds(stream, mode, &start, &end)) return kEntLoadFailed;
  const short version = ModelReadShort(stream, mode);
  if (version >= kFirstSectionRecord && version <= kLastSectionRecord) {
    if (std::fseek(stream, start, SEEK_SET) != 0) return kEntLoadFailed;
    return LoadSectionRecord(stream, mode);
  }
  if (version < kFacetBlockRecord || version > kScaleMarkRecord) {
    Log::Warning("A kernel surface's record of version " + std::to_string(version) + " is skipped");
    return kEntSkip;
  }
  const Construction read = ReadConstruction(stream, mode);
  const auto failed = [&] { return std::ferror(stream) || ModelReadPastEnd(stream, mode) || std::ftell(stream) > end; };
  if (failed()) return kEntLoadFailed;
  auto faces = std::make_unique<FaceListClass>();
  if (version == kFacetBlockRecord) {
    const std::int32_t* counts = read.counts;
    if (counts[0] != 0 || counts[1] != 0 || counts[2] != 0) {
      const short status = ReadOlderFacetBlock(stream, mode, counts[0], counts[1], counts[2], end, faces.get());
      if (status < 0) return kEntLoadFailed;
      if (status == 0) Log::Warning("A kernel surface's stored facets do not fit together; they are made again");
    }
  } else if (ModelReadULong(stream, mode) != 0) {
    const short status = faces->Read(stream, mode, end);
    if (status == 0) {
      Log::Warning("A kernel surface's record holds a facet block this version cannot read; the surface is skipped");
      return kEntSkip;
    }
    if (status < 0) return kEntLoadFailed;
  }
  const bool hadBody = ModelReadULong(stream, mode) != 0;
  const std::uint8_t failState = version >= kBodyRecord ? static_cast<std::uint8_t>(ModelReadChar(stream, mode)) : 0;
  const std::int16_t nonUniform = version >= kScaleMarkRecord ? ModelReadShort(stream, mode) : 0;
  if (failed()) return kEntLoadFailed;
  // Everything ahead of the body read: the surface takes it.
  TakeConstruction(*this, read);
  FailState = failState == kBuildFailed ? kBuildFailed : 0;
  NonUniformScale = nonUniform != 0 ? 1 : 0;
  if (faces->GetCount() > 0) Facets.TakeFaces(std::move(faces));
  if (version < kBodyRecord) {
    SetAcisBodyPlaceholder(this, hadBody);
  } else {
    const short body = ReadRecordBody(this, stream, mode, end);
    if (body == kRecordBodyLost) FailState = kBuildFailed;
    // A body left out of a compact file is made again when first shown.
    AwaitsRebuild = body == kRecordBodyNone && hadBody;
  }
  return std::fseek(stream, end, SEEK_SET) == 0 ? kEntKeep : kEntLoadFailed;
}

short ASurfClass::LoadSectionRecord(ModelStream* stream, short mode) {
  bool bodyLost = false;
  const short status = ReadBodyOnlyRecord(this, stream, mode, &bodyLost, [this](ModelStream* s, short kind, long end) {
    // A section of another version cannot be read past to the body.
    const std::int16_t version = ModelReadShort(s, kind);
    Construction read;
    Settings& settings = read.settings;
    BuilderInputs& inputs = read.inputs;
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
    TakeConstruction(*this, read);
    return true;
  });
  if (bodyLost) FailState = kBuildFailed;
  return status;
}
