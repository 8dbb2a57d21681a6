// The common part of every entity record of the model file, for every file
// version the program has written.
#include <algorithm>
#include <cstring>

#include "base/FileVersions.h"
#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/CurveBlock.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr short kGenericKind = EntKind::kGeneric;
constexpr std::uint8_t kLineFlavourSubType = 7;
constexpr std::uint8_t kOldLineSubType = 1;

// File versions up to 1 give record version 2, 2 to 5 give 3, 6 to 8 give 4, and 9 upwards gives
// 6. Versions 1 and 5 are not written here, though ReadBinaryHeader accepts them.
short HeaderVersionFor(short fileVersion) {
  if (fileVersion <= 1) return 2;
  if (fileVersion < 6) return 3;
  if (fileVersion <= 8) return 4;
  return 6;
}

// The flag block counts its versions apart from the record. It reaches 5 at file version 6, where
// Pen::Write also adds the style fields, so EntHeader::Read can tell the pen's layout from the
// block version. Moving one limit without the other makes the pen misread.
short BlockVersionFor(short fileVersion) {
  if (fileVersion <= 1) return 3;
  if (fileVersion <= 5) return 4;
  return 5;
}

bool IsTextMode(short mode) { return ModelStreamIsText(mode); }

void SectionBegin(ModelStream* stream, short mode, const char* name) {
  if (IsTextMode(mode)) ModelWriteSectionBegin(stream, mode, name);
}

void SectionEnd(ModelStream* stream, short mode) {
  if (IsTextMode(mode)) ModelWriteSectionEnd(stream, mode);
}

void ReadSectionBegin(ModelStream* stream, short mode) {
  if (IsTextMode(mode)) ModelReadSectionBegin(stream, mode);
}

void ReadSectionEnd(ModelStream* stream, short mode) {
  if (IsTextMode(mode)) ModelReadSectionEnd(stream, mode);
}

// Going through the unsigned byte keeps all eight bits: 200 is written as -56 and AsByte turns it
// back into 200.
std::int8_t AsChar(int v) { return static_cast<std::int8_t>(static_cast<std::uint8_t>(v)); }
std::uint8_t AsByte(std::int8_t v) { return static_cast<std::uint8_t>(v); }

}  // namespace

short Pen::Write(ModelStream* stream, short mode, short fileVersion) const {
  if (!stream) return 0;
  SectionBegin(stream, mode, "twLineFont");
  if (fileVersion >= 6) {
    ModelWriteShort(stream, mode, 1);
    ModelWriteChar(stream, mode, AsChar(StyleIndex));
  }
  ModelWriteChar(stream, mode, AsChar(Pattern));
  ModelWriteChar(stream, mode, AsChar(Value2));
  ModelWriteChar(stream, mode, AsChar(Value3));
  Color.Write(stream, mode);
  ModelWriteFloat(stream, mode, Width);
  ModelWriteFloat(stream, mode, Weight);
  ModelWriteFloat(stream, mode, ArrowLength);
  ModelWriteFloat(stream, mode, ArrowWidth);
  SectionEnd(stream, mode);
  return 1;
}

// penVersion is not the file version: EntHeader::Read passes 6 for a block of version 5 and 5 for
// an older one. With 5, StyleIndex keeps the value it had before.
short Pen::Read(ModelStream* stream, short mode, short penVersion) {
  if (!stream) return 0;
  ReadSectionBegin(stream, mode);
  if (penVersion >= 6) {
    ModelReadShort(stream, mode);
    StyleIndex = AsByte(ModelReadChar(stream, mode));
  }
  Pattern = AsByte(ModelReadChar(stream, mode));
  Value2 = AsByte(ModelReadChar(stream, mode));
  Value3 = AsByte(ModelReadChar(stream, mode));
  Color.Read(stream, mode);
  Width = ModelReadFloat(stream, mode);
  Weight = ModelReadFloat(stream, mode);
  ArrowLength = ModelReadFloat(stream, mode);
  ArrowWidth = ModelReadFloat(stream, mode);
  ReadSectionEnd(stream, mode);
  return 1;
}

short EntHeader::Write(ModelStream* stream, short mode, short fileVersion) const {
  if (!stream) return 0;
  SectionBegin(stream, mode, "FlagData");
  // The block carries its own version first, since Read is given no file version and chooses the
  // fields from this number.
  ModelWriteShort(stream, mode, BlockVersionFor(fileVersion));
  ModelWriteChar(stream, mode, AsChar(Kind));
  ModelWriteChar(stream, mode, AsChar(SubType));
  ModelWriteChar(stream, mode, AsChar(DisplayLevel));
  ModelWriteChar(stream, mode, AsChar(ParentSubType));
  ModelWriteLong(stream, mode, Owner);
  ModelWriteChar(stream, mode, AsChar(OutOfDate));
  ModelWriteChar(stream, mode, AsChar(ClassFlag));
  ModelWriteChar(stream, mode, AsChar(Member));
  ModelWriteLong(stream, mode, EntityId);
  ModelWriteShort(stream, mode, MarkedPoint);
  ModelWriteShort(stream, mode, LayerId);
  ModelWriteChar(stream, mode, AsChar(Shown));
  ModelWriteChar(stream, mode, AsChar(Deleted));
  ModelWriteChar(stream, mode, AsChar(Selected));
  ModelWriteChar(stream, mode, AsChar(Drawn));
  ModelWriteChar(stream, mode, AsChar(Locked));
  Pen.Write(stream, mode, fileVersion);
  ModelWriteChar(stream, mode, AsChar(DisplayFlags));
  if (BlockVersionFor(fileVersion) >= 4) ModelWriteLong(stream, mode, static_cast<std::int32_t>(BitFlags));
  SectionEnd(stream, mode);
  return 1;
}

short EntHeader::Read(ModelStream* stream, short mode) {
  if (!stream) return 0;
  ReadSectionBegin(stream, mode);
  const short blockVersion = ModelReadShort(stream, mode);
  if (blockVersion < 1 || blockVersion > 5) return 0;
  Kind = AsByte(ModelReadChar(stream, mode));
  SubType = AsByte(ModelReadChar(stream, mode));
  DisplayLevel = AsByte(ModelReadChar(stream, mode));
  ParentSubType = AsByte(ModelReadChar(stream, mode));
  // Blocks of versions 1 and 2 hold the owner in one byte, later ones in a long; taking the wrong
  // width would shift the fields after it.
  Owner = blockVersion <= 2 ? ModelReadChar(stream, mode) : ModelReadLong(stream, mode);
  OutOfDate = AsByte(ModelReadChar(stream, mode));
  ClassFlag = AsByte(ModelReadChar(stream, mode));
  Member = AsByte(ModelReadChar(stream, mode));
  // The marks are 0 (on its own), 1 (input of another) and 2 (in a group):
  // a damaged one keeps the mark its low bits give, so that the entity
  // stays where the user finds it.
  if (Member > 2) Member = (Member & 3) == 3 ? 0 : (Member & 3);
  EntityId = ModelReadLong(stream, mode);
  MarkedPoint = ModelReadShort(stream, mode);
  LayerId = ModelReadShort(stream, mode);
  Shown = AsByte(ModelReadChar(stream, mode));
  Deleted = AsByte(ModelReadChar(stream, mode));
  Selected = AsByte(ModelReadChar(stream, mode));
  Drawn = AsByte(ModelReadChar(stream, mode));
  Locked = AsByte(ModelReadChar(stream, mode));
  Pen.Read(stream, mode, blockVersion == 5 ? 6 : 5);
  if (blockVersion >= 2) DisplayFlags = AsByte(ModelReadChar(stream, mode));
  // Older blocks have no bit flags. Their entities get the bit that RescaleSheetEntities tests to
  // pass over an entity, and their other bits stay as they were.
  if (blockVersion >= 4)
    BitFlags = static_cast<std::uint32_t>(ModelReadLong(stream, mode));
  else
    BitFlags |= EntBits::kNotSheetScaled;
  ReadSectionEnd(stream, mode);
  return 1;
}

// Writes one record in the layout of fileVersion, in the order ReadBinaryHeader reads it back, so
// a new field needs the same version condition in both. The entity is not const because its Kind
// and SubType may change while the header is written.
void EntData::WriteBinaryHeader(ModelStream* stream, short mode, EntData* entity, short fileVersion) {
  if (!stream || !entity) return;
  EntHeader& header = entity->Header;
  const short hv = HeaderVersionFor(fileVersion);
  ModelWriteShort(stream, mode, hv);

  int n = entity->GetNumDefPoints();
  const std::uint8_t subType = header.SubType;
  const int kind = header.Kind;
  // The number of points stored can depend on the version: a surface of subtype 10 has one before
  // version 9, a picture two before version 8.
  if (fileVersion < 9 && kind == EntKind::kSurface && subType == 10) n = 1;
  if (kind == EntKind::kPicture && fileVersion < 8) n = 2;
  if (kind == EntKind::kLine && subType == kLineFlavourSubType) {
    if (hv == 6) n = 3;
    if (hv < 5) header.SubType = kOldLineSubType;
  }
  // Cut to NumDefPts, so that the loop below stays within the points held: 3 wanted with 2 held
  // writes 2, and no array writes 0.
  n = std::min(n, entity->Pts ? entity->NumDefPts : 0);

  ModelWriteLong(stream, mode, n);
  ModelWriteLong(stream, mode, entity->MiscData ? entity->MiscDataLen : 0);
  ModelWriteShort(stream, mode, entity->DispPtsKind);

  // A generic entity goes out under the kind its record was stored with. Kind and SubType are put
  // back right after the write, so that the entity in memory stays what it was.
  if (kind == kGenericKind) header.Kind = entity->StoredKind();
  header.Write(stream, mode, fileVersion);
  header.Kind = kind;
  header.SubType = subType;

  for (int i = 0; i < n; ++i) entity->Pts[i].Write(stream, mode);
  if (entity->MiscData)
    for (int i = 0; i < entity->MiscDataLen; ++i) ModelWriteChar(stream, mode, AsChar(entity->MiscData[i]));
  ModelWriteULong(stream, mode, 0);
  ModelWriteULong(stream, mode, 0);
  if (hv >= 2) {
    // The length counts the closing zero, so "Axis" gives 5; a null or empty name gives 0 and no
    // bytes follow.
    const short nameLength = entity->Name && *entity->Name ? static_cast<short>(std::strlen(entity->Name) + 1) : 0;
    ModelWriteShort(stream, mode, nameLength);
    if (nameLength > 0) ModelWriteBytes(stream, mode, entity->Name, nameLength);
  }
  // A kept record of a curve kind writes its block back as well.
  const bool curveBlock =
      entity->HasCurveBlock() == 1 || (kind == kGenericKind && KindHasCurveBlock(entity->StoredKind()));
  if (hv >= 3 && curveBlock) entity->WriteCurveBlock(stream, mode, fileVersion);
  if (hv >= 4) ModelWriteChar(stream, mode, AsChar(entity->ExtraFlag));
  if (hv >= 6) ModelWriteFloat(stream, mode, static_cast<float>(entity->VersionStamp));
}

namespace {
// Number of HeaderProbe objects alive. While it is above zero, a bad record version returns 0
// without the assertion; being a count, it lets probes nest.
int gHeaderProbes = 0;
}  // namespace

EntData::HeaderProbe::HeaderProbe() { ++gHeaderProbes; }
EntData::HeaderProbe::~HeaderProbe() { --gHeaderProbes; }

// Returns 1 when the record is read, kEntSkip for the mode that loads nothing (the stream is not
// touched), or 0 on failure. Once the counts pass, the old contents are released, so a later 0
// leaves the entity partly filled, not in its former state.
short EntData::ReadBinaryHeader(ModelStream* stream, short mode, EntData* entity) {
  if (mode == kEntLoadNothingMode) return kEntSkip;
  if (!entity || !stream) return 0;
  const short hv = ModelReadShort(stream, mode);
  if (hv < 1 || hv > 6) {
    if (gHeaderProbes == 0) AssertFailed("Incorrect version of ReadBinaryHeader()", __FILE__, __LINE__);
    return 0;
  }
  const std::int32_t n = ModelReadLong(stream, mode);
  const std::int32_t m = ModelReadLong(stream, mode);
  // Counts from a damaged file must not ask for more than the file holds:
  // a point takes at least three bytes, a misc-data byte at least one.
  if (n < 0 || m < 0 || !ModelHasBytesLeft(stream, 3LL * n) || !ModelHasBytesLeft(stream, m)) return 0;
  entity->DispPtsKind = ModelReadShort(stream, mode);
  entity->AssignDisplayPoints(nullptr, entity->DispPtsKind, 0);
  entity->AssignPoints(nullptr, n);
  // Pointers are cleared along with the memory they held, because the returns below can leave the
  // entity half read and a stale pointer could be freed again.
  LINK_FreeChain(entity->Links);
  entity->Links = nullptr;
  if (entity->SnapCache) MemFree(entity->SnapCache->points);
  delete entity->SnapCache;
  entity->SnapCache = nullptr;
  MemFree(entity->MiscData);
  entity->MiscData = nullptr;
  entity->MiscDataLen = 0;

  if (!entity->Header.Read(stream, mode)) return 0;
  entity->Header.Selected = 0;

  if (n < 0 || m < 0) return 0;
  if (n > 0) {
    if (!entity->Pts || entity->NumDefPts != n) return 0;
    for (int i = 0; i < n; ++i) entity->Pts[i].Read(stream, mode);
  }
  if (m > 0) {
    entity->AllocMiscData(m);
    if (!entity->MiscData) return 0;
    for (int i = 0; i < m; ++i) entity->MiscData[i] = AsByte(ModelReadChar(stream, mode));
  }
  ModelReadULong(stream, mode);
  ModelReadULong(stream, mode);
  if (hv >= 2) {
    const short nameLength = ModelReadShort(stream, mode);
    entity->SetName(nullptr);
    // A first value, taken from the file being read; a record of version 6 replaces it below with
    // its own stamp.
    entity->VersionStamp = FILE_GetReadVersion();
    if (nameLength > 0) {
      char* name = new char[static_cast<std::size_t>(nameLength) + 1];
      const int got = ModelReadBytes(stream, mode, name, nameLength);
      // The text ends where the bytes read end: 5 announced and 3 got puts the zero at index 3.
      // When nothing is read the name is empty.
      name[got > 0 ? std::min<int>(got, nameLength) : 0] = '\0';
      name[nameLength] = '\0';
      entity->Name = name;
    }
  }
  if (hv >= 3 && entity->HasCurveBlock() == 1 && !entity->ReadCurveBlock(stream, mode)) return 0;
  if (hv >= 4) entity->ExtraFlag = AsByte(ModelReadChar(stream, mode));
  if (hv >= 6) entity->VersionStamp = ModelReadFloat(stream, mode);
  return 1;
}
