// The "BSpline" record of B-spline curves.
#include <cstdio>
#include <string>

#include "base/Log.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveRecordFrame.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr short kFirstVersion = 1;
// First version that holds degree, knots and weights, and also the highest one LoadData accepts.
constexpr short kStoredDataVersion = 4;
// Replaces the tolerance read from records of version 1 and 2.
constexpr double kOldFitTolerance = 0.001;
// The smallest number of bytes a stored double takes in either form.
constexpr long kMinDoubleBytes = 2;

// A count read from the file, refused when the stream cannot hold that many
// doubles; -1 then.
long BoundedCount(ModelStream* stream, short mode) {
  // Checked before anything is sized by it: with 1000 bytes left, a count above 500 cannot be true
  // and gives -1, so a damaged count never leads to a huge allocation.
  const long count = ModelReadLong(stream, mode);
  if (count < 0 || count > ModelBytesLeft(stream) / kMinDoubleBytes) return -1;
  return count;
}

}  // namespace

// The order and width of the writes are the record's format; LoadData reads them back one for one,
// so both must change together, under a new version number. The defining points are not written
// here.
short BSplClass::SaveData(ModelStream* stream, short mode, short fileVersion) {
  if (!stream) return 0;
  // Older files get version 3, which ends after the slope statuses, so degree, knots and weights
  // are not stored in them.
  const short version = fileVersion <= 1 ? 3 : kStoredDataVersion;
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, version);
  ModelWriteSectionBegin(stream, mode, "BSpline");
  ModelWriteSectionBegin(stream, mode, "S1..S4,SlopeStart");
  for (std::int16_t s : {S1, S2, S3, S4, SlopeStart}) ModelWriteShort(stream, mode, s);
  ModelWriteSectionEnd(stream, mode);
  ModelWriteSectionBegin(stream, mode, "R1..R7");
  for (double r : {R1, R2, R3, R4, R5, R6, R7}) ModelWriteDouble(stream, mode, r);
  ModelWriteSectionEnd(stream, mode);
  ModelWriteSectionBegin(stream, mode, "ReverseNormals, DisplayMethod, Surfaces Ptr");
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(ReverseNormals));
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(DisplayMethod));
  ModelWriteSectionEnd(stream, mode);
  ModelWriteSectionBegin(stream, mode, "Slope Status");
  // Status gives 0 where the list is empty, so two bytes are written for control-point curves too.
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(Status(0)));
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(Status(1)));
  ModelWriteSectionEnd(stream, mode);
  if (version >= kStoredDataVersion) {
    ModelWriteSectionBegin(stream, mode, "More nurb data...");
    ModelWriteShort(stream, mode, degree);
    ModelWriteLong(stream, mode, static_cast<std::int32_t>(knots.size()));
    for (double k : knots) ModelWriteDouble(stream, mode, k);
    ModelWriteLong(stream, mode, static_cast<std::int32_t>(weights.size()));
    for (double w : weights) ModelWriteDouble(stream, mode, w);
    ModelWriteSectionEnd(stream, mode);
  }
  ModelWriteSectionEnd(stream, mode);
  ModelWriteLengthEnd(stream, mode, field);
  // Write errors are not checked one by one; the stream's error flag collects them until here.
  return std::ferror(stream) ? 0 : kEntKeep;
}

// Fills the fields in the order SaveData wrote them. A version outside 1 to 4 skips the record, a
// count that does not fit the stream fails it.
short BSplClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  long end = 0;
  if (!ReadCurveRecordStart(stream, mode, &end)) return kEntLoadFailed;
  const short version = ModelReadShort(stream, mode);
  if (version < kFirstVersion || version > kStoredDataVersion) return kEntSkip;
  ModelReadSectionBegin(stream, mode);
  ModelReadSectionBegin(stream, mode);
  for (std::int16_t* s : {&S1, &S2, &S3, &S4, &SlopeStart}) *s = ModelReadShort(stream, mode);
  ModelReadSectionEnd(stream, mode);
  ModelReadSectionBegin(stream, mode);
  for (double* r : {&R1, &R2, &R3, &R4, &R5, &R6, &R7}) *r = ModelReadDouble(stream, mode);
  ModelReadSectionEnd(stream, mode);
  // The stored value still has to be read to keep the stream in step, and is then overridden.
  if (version <= 2) R7 = kOldFitTolerance;
  ModelReadSectionBegin(stream, mode);
  ReverseNormals = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  DisplayMethod = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  ModelReadSectionEnd(stream, mode);
  ModelReadSectionBegin(stream, mode);
  slopeStatus.clear();
  if (version == 1) {
    // One status per pair of points, dropped; the curve then held its
    // through points and as many more, of which the first two become the
    // slope points.
    for (int i = 0; i < NumDefPts / 2; ++i) ModelReadChar(stream, mode);
    if (Header.SubType != BSplSubType::kControlPoints) slopeStatus.assign(2, 0);
    if (NumDefPts >= 4) NumDefPts = NumDefPts / 2 + 2;
  } else {
    const auto first = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
    const auto second = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
    // Both bytes are read for each subtype, but a control-point curve has no slopes and keeps the
    // list empty.
    if (Header.SubType != BSplSubType::kControlPoints) slopeStatus = {first, second};
  }
  ModelReadSectionEnd(stream, mode);
  // Cleared for older versions too, so that nothing the object held before the load survives.
  knots.clear();
  weights.clear();
  if (version >= kStoredDataVersion) {
    ModelReadSectionBegin(stream, mode);
    degree = ModelReadShort(stream, mode);
    const long knotCount = BoundedCount(stream, mode);
    if (knotCount < 0) return kEntLoadFailed;
    knots.resize(static_cast<std::size_t>(knotCount));
    for (double& k : knots) k = ModelReadDouble(stream, mode);
    const long weightCount = BoundedCount(stream, mode);
    if (weightCount < 0) return kEntLoadFailed;
    weights.resize(static_cast<std::size_t>(weightCount));
    for (double& w : weights) w = ModelReadDouble(stream, mode);
    ModelReadSectionEnd(stream, mode);
  }
  ModelReadSectionEnd(stream, mode);
  const short read = FinishCurveRecord(stream, mode, end);
  // The two slope slots of a version 1 curve still hold converted points, so the curve is rebuilt
  // to place its automatic slopes. This waits until the record has been read to its end
  // successfully.
  if (read == kEntKeep && version == 1) Regenerate();
  return read;
}
