// The "Spline" record of interpolating splines: one slope record per
// through point (the points are in the common entity record).
#include <cstdio>

#include "cad_entities/curves/SplineClass.h"
#include "cad_entities/curves/CurveRecordFrame.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr short kVersion = 1;
// The fewest bytes one slope record takes in either form.
constexpr long kMinRecordBytes = 3;

}  // namespace

// No count is written: the reader expects exactly one record per through point. Points beyond the
// end of slopes therefore get a default record, so five points with three slopes still give five
// records.
short SplineClass::SaveData(ModelStream* stream, short mode, short) {
  if (!stream) return 0;
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, kVersion);
  ModelWriteSectionBegin(stream, mode, "Spline");
  ModelWriteSectionBegin(stream, mode, "Slopes");
  for (int i = 0; i < ThroughCount(); ++i) {
    const SplineSlope record = static_cast<std::size_t>(i) < slopes.size() ? slopes[static_cast<std::size_t>(i)] : SplineSlope{};
    ModelWriteChar(stream, mode, static_cast<std::int8_t>(record.slopeKind));
    ModelWriteDouble(stream, mode, record.inLength);
  }
  ModelWriteSectionEnd(stream, mode);
  ModelWriteSectionEnd(stream, mode);
  ModelWriteLengthEnd(stream, mode, field);
  // Write errors are not checked one by one; the stream's error flag stays set and is tested once
  // here.
  return std::ferror(stream) ? 0 : kEntKeep;
}

// Needs the through points to be in place already, since ThroughCount gives the number of records
// to read.
short SplineClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  long end = 0;
  if (!ReadCurveRecordStart(stream, mode, &end)) return kEntLoadFailed;
  if (ModelReadShort(stream, mode) != kVersion) return kEntSkip;
  ModelReadSectionBegin(stream, mode);
  ModelReadSectionBegin(stream, mode);
  const int n = ThroughCount();
  // Checked before memory is taken, so a damaged count cannot cause a huge allocation: 1000 points
  // need at least 3000 bytes left in the stream.
  if (static_cast<long>(n) * kMinRecordBytes > ModelBytesLeft(stream)) return kEntLoadFailed;
  slopes.assign(static_cast<std::size_t>(n), SplineSlope{});
  for (SplineSlope& record : slopes) {
    record.slopeKind = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
    record.inLength = ModelReadDouble(stream, mode);
  }
  ModelReadSectionEnd(stream, mode);
  ModelReadSectionEnd(stream, mode);
  return FinishCurveRecord(stream, mode, end);
}
