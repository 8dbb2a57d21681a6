#include "cad_entities/core/LightClass.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "cad_entities/core/EntClasses.h"
#include "files/stream/ModelLength.h"
#include "math/Xform3D.h"

namespace {

const bool kRegistered = RegisterEntityClass(EntKind::kLight, []() -> EntData* { return new (std::nothrow) LightClass; });

constexpr double kShortLength = 0.0001;
constexpr std::size_t kMaxProjectorName = 255;

bool ValidAttenuation(int code) { return code >= 1 && code <= 5; }
bool ValidSoftness(int code) { return code >= 1 && code <= 4; }

std::string WithoutFolder(const char* name) {
  if (!name) return {};
  const char* slash = std::strrchr(name, '\\');
  std::string plain = slash ? slash + 1 : name;
  if (plain.size() > kMaxProjectorName) plain.resize(kMaxProjectorName);
  return plain;
}

// Kind codes of the first record version.
std::uint8_t KindFromOldCode(int code) {
  switch (code) {
    case 1: return LightKind::kPoint;
    case 2:
    case 3: return LightKind::kSpot;
    case 4: return LightKind::kAmbient;
    case 5: return LightKind::kLine;
    case 6: return LightKind::kArea;
    default: return LightKind::kDistant;
  }
}

std::uint8_t ColourByte(double v) {
  if (v > 1) return 255;
  if (v < 0) return 0;
  return static_cast<std::uint8_t>(v * 255);
}

Pt3D ReadSectionPoint(ModelStream* stream, short mode) {
  ModelReadSectionBegin(stream, mode);
  Pt3D p;
  p.x = ModelReadDouble(stream, mode);
  p.y = ModelReadDouble(stream, mode);
  p.z = ModelReadDouble(stream, mode);
  ModelReadSectionEnd(stream, mode);
  return p;
}

// The fewest bytes a stored float takes in either stream form.
constexpr long kMinFloatBytes = 2;

}  // namespace

bool IsLightKind(int kind) { return kind >= 0 && kind <= 6 && kind != 3; }

std::int16_t LightRecordVersion(short fileVersion) {
  if (fileVersion < 3) return 2;
  return fileVersion <= 8 ? 3 : 6;
}

LightClass::LightClass() {
  Header.SetKind(EntKind::kLight);
  Header.SubType = LightKind::kDistant;
  Header.Shown = 1;
  SetColor(255, 255, 255);
}

LightClass::LightClass(std::uint8_t kind, const Pt3D& position, const Pt3D& direction, double intensity)
    : LightClass() {
  const Pt3D start[2] = {{100, 100, 100}, {0, 0, -1}};
  AssignPoints(start, 2);
  Header.SubType = kind;
  if (Pts && NumDefPts == 2) {
    // The target keeps the distance between the two starting points.
    Pts[1] = position + (Pts[1] - Pts[0]);
    Pts[0] = position;
    SetDirection(direction);
  }
  Block.Intensity = intensity;
}

void LightClass::GetDirection(Pt3D* out) const {
  if (!out) return;
  *out = Pt3D{};
  if (!Pts || NumDefPts < 2) return;
  const Pt3D d = Pts[1] - Pts[0];
  if (d.Length() < 1e-14) return;
  *out = d.Normalized();
}

void LightClass::SetDirection(const Pt3D& direction) {
  if (!Pts || NumDefPts < 2) return;
  double distance = (Pts[1] - Pts[0]).Length();
  if (distance < kShortLength) distance = 1.0;
  const Pt3D d = direction.Length() < kShortLength ? Pt3D{0, 0, -1} : direction.Normalized();
  Pts[1] = Pts[0] + distance * d;
}

bool LightClass::SetAttenuation(std::int16_t code) {
  if (!ValidAttenuation(code)) return false;
  Block.Attenuation = code;
  return true;
}

void LightClass::SetProjectorFile(const char* name) { Block.ProjectorFile = WithoutFolder(name); }

double LightClass::GetLength() const {
  double length = 0;
  for (int i = 1; Pts && i < NumDefPts; ++i) length += (Pts[i] - Pts[i - 1]).Length();
  return length;
}

void LightClass::ReverseDirection() {
  if (Kind() != LightKind::kDistant && Kind() != LightKind::kSpot) return;
  Pt3D d;
  GetDirection(&d);
  if (d.Length() > 0) SetDirection(-1.0 * d);
}

EntData* LightClass::Copy(const Xform3D& xform) const {
  if (!Pts || NumDefPts <= 0) return nullptr;
  auto* copy = new (std::nothrow) LightClass;
  if (!copy) return nullptr;
  if (!CopyCommonData(*this, copy, xform)) {
    delete copy;
    return nullptr;
  }
  copy->Block = Block;
  return copy;
}

short LightClass::SaveData(ModelStream* stream, short mode, short fileVersion) {
  std::int16_t version = LightRecordVersion(fileVersion);
  // The shape of an area light has no record form here: its record stops
  // before the shape, so that every reader can take it.
  if (Kind() == LightKind::kArea && version > 3) version = 3;
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, version);
  ModelWriteSectionBegin(stream, mode, "Light");
  ModelWriteChar(stream, mode, Block.On ? 1 : 0);
  ModelWriteDouble(stream, mode, Block.Intensity);
  ModelWriteShort(stream, mode, ValidAttenuation(Block.Attenuation) ? Block.Attenuation : std::int16_t{1});
  ModelWriteChar(stream, mode, Block.CastsShadows ? 1 : 0);
  ModelWriteDouble(stream, mode, Block.ConeAngle);
  ModelWriteDouble(stream, mode, Block.ConeDeltaAngle);
  ModelWriteDouble(stream, mode, Block.BeamDistribution);
  if (version >= 6) Block.AreaNormal.Write(stream, mode);
  if (version >= 4 && Kind() == LightKind::kLine) {
    const int n = DispPts ? NumDispPts : 0;
    ModelWriteLong(stream, mode, n);
    for (int i = 0; i < n; ++i) DispPts[i].Write(stream, mode);
  }
  if (version >= 5) ModelWriteChar(stream, mode, Block.ShowShape ? 1 : 0);
  if (version >= 3) {
    ModelWriteChar(stream, mode, Block.ShadowOption ? 1 : 0);
    ModelWriteShort(stream, mode, ValidSoftness(Block.ShadowSoftness) ? Block.ShadowSoftness : std::int16_t{1});
    ModelWriteLong(stream, mode, Block.AuxValue);
    ModelWriteDouble(stream, mode, Block.AuxScale);
    ModelWriteLong(stream, mode, Block.AuxCount);
  }
  ModelWriteSectionEnd(stream, mode);
  ModelWriteString(stream, mode, WithoutFolder(Block.ProjectorFile.c_str()).c_str());
  ModelWriteLengthEnd(stream, mode, field);
  return kEntKeep;
}

short LightClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  const long start = std::ftell(stream);
  const long length = ModelReadLength(stream, mode);
  if (start < 0 || length <= 0 || length - (std::ftell(stream) - start) > ModelBytesLeft(stream))
    return kEntLoadFailed;
  const long end = start + length;
  const std::int16_t version = ModelReadShort(stream, mode);
  // Records this class cannot take whole are kept as they were read: a
  // version below 1, and an area light's shape.
  if (version < 1 || (version >= 4 && Kind() == LightKind::kArea)) {
    std::fseek(stream, end, SEEK_SET);
    return kEntSkip;
  }
  LightBlock read;
  if (version == 1) {
    ModelReadSectionBegin(stream, mode);
    ModelReadSectionBegin(stream, mode);
    const double r = ModelReadDouble(stream, mode), g = ModelReadDouble(stream, mode), b = ModelReadDouble(stream, mode);
    ModelReadSectionEnd(stream, mode);
    read.On = ModelReadChar(stream, mode) ? 1 : 0;
    const std::uint8_t kind = KindFromOldCode(ModelReadChar(stream, mode));
    ModelReadSectionBegin(stream, mode);
    const Pt3D position = ReadSectionPoint(stream, mode);
    ReadSectionPoint(stream, mode);
    const Pt3D direction = ReadSectionPoint(stream, mode);
    ModelReadDouble(stream, mode);
    ModelReadSectionEnd(stream, mode);
    read.Intensity = ModelReadDouble(stream, mode);
    ModelReadSectionBegin(stream, mode);
    Xform3D unused;
    unused.Read(stream, mode);
    ModelReadDouble(stream, mode);
    ModelReadDouble(stream, mode);
    read.CastsShadows = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
    ModelReadULong(stream, mode);
    ModelReadSectionEnd(stream, mode);
    ModelReadSectionEnd(stream, mode);
    if (std::ferror(stream) || ModelReadPastEnd(stream, mode) || std::ftell(stream) > end) return kEntLoadFailed;
    Header.SubType = kind;
    SetColor(ColourByte(r), ColourByte(g), ColourByte(b));
    const Pt3D target = Pts && NumDefPts > 1 ? Pts[1] : position;
    const Pt3D points[2] = {position, target};
    AssignPoints(points, 2);
    if (NumDefPts != 2) return kEntLoadFailed;
    SetDirection(direction);
    Block = read;
    return kEntKeep;
  }
  ModelReadSectionBegin(stream, mode);
  read.On = ModelReadChar(stream, mode) ? 1 : 0;
  read.Intensity = ModelReadDouble(stream, mode);
  read.Attenuation = ModelReadShort(stream, mode);
  read.CastsShadows = ModelReadChar(stream, mode) ? 1 : 0;
  read.ConeAngle = ModelReadDouble(stream, mode);
  read.ConeDeltaAngle = ModelReadDouble(stream, mode);
  read.BeamDistribution = ModelReadDouble(stream, mode);
  if (version >= 6) read.AreaNormal.Read(stream, mode);
  std::vector<Pt3D> line;
  if (version >= 4 && Kind() == LightKind::kLine) {
    const std::int32_t n = ModelReadLong(stream, mode);
    // Nothing is allocated for more points than the record still holds.
    if (n < 0 || 3LL * n * kMinFloatBytes > end - std::ftell(stream)) return kEntLoadFailed;
    line.resize(static_cast<std::size_t>(n));
    for (Pt3D& p : line) {
      DPt3D f;
      f.Read(stream, mode);
      p = Pt3D{f.x, f.y, f.z};
    }
  }
  if (version >= 5) read.ShowShape = ModelReadChar(stream, mode) ? 1 : 0;
  if (version >= 3) {
    read.ShadowOption = ModelReadChar(stream, mode) ? 1 : 0;
    read.ShadowSoftness = ModelReadShort(stream, mode);
    read.AuxValue = ModelReadLong(stream, mode);
    read.AuxScale = ModelReadDouble(stream, mode);
    read.AuxCount = ModelReadLong(stream, mode);
  }
  ModelReadSectionEnd(stream, mode);
  char name[256] = {};
  ModelReadString(stream, mode, name, sizeof name);
  if (std::ferror(stream) || ModelReadPastEnd(stream, mode) || std::ftell(stream) > end) return kEntLoadFailed;
  if (!ValidAttenuation(read.Attenuation)) read.Attenuation = 1;
  if (!ValidSoftness(read.ShadowSoftness)) read.ShadowSoftness = 1;
  // The projector image is looked up among the textures when they are
  // drawn; the name is kept without its folder.
  read.ProjectorFile = WithoutFolder(name);
  Block = read;
  if (!line.empty()) AssignDisplayPoints(line.data(), kDispPolyline, static_cast<int>(line.size()));
  std::fseek(stream, end, SEEK_SET);
  return kEntKeep;
}
