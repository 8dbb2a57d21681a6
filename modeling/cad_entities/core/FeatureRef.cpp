#include "cad_entities/core/FeatureRef.h"

#include <cstdio>

#include "cad_entities/core/EntData.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr std::int16_t kFeatureRefVersion = 1;
// The fewest bytes a record takes in either stream form: its version alone.
constexpr long kMinRecordBytes = 2;

}  // namespace

short FeatureRef::Write(ModelStream* stream, short mode, short formatVersion) const {
  if (formatVersion == 0) return 1;
  ModelWriteShort(stream, mode, kFeatureRefVersion);
  for (const Pt3D* p : {&P0, &P1, &P2, &P3}) p->Write(stream, mode);
  ModelWriteLong(stream, mode, Id1);
  ModelWriteLong(stream, mode, Id2);
  ModelWriteDouble(stream, mode, Size);
  ModelWriteLong(stream, mode, Type);
  ModelWriteLong(stream, mode, TopoId);
  ModelWriteLong(stream, mode, Count);
  return kEntKeep;
}

short FeatureRef::Read(ModelStream* stream, short mode) {
  const std::int16_t version = ModelReadShort(stream, mode);
  if (std::ferror(stream) || ModelReadPastEnd(stream, mode)) return kEntLoadFailed;
  if (version <= 0) return kEntKeep;
  FeatureRef read;
  for (Pt3D* p : {&read.P0, &read.P1, &read.P2, &read.P3}) p->Read(stream, mode);
  read.Id1 = ModelReadLong(stream, mode);
  read.Id2 = ModelReadLong(stream, mode);
  read.Size = ModelReadDouble(stream, mode);
  read.Type = ModelReadLong(stream, mode);
  read.TopoId = ModelReadLong(stream, mode);
  read.Count = ModelReadLong(stream, mode);
  if (std::ferror(stream) || ModelReadPastEnd(stream, mode)) return kEntLoadFailed;
  *this = read;
  return kEntKeep;
}

short WriteFeatureRefs(const FeatureRefList& list, ModelStream* stream, short mode, short formatVersion) {
  ModelWriteLong(stream, mode, static_cast<std::int32_t>(list.Refs.size()));
  for (const FeatureRef& ref : list.Refs) ref.Write(stream, mode, formatVersion);
  return 1;
}

bool ReadFeatureRefs(FeatureRefList& list, ModelStream* stream, short mode) {
  const std::int32_t count = ModelReadLong(stream, mode);
  if (count < 0 || count > kMaxFeatureRefs) return false;
  if (static_cast<long long>(count) * kMinRecordBytes > ModelBytesLeft(stream)) return false;
  std::vector<FeatureRef> read;
  for (std::int32_t i = 0; i < count; ++i) {
    FeatureRef ref;
    if (ref.Read(stream, mode) != kEntKeep) return false;
    read.push_back(ref);
  }
  for (const FeatureRef& ref : read) list.Add(ref);
  return true;
}
