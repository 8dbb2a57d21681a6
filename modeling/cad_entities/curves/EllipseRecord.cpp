// The ellipse's own record in the model file, after the common entity record
// and its curve block. Both versions have one layout; a version-1 record has
// its description derived again from its points.
#include <cstdio>

#include "cad_entities/curves/CurveRecordFrame.h"
#include "cad_entities/curves/EllipseClass.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr short kEllipseRecordRecordVersion = 2;
// Files older than this take the version-1 record.
constexpr short kVersionTwoFrom = 10;

}  // namespace

short EllipseClass::SaveData(ModelStream* stream, short mode, short fileVersion) {
  if (!stream) return 0;
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, fileVersion >= kVersionTwoFrom ? kEllipseRecordRecordVersion : 1);
  ModelWriteSectionBegin(stream, mode, "Ellipse");
  ModelWriteSectionBegin(stream, mode, "Major/Minor Radius");
  ModelWriteDouble(stream, mode, Data.MajorRadius);
  ModelWriteDouble(stream, mode, Data.MinorRadius);
  ModelWriteSectionEnd(stream, mode);
  ModelWriteSectionBegin(stream, mode, "Start/End Angle");
  ModelWriteDouble(stream, mode, Data.StartAngle);
  ModelWriteDouble(stream, mode, Data.EndAngle);
  ModelWriteSectionEnd(stream, mode);
  Data.Center.WriteTagged(stream, mode, "Center");
  Data.XAxis.WriteTagged(stream, mode, "X-Axis");
  Data.YAxis.WriteTagged(stream, mode, "Y-Axis");
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(Data.ReverseNormals));
  ModelWriteSectionEnd(stream, mode);
  ModelWriteLengthEnd(stream, mode, field);
  return std::ferror(stream) ? 0 : kEntKeep;
}

short EllipseClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  long end = 0;
  if (!ReadCurveRecordStart(stream, mode, &end)) return kEntLoadFailed;
  const short version = ModelReadShort(stream, mode);
  // A record of another version is passed over by its length; the ellipse
  // keeps what it has.
  if (version < 1 || version > kEllipseRecordRecordVersion)
    return std::fseek(stream, end, SEEK_SET) == 0 ? kEntSkip : kEntLoadFailed;
  EllipseData read = Data;
  ModelReadSectionBegin(stream, mode);
  ModelReadSectionBegin(stream, mode);
  read.MajorRadius = ModelReadDouble(stream, mode);
  read.MinorRadius = ModelReadDouble(stream, mode);
  ModelReadSectionEnd(stream, mode);
  ModelReadSectionBegin(stream, mode);
  read.StartAngle = ModelReadDouble(stream, mode);
  read.EndAngle = ModelReadDouble(stream, mode);
  ModelReadSectionEnd(stream, mode);
  read.Center.ReadTagged(stream, mode);
  read.XAxis.ReadTagged(stream, mode);
  read.YAxis.ReadTagged(stream, mode);
  read.ReverseNormals = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  ModelReadSectionEnd(stream, mode);
  const short done = FinishCurveRecord(stream, mode, end);
  if (done != kEntKeep) return done;
  Data = read;
  if (version == 1) UpdateFromPoints(1);
  return kEntKeep;
}
