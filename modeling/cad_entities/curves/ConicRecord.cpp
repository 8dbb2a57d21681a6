// The conic's own record in the model file, after the common entity record
// and its curve block. Nothing is derived at load.
#include <cstdio>

#include "cad_entities/curves/ConicClass.h"
#include "cad_entities/curves/CurveRecordFrame.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr short kConicRecordRecordVersion = 1;

}  // namespace

short ConicClass::SaveData(ModelStream* stream, short mode, short) {
  if (!stream) return 0;
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, kConicRecordRecordVersion);
  ModelWriteSectionBegin(stream, mode, "Conic");
  ModelWriteSectionBegin(stream, mode, "Rho");
  ModelWriteDouble(stream, mode, Data.Rho);
  ModelWriteSectionEnd(stream, mode);
  Data.SlopeControl.WriteTagged(stream, mode, "Slope Control");
  Data.Shoulder.WriteTagged(stream, mode, "Should");
  Data.XAxis.WriteTagged(stream, mode, "X-Axis");
  ModelWriteSectionEnd(stream, mode);
  ModelWriteLengthEnd(stream, mode, field);
  return std::ferror(stream) ? 0 : kEntKeep;
}

short ConicClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  long end = 0;
  if (!ReadCurveRecordStart(stream, mode, &end)) return kEntLoadFailed;
  const short version = ModelReadShort(stream, mode);
  // A record of another version is passed over by its length.
  if (version != kConicRecordRecordVersion) return std::fseek(stream, end, SEEK_SET) == 0 ? kEntSkip : kEntLoadFailed;
  ConicData read = Data;
  ModelReadSectionBegin(stream, mode);
  ModelReadSectionBegin(stream, mode);
  read.Rho = ModelReadDouble(stream, mode);
  ModelReadSectionEnd(stream, mode);
  read.SlopeControl.ReadTagged(stream, mode);
  read.Shoulder.ReadTagged(stream, mode);
  read.XAxis.ReadTagged(stream, mode);
  ModelReadSectionEnd(stream, mode);
  const short done = FinishCurveRecord(stream, mode, end);
  if (done == kEntKeep) Data = read;
  return done;
}
