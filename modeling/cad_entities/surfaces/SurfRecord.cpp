// The older surface's record in the model file, after the common entity
// record: a length field and a version, then the fields each version adds.
// Files of version 8 and older take version 1 (the normal, the construction
// values and the clip switch).
#include <cmath>
#include <cstdio>

#include "cad_entities/surfaces/SurfClass.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr short kOldFileRecord = 1;
constexpr short kRecordVersion = 5;
constexpr short kFirstVersionFile = 9;
constexpr short kHandlesFrom = 2;
constexpr short kCapsFrom = 3;
constexpr short kAnglesFrom = 4;
constexpr short kSelectedOnlyFrom = 5;
constexpr int kSpareWords = 4;

void SurfRecordWritePoint(ModelStream* stream, short mode, const Pt3D& p) {
  ModelWriteDouble(stream, mode, p.x);
  ModelWriteDouble(stream, mode, p.y);
  ModelWriteDouble(stream, mode, p.z);
}

// A point read back, or the value it had when the file gives one that is
// not finite.
void SurfRecordReadPoint(ModelStream* stream, short mode, Pt3D* p) {
  Pt3D read;
  read.x = ModelReadDouble(stream, mode);
  read.y = ModelReadDouble(stream, mode);
  read.z = ModelReadDouble(stream, mode);
  if (std::isfinite(read.x) && std::isfinite(read.y) && std::isfinite(read.z)) *p = read;
}

void ReadDouble(ModelStream* stream, short mode, double* value) {
  const double read = ModelReadDouble(stream, mode);
  if (std::isfinite(read)) *value = read;
}

}  // namespace

short SurfClass::SaveData(ModelStream* stream, short mode, short fileVersion) {
  if (!stream) return 0;
  const short version = fileVersion < kFirstVersionFile ? kOldFileRecord : kRecordVersion;
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, version);
  SurfRecordWritePoint(stream, mode, Normal);
  for (int i = 0; i < kSpareWords; ++i) ModelWriteShort(stream, mode, 0);
  ModelWriteDouble(stream, mode, Param1);
  ModelWriteDouble(stream, mode, Param2);
  ModelWriteDouble(stream, mode, SurfaceSize);
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(ClipOn));
  if (version >= kHandlesFrom) {
    ModelWriteLong(stream, mode, ActiveHandle);
    ModelWriteLong(stream, mode, ClipPlaneIndex);
    ModelWriteLong(stream, mode, SizeMode);
    ModelWriteLong(stream, mode, CapColorMode);
    CapColor.Write(stream, mode);
    ModelWriteDouble(stream, mode, AngleU);
    ModelWriteDouble(stream, mode, AngleV);
    for (const Pt3D* p : {&AxisU, &AxisV, &BaseZ, &BaseX, &BaseY}) SurfRecordWritePoint(stream, mode, *p);
    ModelWriteBool(stream, mode, SelectedOnly != 0);
  }
  ModelWriteLengthEnd(stream, mode, field);
  return std::ferror(stream) ? 0 : kEntKeep;
}

short SurfClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  long start = 0, end = 0;
  if (!ModelReadRecordBounds(stream, mode, &start, &end)) return kEntLoadFailed;
  const short version = ModelReadShort(stream, mode);
  // A record of a version this reader does not know is passed over.
  if (version < kOldFileRecord || version > kRecordVersion)
    return std::fseek(stream, end, SEEK_SET) == 0 ? kEntSkip : kEntLoadFailed;
  SurfRecordReadPoint(stream, mode, &Normal);
  for (int i = 0; i < kSpareWords; ++i) ModelReadShort(stream, mode);
  ReadDouble(stream, mode, &Param1);
  ReadDouble(stream, mode, &Param2);
  ReadDouble(stream, mode, &SurfaceSize);
  ClipOn = ModelReadChar(stream, mode) ? 1 : 0;
  if (version >= kHandlesFrom) {
    ActiveHandle = ModelReadLong(stream, mode);
    ClipPlaneIndex = ModelReadLong(stream, mode);
    SizeMode = ModelReadLong(stream, mode);
  }
  if (version >= kCapsFrom) {
    CapColorMode = ModelReadLong(stream, mode);
    CapColor.Read(stream, mode);
  }
  if (version >= kAnglesFrom) {
    ReadDouble(stream, mode, &AngleU);
    ReadDouble(stream, mode, &AngleV);
    for (Pt3D* p : {&AxisU, &AxisV, &BaseZ, &BaseX, &BaseY}) SurfRecordReadPoint(stream, mode, p);
  }
  if (version >= kSelectedOnlyFrom) SelectedOnly = ModelReadBool(stream, mode) ? 1 : 0;
  if (ModelReadPastEnd(stream, mode) || std::ftell(stream) > end) return kEntLoadFailed;
  // What only this run gives or a bad file holds is not kept.
  ClipPlaneIndex = -1;
  if (SizeMode < 0 || SizeMode > kMaxSizeMode) SizeMode = 0;
  if (ActiveHandle < -1 || ActiveHandle >= kPlanePoints) ActiveHandle = -1;
  AngleU = NormalizeAngle360(AngleU);
  AngleV = NormalizeAngle360(AngleV);
  Transparent = 1;
  return std::fseek(stream, end, SEEK_SET) == 0 ? kEntKeep : kEntLoadFailed;
}
