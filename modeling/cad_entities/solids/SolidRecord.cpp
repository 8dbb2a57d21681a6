#include <cstdint>
#include <cstdio>
#include <utility>

#include "acis/KernelRecordData.h"
#include "cad_entities/solids/SolidClass.h"

namespace {

constexpr std::uint8_t kRebuildFailed = 3;

// The reference mode byte, the count and the references, each in its
// current form.
void WriteReferenceSection(const FeatureRefList& list, ModelStream* stream, short mode) {
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(list.Mode));
  WriteFeatureRefs(list, stream, mode, 1);
}

// Reads into a fresh list, so that a damaged section leaves the solid's list
// as it was; false when the section is damaged or leaves no room in the
// record for the body's presence word after it.
bool ReadReferenceSection(FeatureRefList& list, ModelStream* stream, short mode, long end) {
  FeatureRefList read;
  read.Mode = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  if (std::ferror(stream) || ModelReadPastEnd(stream, mode)) return false;
  if (!ReadFeatureRefs(read, stream, mode)) return false;
  const long at = std::ftell(stream);
  if (at < 0 || at >= end) return false;
  list = std::move(read);
  return true;
}

}  // namespace

short SolidClass::SaveData(ModelStream* stream, short mode, short fileVersion) {
  return WriteBodyOnlyRecord(this, stream, mode, fileVersion, IncludeInExport(),
                             [this](ModelStream* s, short kind) { WriteReferenceSection(data.featureRefs, s, kind); });
}

short SolidClass::LoadData(ModelStream* stream, short mode) {
  bool bodyLost = false;
  const short status = ReadBodyOnlyRecord(this, stream, mode, &bodyLost, [this](ModelStream* s, short kind, long end) {
    return ReadReferenceSection(data.featureRefs, s, kind, end);
  });
  if (bodyLost) data.rebuildState = kRebuildFailed;
  return status;
}
