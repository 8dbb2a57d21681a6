// The solid's record in the model file: a length field, the record version
// and the construction data, feature records, topology lists, texts and,
// from version 11, the body; from version 18 a sketch solid's frame, support
// and layers; from version 19 the non-uniform scale mark of a linked copy.
// Versions 1 to 19 are this record's; 100 to 102 are the
// body-only form earlier saves of this program wrote, still read.
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/KernelRecordData.h"
#include "base/Log.h"
#include "base/msglog.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidRecordVersions.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "files/stream/ModelLength.h"

namespace {

// Put into data.rebuildState when the body could not be read back: the solid stays in the model
// with its inputs but is marked as failed.
constexpr std::uint8_t kRebuildFailed = 3;
constexpr std::uint8_t kSweepSubtype = 3;
// Entities stamped before this version kept no second hole option.
constexpr double kHoleOptionStamp = 83.189999;
constexpr std::int16_t kOlderHoleOption = 2;
// In a text file CountFits asks just one byte an item, so a wrong count could still pass there;
// this cap bounds what LoadData then reserves for the features.
constexpr std::int32_t kMaxFeatureRecords = 1000000;
constexpr std::int32_t kMaxTextBytes = 1 << 20;

// What the reader found wrong, beyond what the stream reports.
struct RecordReader {
  ModelStream* stream;
  short kind;
  // Stream position where the record ends, as LoadData got it from ModelReadRecordBounds; counts
  // are judged against what is left up to here.
  long end;
  // Once set it stays set: CountFits and Failed both answer from it on later calls, so a read loop
  // can test Failed alone.
  bool damaged = false;

  // Answers 0, not a negative number, when the position cannot be told or has already passed end,
  // so that CountFits then refuses any count above 0.
  long BytesLeft() const {
    const long at = std::ftell(stream);
    return at < 0 || at > end ? 0 : end - at;
  }
  // A count the rest of the record can hold, each item at least itemBytes
  // long (binary) or one byte (text); otherwise the record is damaged.
  bool CountFits(std::int32_t count, long itemBytes) {
    // Dividing the bytes left avoids the overflow that count times itemBytes could give. With 100
    // bytes left and items of 12, 100 / 12 is 8: a count of 8 passes and 9 marks the record
    // damaged.
    const long least = ModelStreamIsText(kind) ? 1 : itemBytes;
    if (count < 0 || (count > 0 && count > BytesLeft() / least)) damaged = true;
    return !damaged;
  }
  bool Failed() const { return damaged || std::ferror(stream) || ModelReadPastEnd(stream, kind); }
};

// The stored length counts the closing NUL, so "ab" goes out as 3 and three bytes. An empty text
// is the length 0 with no bytes after it, which ReadText takes as empty without reading a block.
void WriteText(ModelStream* stream, short kind, const std::string& text) {
  if (text.empty()) {
    ModelWriteLong(stream, kind, 0);
    return;
  }
  const auto size = static_cast<std::int32_t>(text.size() + 1);
  ModelWriteLong(stream, kind, size);
  ModelWriteBlock(stream, kind, text.c_str(), size);
}

// A text of its stored length, cut at its first NUL whether or not the
// stored bytes end with one.
bool ReadText(RecordReader& r, std::string& text) {
  text.clear();
  const std::int32_t size = ModelReadLong(r.stream, r.kind);
  if (size == 0) return true;
  // The size is checked before the buffer is made, so a damaged length cannot ask for more than
  // kMaxTextBytes.
  if (size < 0 || size > kMaxTextBytes || !r.CountFits(size, 1)) {
    r.damaged = true;
    return false;
  }
  std::vector<char> bytes(static_cast<std::size_t>(size));
  if (ModelReadBlock(r.stream, r.kind, bytes.data(), size) != size) {
    r.damaged = true;
    return false;
  }
  std::size_t n = 0;
  while (n < bytes.size() && bytes[n] != '\0') ++n;
  text.assign(bytes.data(), n);
  return true;
}

void WriteIds(ModelStream* stream, short kind, const std::vector<std::int32_t>& ids) {
  ModelWriteLong(stream, kind, static_cast<std::int32_t>(ids.size()));
  for (std::int32_t id : ids) ModelWriteLong(stream, kind, id);
}

// Appends to ids rather than replacing them. The loop stops at the first failed read, so a false
// answer can leave some ids behind; LoadData then drops the whole SolidData it was filling.
bool ReadIds(RecordReader& r, std::vector<std::int32_t>& ids) {
  const std::int32_t count = ModelReadLong(r.stream, r.kind);
  if (!r.CountFits(count, 4)) return false;
  ids.reserve(ids.size() + static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count && !r.Failed(); ++i) ids.push_back(ModelReadLong(r.stream, r.kind));
  return !r.Failed();
}

// The values go out in the order ReadFeature takes them, with nothing between to tell them apart,
// so a change here needs the same change there and a new record version.
void WriteFeature(const SolidFeature& f, ModelStream* stream, short kind, short version) {
  ModelWriteDouble(stream, kind, f.value1);
  ModelWriteDouble(stream, kind, f.value2);
  ModelWriteDouble(stream, kind, f.value3);
  ModelWriteLong(stream, kind, f.featureId);
  ModelWriteLong(stream, kind, f.int1);
  ModelWriteLong(stream, kind, f.int2);
  ModelWriteLong(stream, kind, f.int3);
  ModelWriteLong(stream, kind, f.int4);
  // One byte with its sign ignored on the way back: 200 goes out as -56 and the uint8_t cast in
  // ReadFeature makes it 200 again.
  ModelWriteChar(stream, kind, static_cast<std::int8_t>(f.short1));
  ModelWriteChar(stream, kind, static_cast<std::int8_t>(f.short2));
  if (version >= 9) {
    ModelWriteDouble(stream, kind, f.value4);
    ModelWriteDouble(stream, kind, f.value5);
  }
}

void ReadFeature(SolidFeature& f, ModelStream* stream, short kind, short version) {
  f.value1 = ModelReadDouble(stream, kind);
  f.value2 = ModelReadDouble(stream, kind);
  f.value3 = ModelReadDouble(stream, kind);
  f.featureId = ModelReadLong(stream, kind);
  f.int1 = ModelReadLong(stream, kind);
  f.int2 = ModelReadLong(stream, kind);
  f.int3 = ModelReadLong(stream, kind);
  f.int4 = ModelReadLong(stream, kind);
  // One byte each: only the low 8 bits were kept.
  f.short1 = static_cast<std::uint8_t>(ModelReadChar(stream, kind));
  f.short2 = static_cast<std::uint8_t>(ModelReadChar(stream, kind));
  // A feature stored before version 9 ends here; value4 and value5 then keep what LoadData's fresh
  // SolidFeature holds.
  if (version >= 9) {
    f.value4 = ModelReadDouble(stream, kind);
    f.value5 = ModelReadDouble(stream, kind);
  }
}

// An id stored as a double: whole numbers in the 32-bit range only.
std::int32_t SolidRecordIdFromDouble(double value, const char* name) {
  // The range is tested before the cast because converting a double outside the 32-bit range is
  // undefined in C++. So 42.0 gives 42, while 3e9, an infinity or a NaN gives -1.
  if (std::isfinite(value) && value >= std::numeric_limits<std::int32_t>::min() &&
      value <= std::numeric_limits<std::int32_t>::max())
    return static_cast<std::int32_t>(value);
  Log::Warning(std::string("A solid's ") + name + " was not a usable id; it is dropped");
  return -1;
}

// Version-0 saves keep every body in the kernel block: the solid and what
// it is linked to are built first. Each solid is visited once, so a cycle
// of links in a damaged model ends.
void BuildLinked(SolidClass* top) {
  // Seeded with top, so a link leading back to it is not followed. An entity enters the set when
  // it is queued, so one reached by two paths is still queued once.
  std::unordered_set<EntData*> visited{top};
  std::vector<EntData*> pending;
  const auto sources = [&](EntData* e) {
    for (LinkRecord* r = e->Links; r; r = r->next)
      if (r->direction == LinkDirection::kToParent && r->other && visited.insert(r->other).second)
        pending.push_back(r->other);
  };
  const bool topNeeded = top->Header.OutOfDate || !GetAcisEntity(top);
  // A feature container or split source is not rebuilt when it is itself the solid being saved,
  // but its sources are still walked below.
  if (top->Header.SubType != kSolidSubtypeFeatureContainer && top->Header.SubType != kSolidSubtypeSplitSource &&
      topNeeded)
    top->Rebuild();
  sources(top);
  while (!pending.empty()) {
    EntData* e = pending.back();
    pending.pop_back();
    auto* solid = dynamic_cast<SolidClass*>(e);
    // A deleted solid or an entity of another class is not rebuilt, yet its own sources are queued
    // below, so solids behind it are still reached.
    if (solid && !solid->Header.Deleted) {
      const bool stale = solid->Header.OutOfDate || !GetAcisEntity(solid);
      // A split source with no body of its own is no reason to rebuild it. It is rebuilt when out
      // of date, or when top, after its own turn above, is still out of date or without a body.
      const bool want = solid->Header.SubType == kSolidSubtypeSplitSource
                            ? solid->Header.OutOfDate || top->Header.OutOfDate || !GetAcisEntity(top)
                            : stale;
      if (want) solid->Rebuild();
    }
    sources(e);
  }
}

// No count is stored for layerIds and layerShown, so their lengths are part of the record's
// layout: ReadSketchFrame reads as many as the frame it is given holds.
void WriteSketchFrame(const SketchFrame& f, ModelStream* stream, short kind) {
  f.normal.Write(stream, kind);
  f.xDir.Write(stream, kind);
  ModelWriteDouble(stream, kind, f.offset);
  ModelWriteLong(stream, kind, f.supportFaceId);
  ModelWriteDouble(stream, kind, f.supportFaceU);
  ModelWriteDouble(stream, kind, f.supportFaceV);
  for (std::int16_t id : f.layerIds) ModelWriteShort(stream, kind, id);
  for (std::uint8_t shown : f.layerShown) ModelWriteBool(stream, kind, shown != 0);
}

void ReadSketchFrame(SketchFrame& f, ModelStream* stream, short kind) {
  f.normal.Read(stream, kind);
  f.xDir.Read(stream, kind);
  f.offset = ModelReadDouble(stream, kind);
  f.supportFaceId = ModelReadLong(stream, kind);
  f.supportFaceU = ModelReadDouble(stream, kind);
  f.supportFaceV = ModelReadDouble(stream, kind);
  for (std::int16_t& id : f.layerIds) id = ModelReadShort(stream, kind);
  for (std::uint8_t& shown : f.layerShown) shown = ModelReadBool(stream, kind) ? 1 : 0;
}

// The older facet arrays of versions 1 to 6: read past (facets are made
// again from the body).
bool SkipOlderFacets(RecordReader& r, std::int32_t vertices, std::int32_t normals, std::int32_t facets) {
  // A vertex or normal is three 4-byte floats, hence 12, and a facet eight 4-byte integers, hence
  // 32. All three counts are checked before anything is skipped.
  if (!r.CountFits(vertices, 12) || !r.CountFits(normals, 12) || !r.CountFits(facets, 32)) return false;
  // Widened to 64 bits, as three times a 32-bit count could overflow. 10 vertices, 10 normals and
  // 4 facets make 60 floats and then 32 integers to read past.
  const auto floats = 3LL * vertices + 3LL * normals;
  for (long long i = 0; i < floats && !r.Failed(); ++i) ModelReadFloat(r.stream, r.kind);
  for (long long i = 0; i < 8LL * facets && !r.Failed(); ++i) ModelReadLong(r.stream, r.kind);
  return !r.Failed();
}

}  // namespace

short SolidRecordVersionFor(short fileVersion) {
  switch (fileVersion) {
    case 0: return 3;
    case 1: return 4;
    case 2: return 6;
    case 3: return 9;
    case 4:
    case 5: return 10;
    // File versions 6 to 8 get record version 11, and 9 and up the latest. Record versions 5, 7, 8
    // and 12 to 18 are not chosen here, though LoadData still reads them.
    default: return fileVersion >= 9 ? kLatestSolidRecordVersion : 11;
  }
}

// Writes the items in the one order LoadData reads them; each version test here has its match
// there. Returns 0 on failure and kEntKeep on success.
short SolidClass::SaveData(ModelStream* stream, short mode, short fileVersion) {
  if (!stream) return 0;
  const short version = SolidRecordVersionFor(fileVersion);
  // Comes before anything is written, since a rebuild can change the data and the body that the
  // lines below store.
  if (fileVersion == 0) BuildLinked(this);
  // Lists never filled from the body are filled now, as a load would.
  if (data.body && data.faceIds.empty()) SyncAttachedLists(0);
  const bool storeBody = fileVersion == 0 || IncludeInExport();
  // Full files keep the facets of a solid drawn by itself.
  FaceListClass* faces = nullptr;
  if (!CompactFiles() && !Header.Member && !Header.Deleted && data.faceList.HasFaces()) faces = data.faceList.Faces();
  int vertexCount = 0, facetCount = 0, normalCount = 0;
  const DPt3D* vertices = nullptr;
  const DPt3D* normals = nullptr;
  const FacetRecord* facets = nullptr;
  if (faces) {
    const bool older = version < 7;
    // From version 7 the arrays themselves are not asked for, just their counts; the faces then
    // write their own block further down.
    faces->GatherArrays(&vertexCount, &facetCount, &normalCount, older ? &vertices : nullptr,
                        older ? &normals : nullptr, older ? &facets : nullptr);
  }
  // Opens the record's length field. The value returned must reach ModelWriteLengthEnd after the
  // last item, the body, has been written.
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, version);
  // The stored order is vertices, normals, facets, unlike GatherArrays, which gives the facet
  // count second. All three are 0 when no facets are kept.
  for (int count : {vertexCount, normalCount, facetCount}) ModelWriteLong(stream, mode, count);
  ModelWriteLong(stream, mode, data.auxValue);
  ModelWriteLong(stream, mode, data.auxIndex);
  for (std::int16_t s : {data.S1, data.S2, data.S3, data.S4}) ModelWriteShort(stream, mode, s);
  data.xDir.Write(stream, mode);
  data.yDir.Write(stream, mode);
  if (version >= 12) {
    for (const Pt3D* p : {&data.point1, &data.point2, &data.point3, &data.point4}) p->Write(stream, mode);
    ModelWriteShort(stream, mode, data.S5);
    ModelWriteShort(stream, mode, data.S6);
  }
  if (version >= 13) {
    ModelWriteLong(stream, mode, data.L1);
    ModelWriteLong(stream, mode, data.L2);
  }
  if (version >= 14) {
    // LoadData reads this number past without using it, but it must stay, as the items after it
    // depend on its place.
    ModelWriteShort(stream, mode, 1);
    for (std::uint8_t f : data.shade.flags) ModelWriteBool(stream, mode, f != 0);
    for (double p : data.shade.percentages) ModelWriteDouble(stream, mode, p);
  }
  if (version >= 15) {
    ModelWriteLong(stream, mode, static_cast<std::int32_t>(data.faceColors.size()));
    for (const auto& [faceId, color] : data.faceColors) {
      ModelWriteLong(stream, mode, faceId);
      color.Write(stream, mode);
    }
  }
  // The last three params came with version 16 and stand ahead of the first seven, so params are
  // not stored in index order; LoadData fills 7 to 9 and then 0 to 6 likewise.
  if (version >= 16)
    for (int i = 7; i < 10; ++i) ModelWriteDouble(stream, mode, data.params[static_cast<std::size_t>(i)]);
  if (version >= 17) {
    ModelWriteDouble(stream, mode, data.auxId1);
    ModelWriteDouble(stream, mode, data.auxId2);
  }
  for (int i = 0; i < 7; ++i) ModelWriteDouble(stream, mode, data.params[static_cast<std::size_t>(i)]);
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(data.flipFlag));
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(data.silhouette));
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(data.faceList.RetryState));
  if (version >= 7) {
    ModelWriteULong(stream, mode, faces ? 1 : 0);
    if (faces) faces->Write(stream, mode);
  } else if (faces) {
    // No flag is needed below version 7: without faces the three counts went out as 0, and
    // SkipOlderFacets then reads nothing.
    WriteOlderFacetBlock(stream, mode, vertexCount, normalCount, facetCount, vertices, normals, facets);
  }
  // Below version 11 the body goes to the model's kernel block.
  if (version < 11) WriteKernelBlockWord(this, stream, mode);
  else ModelWriteULong(stream, mode, storeBody && GetAcisEntity(this) ? 1 : 0);
  // Written without a version test because SolidRecordVersionFor gives 3 at the lowest, while
  // LoadData must test for versions 1 and 2, which have no features.
  ModelWriteLong(stream, mode, static_cast<std::int32_t>(data.features.size()));
  for (const SolidFeature& f : data.features) WriteFeature(f, stream, mode, version);
  ModelWriteShort(stream, mode, data.isoU);
  ModelWriteShort(stream, mode, data.isoV);
  if (version >= 4) {
    WriteIds(stream, mode, data.edgeIds);
    WriteIds(stream, mode, data.faceIds);
  }
  if (version >= 5) ModelWriteChar(stream, mode, static_cast<std::int8_t>(data.rebuildState));
  if (version >= 6) {
    ModelWriteChar(stream, mode, static_cast<std::int8_t>(data.featureRefs.Mode));
    WriteFeatureRefs(data.featureRefs, stream, mode, 1);
  }
  if (version >= 8) {
    WriteText(stream, mode, data.text1);
    WriteText(stream, mode, data.text2);
  }
  if (version >= 10) {
    ModelWriteShort(stream, mode, data.materialIndex);
    ModelWriteDouble(stream, mode, data.density);
  }
  if (version >= 18 && Header.SubType == kSolidSubtypeSketchSolid) WriteSketchFrame(data.sketch, stream, mode);
  if (version >= 19) ModelWriteShort(stream, mode, NonUniformScale);
  // A body the kernel cannot write fails the save: it may be the only copy.
  if (version >= 11 && !WriteRecordBody(this, stream, mode, storeBody)) return 0;
  ModelWriteLengthEnd(stream, mode, field);
  // The results of the single writes are not looked at, so the stream's error flag, which stays
  // set once raised, tells whether one of them failed.
  return std::ferror(stream) ? 0 : kEntKeep;
}

// Reads everything into a local SolidData and hands it to the solid once the whole record up to
// the body has passed its checks, so a record refused on the way leaves data as it was. kEntSkip
// stands for a record of an unsupported kind, kEntLoadFailed for one that is damaged or cannot be
// read.
short SolidClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  long start = 0, end = 0;
  if (!ModelReadRecordBounds(stream, mode, &start, &end)) return kEntLoadFailed;
  const short version = ModelReadShort(stream, mode);
  // Tested before the version is capped: 100 to 102 are above the latest version and would
  // otherwise be read as version 19. The other reader starts again from the record's start.
  if (version >= kFirstBodyOnlyRecordVersion && version <= kLastBodyOnlyRecordVersion) {
    if (std::fseek(stream, start, SEEK_SET) != 0) return kEntLoadFailed;
    return LoadBodyOnlyRecord(stream, mode);
  }
  if (version < 1) {
    Log::Warning("Unsupported solid version!");
    return kEntSkip;
  }
  // Later versions start with what this one knows; the rest is skipped.
  const short v = version > kLatestSolidRecordVersion ? kLatestSolidRecordVersion : version;
  RecordReader r{stream, mode, end};
  SolidData read;
  // These counts matter for versions 1 to 6, where SkipOlderFacets needs them; later versions
  // still store them, and they are read to keep the place.
  const std::int32_t oldVertices = ModelReadLong(stream, mode);
  const std::int32_t oldNormals = ModelReadLong(stream, mode);
  const std::int32_t oldFacets = ModelReadLong(stream, mode);
  read.auxValue = ModelReadLong(stream, mode);
  read.auxIndex = ModelReadLong(stream, mode);
  for (std::int16_t* s : {&read.S1, &read.S2, &read.S3, &read.S4}) *s = ModelReadShort(stream, mode);
  read.xDir.Read(stream, mode);
  read.yDir.Read(stream, mode);
  if (v >= 12) {
    for (Pt3D* p : {&read.point1, &read.point2, &read.point3, &read.point4}) p->Read(stream, mode);
    read.S5 = ModelReadShort(stream, mode);
    read.S6 = ModelReadShort(stream, mode);
  }
  if (v >= 13) {
    read.L1 = ModelReadLong(stream, mode);
    read.L2 = ModelReadLong(stream, mode);
  }
  if (v >= 14) {
    ModelReadShort(stream, mode);
    for (std::uint8_t& f : read.shade.flags) f = ModelReadBool(stream, mode) ? 1 : 0;
    for (double& p : read.shade.percentages) p = ModelReadDouble(stream, mode);
  }
  if (v >= 15) {
    const std::int32_t count = ModelReadLong(stream, mode);
    if (!r.CountFits(count, 7)) return kEntLoadFailed;
    for (std::int32_t i = 0; i < count && !r.Failed(); ++i) {
      const std::int32_t faceId = ModelReadLong(stream, mode);
      RGBColor color;
      color.Read(stream, mode);
      // A face id stored twice keeps the colour read last.
      read.faceColors[faceId] = color;
    }
  }
  if (v >= 16)
    for (int i = 7; i < 10; ++i) read.params[static_cast<std::size_t>(i)] = ModelReadDouble(stream, mode);
  if (v >= 17) {
    const double id1 = ModelReadDouble(stream, mode), id2 = ModelReadDouble(stream, mode);
    read.auxId1 = SolidRecordIdFromDouble(id1, "first auxiliary id");
    read.auxId2 = SolidRecordIdFromDouble(id2, "second auxiliary id");
  }
  for (int i = 0; i < 7; ++i) read.params[static_cast<std::size_t>(i)] = ModelReadDouble(stream, mode);
  read.flipFlag = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  read.silhouette = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  ModelReadChar(stream, mode);  // the faceting retry state starts again
  // Stops a short or damaged record before its values are judged below and before the facet block
  // is read.
  if (r.Failed()) return kEntLoadFailed;
  // A sweep's S2 must be 1, 2 or 3. A stored 0 becomes 1 quietly; a 7 also becomes 1, but after a
  // call to AssertFailed.
  if (Header.SubType == kSweepSubtype && (read.S2 < 1 || read.S2 > 3)) {
    if (read.S2 != 0) AssertFailed("data.S2 == 0", nullptr, -1);
    read.S2 = 1;
  }
  std::unique_ptr<FaceListClass> faces;
  if (v >= 7) {
    if (ModelReadULong(stream, mode) != 0) {
      // Held here until the record is accepted, so an early return frees the facets and the solid
      // keeps its own.
      faces = std::make_unique<FaceListClass>();
      const short status = faces->Read(stream, mode, end);
      if (status == 0) {
        // A block of a later version cannot be read past.
        Log::Warning("A solid's record holds a facet block this version cannot read; the solid is skipped");
        return kEntSkip;
      }
      if (status < 0) return kEntLoadFailed;
    }
  } else if (!SkipOlderFacets(r, oldVertices, oldNormals, oldFacets)) {
    return kEntLoadFailed;
  }
  // The body key stays apart from the body: below version 11 it says the
  // kernel block holds the body, from 11 the body follows in the record.
  const std::uint32_t bodyKey = ModelReadULong(stream, mode);
  // Holes saved before their second option existed take its later default.
  if (Header.SubType >= kSolidSubtypeHoleFirst && Header.SubType <= kSolidSubtypeHoleLast &&
      VersionStamp < kHoleOptionStamp) {
    // Replaces the S3 already read from the record, whatever it held.
    read.S3 = kOlderHoleOption;
    VersionStamp = kVersionStamp;
  }
  if (v >= 3) {
    const std::int32_t count = ModelReadLong(stream, mode);
    if (count > kMaxFeatureRecords || !r.CountFits(count, v >= 9 ? 66 : 50)) return kEntLoadFailed;
    read.features.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count && !r.Failed(); ++i) {
      SolidFeature f;
      ReadFeature(f, stream, mode, v);
      read.features.push_back(f);
    }
    read.isoU = ModelReadShort(stream, mode);
    read.isoV = ModelReadShort(stream, mode);
  }
  if (v >= 4 && (!ReadIds(r, read.edgeIds) || !ReadIds(r, read.faceIds))) return kEntLoadFailed;
  if (v >= 5) read.rebuildState = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  if (v >= 6) {
    read.featureRefs.Mode = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
    if (r.Failed() || !ReadFeatureRefs(read.featureRefs, stream, mode)) return kEntLoadFailed;
  }
  if (v >= 8 && (!ReadText(r, read.text1) || !ReadText(r, read.text2))) return kEntLoadFailed;
  if (v >= 10) {
    read.materialIndex = ModelReadShort(stream, mode);
    read.density = ModelReadDouble(stream, mode);
  }
  // The frame has no flag of its own in the record: Header.SubType alone says whether its bytes
  // are there, so the subtype must be set before LoadData runs.
  if (v >= 18 && Header.SubType == kSolidSubtypeSketchSolid) ReadSketchFrame(read.sketch, stream, mode);
  const std::int16_t nonUniform = v >= 19 ? ModelReadShort(stream, mode) : 0;
  // The single reads are not held to the record's end, so one could run on into the next record
  // without a stream error; the position shows it.
  if (r.Failed() || std::ftell(stream) > end) return kEntLoadFailed;
  // A newer record is refused after its known part has been read, so a damaged one has already
  // answered kEntLoadFailed. Nothing has been handed to data yet.
  if (version > kLatestSolidRecordVersion) {
    Log::Warning("Unsupported solid version!");
    return kEntSkip;
  }
  // Everything read: the solid takes it.
  read.edgeIds.insert(read.edgeIds.begin(), data.edgeIds.begin(), data.edgeIds.end());
  // Ids the solid already holds go in front of those read, for the edges above as for the faces
  // here: {5} held and {8, 9} read make {5, 8, 9}.
  read.faceIds.insert(read.faceIds.begin(), data.faceIds.begin(), data.faceIds.end());
  // The record filled no unread body into read, so the one the solid holds is moved there before
  // AssignInputs gets it.
  read.unreadBody = std::move(data.unreadBody);
  data.AssignInputs(read, false);
  NonUniformScale = nonUniform != 0 ? 1 : 0;
  if (faces) data.faceList.TakeFaces(std::move(faces));
  if (v < 11) {
    SetAcisBodyPlaceholder(this, bodyKey != 0);
  } else if (ReadRecordBody(this, stream, mode, end) == kRecordBodyLost) {
    // A lost body does not fail the load. The mark is set after AssignInputs, so it replaces the
    // state read from the record.
    data.rebuildState = kRebuildFailed;
  }
  // Moves to the record's end however much was read, so the next record starts at its right place.
  return std::fseek(stream, end, SEEK_SET) == 0 ? kEntKeep : kEntLoadFailed;
}

short SolidClass::LoadBodyOnlyRecord(ModelStream* stream, short mode) {
  bool bodyLost = false;
  // The callback reads the references into a list of its own and moves it into data.featureRefs
  // after its last check, so a failed read leaves the old list in place.
  const short status = ReadBodyOnlyRecord(this, stream, mode, &bodyLost, [this](ModelStream* s, short kind, long end) {
    FeatureRefList read;
    read.Mode = static_cast<std::uint8_t>(ModelReadChar(s, kind));
    if (std::ferror(s) || ModelReadPastEnd(s, kind)) return false;
    if (!ReadFeatureRefs(read, s, kind)) return false;
    const long at = std::ftell(s);
    // Stricter than the end test in LoadData: standing exactly at the end fails too, so at least
    // one byte must follow the references.
    if (at < 0 || at >= end) return false;
    data.featureRefs = std::move(read);
    return true;
  });
  if (bodyLost) data.rebuildState = kRebuildFailed;
  return status;
}
