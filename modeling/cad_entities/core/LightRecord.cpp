// The light's class data in the native model file, every version from 1
// to 7 read, 2, 3, 6 and 7 written (7 only for a light with a photometric
// file, so that files without one stay as they were).
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "base/FolderList.h"
#include "base/msglog.h"
#include "cad_entities/core/LightClass.h"
#include "files/stream/ModelLength.h"
#include "math/Xform3D.h"

namespace {

// The highest version LoadData accepts. SaveData writes it only when EmissionFile is set.
constexpr std::int16_t kNewestVersion = 7;
// The version of today's files for a light without a photometric file.
constexpr std::int16_t kPlainVersion = 6;
constexpr FolderID kTexturesFolder = 12;
constexpr int kMaxProjectorBytes = 256;
// The fewest bytes a stored float and a stored long take in either stream
// form: counts read from a record are held against what it still holds.
constexpr long kMinFloatBytes = 2;
constexpr long kMinLongBytes = 2;

// A code is valid when its table has a name for it. The null buffer means nothing is copied.
bool ValidAttenuation(int code) { return AttenuationName(static_cast<std::int16_t>(code), nullptr, 0) != nullptr; }
bool ValidSoftness(int code) { return ShadowSoftnessName(static_cast<std::int16_t>(code), nullptr, 0) != nullptr; }

// Cuts after the last backslash, so "maps\a.bmp" becomes "a.bmp". A name without one is returned
// whole.
std::string WithoutFolder(const std::string& name) {
  const std::size_t slash = name.rfind('\\');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Clamps to 0 to 1 first, then drops the fraction: 0.5 gives 127.
std::uint8_t ColourByte(double v) {
  if (v > 1) return 255;
  if (v < 0) return 0;
  return static_cast<std::uint8_t>(v * 255);
}

// Reads three doubles wrapped in a section of their own. LoadData also calls it just to step over
// a point.
Pt3D ReadSectionPoint(ModelStream* stream, short mode) {
  ModelReadSectionBegin(stream, mode);
  Pt3D p;
  p.x = ModelReadDouble(stream, mode);
  p.y = ModelReadDouble(stream, mode);
  p.z = ModelReadDouble(stream, mode);
  ModelReadSectionEnd(stream, mode);
  return p;
}

// Catches a stream error, a read past the end and a position beyond this record. Standing exactly
// at end is still good.
bool Failed(ModelStream* stream, short mode, long end) {
  return std::ferror(stream) || ModelReadPastEnd(stream, mode) || std::ftell(stream) > end;
}

// n points of three floats, n bounded by what the record still holds;
// false for a count that does not fit.
bool ReadFloatPoints(ModelStream* stream, short mode, long end, std::vector<Pt3D>* out) {
  // The count is checked before the resize, so a damaged one can't ask for a huge allocation. With
  // 100 bytes left, 16 points (96 bytes at least) pass and 17 (102) fail. The 3LL keeps the
  // product from overflowing 32 bits.
  const std::int32_t n = ModelReadLong(stream, mode);
  if (n < 0 || Failed(stream, mode, end) || 3LL * n * kMinFloatBytes > end - std::ftell(stream)) return false;
  out->resize(static_cast<std::size_t>(n));
  for (Pt3D& p : *out) {
    DPt3D f;
    f.Read(stream, mode);
    p = Pt3D{f.x, f.y, f.z};
  }
  return !Failed(stream, mode, end);
}

// An entity without display points still writes a count of 0, which ReadFloatPoints needs.
void WriteFloatPoints(ModelStream* stream, short mode, const EntData& entity) {
  const int n = entity.DispPts ? entity.NumDispPts : 0;
  ModelWriteLong(stream, mode, n);
  for (int i = 0; i < n; ++i) entity.DispPts[i].Write(stream, mode);
}

void WriteOutline(ModelStream* stream, short mode, const LightOutline& outline) {
  // Null entries are neither counted nor written, so the count must be taken with the same test as
  // the loop below.
  std::int32_t m = 0;
  for (const auto& e : outline) m += e ? 1 : 0;
  ModelWriteLong(stream, mode, m);
  for (const auto& e : outline)
    if (e) WriteFloatPoints(stream, mode, *e);
}

// A null result comes with ok set to false; an outline of no entries is a valid, non-null one.
// Each entry needs at least its own count, so 100 bytes left allow 50 entries at most.
std::unique_ptr<LightOutline> ReadOutline(ModelStream* stream, short mode, long end, bool* ok) {
  const std::int32_t m = ModelReadLong(stream, mode);
  if (m < 0 || Failed(stream, mode, end) || 1LL * m * kMinLongBytes > end - std::ftell(stream)) {
    *ok = false;
    return nullptr;
  }
  auto outline = std::make_unique<LightOutline>();
  outline->reserve(static_cast<std::size_t>(m));
  for (std::int32_t i = 0; i < m; ++i) {
    std::vector<Pt3D> points;
    if (!ReadFloatPoints(stream, mode, end, &points)) {
      *ok = false;
      return nullptr;
    }
    auto entity = std::make_unique<EntData>();
    // An entry without points is still added, so the outline keeps its number of entries.
    if (!points.empty()) entity->AssignDisplayPoints(points.data(), kDispPolyline, static_cast<int>(points.size()));
    outline->push_back(std::move(entity));
  }
  return outline;
}

// A projector image that is not among the textures keeps its name, so that
// the next save loses nothing; the user hears of it once per run.
void CheckProjectorImage(const std::string& name) {
  // Set only once a missing image has been reported, so names that are found don't use up the one
  // warning.
  static bool told = false;
  if (name.empty() || told) return;
  const zolFolder folder(kTexturesFolder, "", "", 1, kSearchAll);
  std::string path;
  if (folder.Find(name, path)) return;
  told = true;
  MSGLOG_Warning(("The projector image \"" + name + "\" of a light is not among the textures.").c_str(), __FILE__,
                 __LINE__);
}

}  // namespace

// File versions below 3 get record version 2, 3 to 8 get 3, and later ones 6. Version 7 is never
// returned here; SaveData raises 6 to 7 itself.
std::int16_t LightRecordVersion(short fileVersion) {
  if (fileVersion < 3) return 2;
  return fileVersion <= 8 ? 3 : kPlainVersion;
}

// The order and the version tests must match LoadData field for field, since the values carry no
// tags.
short LightClass::SaveData(ModelStream* stream, short mode, short fileVersion) {
  std::int16_t version = LightRecordVersion(fileVersion);
  if (version == kPlainVersion && !Block.EmissionFile.empty()) version = kNewestVersion;
  // Opens the length field that ModelWriteLengthEnd closes after the last string; everything
  // between belongs to the record.
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, version);
  ModelWriteSectionBegin(stream, mode, "Light");
  ModelWriteChar(stream, mode, Block.On ? 1 : 0);
  ModelWriteDouble(stream, mode, Block.Intensity);
  // An unlisted code is written as 1, the same replacement LoadData makes.
  ModelWriteShort(stream, mode, ValidAttenuation(Block.Attenuation) ? Block.Attenuation : std::int16_t{1});
  ModelWriteChar(stream, mode, Block.CastsShadows ? 1 : 0);
  ModelWriteDouble(stream, mode, Block.ConeAngle);
  ModelWriteDouble(stream, mode, Block.ConeDeltaAngle);
  ModelWriteDouble(stream, mode, Block.BeamDistribution);
  if (version >= 6) Block.AreaNormal.Write(stream, mode);
  // The versions written here are 2, 3, 6 and 7, so this test passes only for 6 and 7. Older files
  // get neither the polyline nor the faces.
  if (version >= 4 && Kind() == LightKind::kLine) WriteFloatPoints(stream, mode, *this);
  if (version >= 4 && Kind() == LightKind::kArea) {
    const FaceListClass none;
    (Faces ? *Faces : none).Write(stream, mode);
    const LightOutline* lists[3] = {IsoCurves.get(), EdgeCurves.get(), SilhouetteCurves.get()};
    // All three flags come before the first outline, and the reader takes them in the same way.
    for (const LightOutline* list : lists) ModelWriteULong(stream, mode, list ? 1 : 0);
    for (const LightOutline* list : lists)
      if (list) WriteOutline(stream, mode, *list);
    // The block above is written even without faces, as an empty list. This flag tells a light
    // with no face list from one whose list is empty, and a present list is written a second time.
    if (version >= 6) {
      ModelWriteLong(stream, mode, Faces ? 1 : 0);
      if (Faces) Faces->Write(stream, mode);
    }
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
  // Both file names are stored without their folder and lie after the section's end.
  ModelWriteString(stream, mode, WithoutFolder(Block.ProjectorFile).c_str());
  if (version >= 7) ModelWriteString(stream, mode, WithoutFolder(Block.EmissionFile).c_str());
  ModelWriteLengthEnd(stream, mode, field);
  return kEntKeep;
}

// kEntSkip means the record is left unread, kEntLoadFailed that it is damaged. From version 2 on,
// everything is read into locals and put on the light only after the last check, so a failed read
// leaves the light as it was. Kind() must already be set, because it decides which blocks are
// expected.
short LightClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  const long start = std::ftell(stream);
  const long length = ModelReadLength(stream, mode);
  // The stored length counts its own field, so the bytes already read are taken off before
  // comparing. A length of 120 whose field took 4 bytes needs 116 more in the stream.
  if (start < 0 || length <= 0 || length - (std::ftell(stream) - start) > ModelBytesLeft(stream))
    return kEntLoadFailed;
  const long end = start + length;
  const std::int16_t version = ModelReadShort(stream, mode);
  // A version below 1 or newer than this program knows is kept as it was
  // read, to be written back unchanged.
  if (version < 1 || version > kNewestVersion) {
    std::fseek(stream, end, SEEK_SET);
    return kEntSkip;
  }
  LightBlock read;
  // Version 1 holds colour, kind, position and direction in the record itself, so this branch also
  // sets the subtype, colour and points. Reads whose result is dropped are needed to reach the
  // next field.
  if (version == 1) {
    ModelReadSectionBegin(stream, mode);
    ModelReadSectionBegin(stream, mode);
    const double r = ModelReadDouble(stream, mode), g = ModelReadDouble(stream, mode), b = ModelReadDouble(stream, mode);
    ModelReadSectionEnd(stream, mode);
    read.On = ModelReadChar(stream, mode) ? 1 : 0;
    const std::uint8_t kind = LightKindFromOldCode(ModelReadChar(stream, mode));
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
    // Checked before the first change to the light.
    if (Failed(stream, mode, end)) return kEntLoadFailed;
    Header.SubType = kind;
    SetColor(ColourByte(r), ColourByte(g), ColourByte(b));
    // The record's direction is no target point, so a second point the light already has is kept.
    // Without one, the target falls on the position.
    const Pt3D target = Pts && NumDefPts > 1 ? Pts[1] : position;
    const Pt3D points[2] = {position, target};
    AssignPoints(points, 2);
    // The count shows whether both points were taken.
    if (NumDefPts != 2) return kEntLoadFailed;
    SetDirection(direction);
    SetLightBlock(read);
    std::fseek(stream, end, SEEK_SET);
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
  // Fields an older version lacks keep the defaults of LightBlock.
  if (version >= 6) read.AreaNormal.Read(stream, mode);
  if (Failed(stream, mode, end)) return kEntLoadFailed;
  std::vector<Pt3D> line;
  if (version >= 4 && Kind() == LightKind::kLine && !ReadFloatPoints(stream, mode, end, &line)) return kEntLoadFailed;
  std::unique_ptr<FaceListClass> faces;
  std::unique_ptr<LightOutline> lists[3];
  if (version >= 4 && Kind() == LightKind::kArea) {
    faces = std::make_unique<FaceListClass>();
    // A face-list block of a version this program cannot read cannot be
    // read past either: the record stays as it was read.
    const short got = faces->Read(stream, mode, end);
    if (got == 0) {
      std::fseek(stream, end, SEEK_SET);
      return kEntSkip;
    }
    if (got < 0) return kEntLoadFailed;
    std::uint32_t present[3] = {};
    for (std::uint32_t& p : present) p = ModelReadULong(stream, mode);
    if (Failed(stream, mode, end)) return kEntLoadFailed;
    for (int i = 0; i < 3; ++i) {
      if (!present[i]) continue;
      bool ok = true;
      lists[i] = ReadOutline(stream, mode, end, &ok);
      if (!ok) return kEntLoadFailed;
    }
    if (version >= 6) {
      // From version 6 this flag decides: nonzero means the second copy replaces the list just
      // read, zero means the light has no face list and the first one is dropped.
      const std::int32_t again = ModelReadLong(stream, mode);
      if (Failed(stream, mode, end)) return kEntLoadFailed;
      if (again) {
        faces->Init();
        const short second = faces->Read(stream, mode, end);
        if (second == 0) {
          std::fseek(stream, end, SEEK_SET);
          return kEntSkip;
        }
        if (second < 0) return kEntLoadFailed;
      } else {
        faces.reset();
      }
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
  char name[kMaxProjectorBytes] = {};
  ModelReadString(stream, mode, name, sizeof name);
  char emission[kMaxProjectorBytes] = {};
  if (version >= 7) ModelReadString(stream, mode, emission, sizeof emission);
  // One check covers all reads since the previous one. It must stay ahead of the first change to
  // the light below.
  if (Failed(stream, mode, end)) return kEntLoadFailed;
  // Unlisted codes are replaced by 1 instead of failing the load.
  if (!ValidAttenuation(read.Attenuation)) read.Attenuation = 1;
  if (!ValidSoftness(read.ShadowSoftness)) read.ShadowSoftness = 1;
  read.ProjectorFile = WithoutFolder(name);
  read.EmissionFile = WithoutFolder(emission);
  CheckProjectorImage(read.ProjectorFile);
  SetLightBlock(read);
  // An empty polyline leaves the light's display points alone.
  if (!line.empty()) AssignDisplayPoints(line.data(), kDispPolyline, static_cast<int>(line.size()));
  // The version test matters: records of version 2 and 3 hold no faces, and moving the null locals
  // in would wipe those the light has.
  if (version >= 4 && Kind() == LightKind::kArea) {
    Faces = std::move(faces);
    IsoCurves = std::move(lists[0]);
    EdgeCurves = std::move(lists[1]);
    SilhouetteCurves = std::move(lists[2]);
  }
  // Goes to the record's stated end, so bytes left over in it don't upset the next record.
  std::fseek(stream, end, SEEK_SET);
  return kEntKeep;
}
