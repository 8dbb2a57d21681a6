// The circle's own record in the model file, after the common entity record
// and its curve block.
#include <cstdio>

#include "cad_entities/curves/CircleClass.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr short kRecordVersion = 2;
// Version 1 records carry no start and end angles.
constexpr short kAnglesFrom = 2;

void WriteDoubleSection(ModelStream* stream, short mode, const char* name, double value) {
  ModelWriteSectionBegin(stream, mode, name);
  ModelWriteDouble(stream, mode, value);
  ModelWriteSectionEnd(stream, mode);
}

// Takes no name to look for, so LoadData has to read the sections in exactly the order SaveData
// writes them.
double ReadDoubleSection(ModelStream* stream, short mode) {
  ModelReadSectionBegin(stream, mode);
  const double value = ModelReadDouble(stream, mode);
  ModelReadSectionEnd(stream, mode);
  return value;
}

}  // namespace

// Writes a length-framed record: the version, then one outer section with a nested section for
// each value. The frame is what lets LoadData step over a version it doesn't know. A new value
// belongs after the existing ones, under a higher version, with a matching test in LoadData.
short CircleClass::SaveData(ModelStream* stream, short mode, short) {
  if (!stream) return 0;
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, kRecordVersion);
  ModelWriteSectionBegin(stream, mode, "Circle");
  WriteDoubleSection(stream, mode, "Angle", Data.Angle);
  Data.XAxis.WriteTagged(stream, mode, "XAxis");
  Data.Normal.WriteTagged(stream, mode, "Normal");
  WriteDoubleSection(stream, mode, "Radius", Data.Radius);
  Data.Center.WriteTagged(stream, mode, "Center");
  ModelWriteSectionBegin(stream, mode, "ReverseNormals");
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(Data.ReverseNormals));
  ModelWriteSectionEnd(stream, mode);
  WriteDoubleSection(stream, mode, "StartAngle", Data.StartAngle);
  WriteDoubleSection(stream, mode, "EndAngle", Data.EndAngle);
  ModelWriteSectionEnd(stream, mode);
  ModelWriteLengthEnd(stream, mode, field);
  // The stream's error flag stays set once raised, so this one test covers the writes before it.
  return std::ferror(stream) ? 0 : kEntKeep;
}

short CircleClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  long start = 0, end = 0;
  if (!ModelReadRecordBounds(stream, mode, &start, &end)) return kEntLoadFailed;
  const short version = ModelReadShort(stream, mode);
  // A record of another version is passed over by its length; the circle
  // keeps what it has.
  if (version < 1 || version > kRecordVersion)
    return std::fseek(stream, end, SEEK_SET) == 0 ? kEntSkip : kEntLoadFailed;
  // Reading into a copy keeps the circle unchanged if the record turns out short. It also means a
  // version 1 record, which has no angles, leaves StartAngle and EndAngle at their present values.
  CircleData read = Data;
  ModelReadSectionBegin(stream, mode);
  read.Angle = ReadDoubleSection(stream, mode);
  read.XAxis.ReadTagged(stream, mode);
  read.Normal.ReadTagged(stream, mode);
  read.Radius = ReadDoubleSection(stream, mode);
  read.Center.ReadTagged(stream, mode);
  ModelReadSectionBegin(stream, mode);
  read.ReverseNormals = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  ModelReadSectionEnd(stream, mode);
  if (version >= kAnglesFrom) {
    read.StartAngle = ReadDoubleSection(stream, mode);
    read.EndAngle = ReadDoubleSection(stream, mode);
  }
  ModelReadSectionEnd(stream, mode);
  // Has to come before the copy is taken over: a read past the stream or past the record's own end
  // means the values can't be relied on.
  if (ModelReadPastEnd(stream, mode) || std::ftell(stream) > end) return kEntLoadFailed;
  Data = read;
  if (version < kAnglesFrom && Header.SubType == CircleSubType::kThreePointArc) {
    // Older three-point arcs get their axis and angles from their points.
    SetNormalWithAxis(Data.Normal);
    Regenerate();
    // The extents were worked out for the earlier shape; the pointer is cleared so that nothing
    // uses or frees them again.
    delete Extents;
    Extents = nullptr;
  }
  // Seeking to the recorded end places the stream at the next record even if this one holds bytes
  // that were not read. Data has already been replaced by then, also when the seek fails.
  return std::fseek(stream, end, SEEK_SET) == 0 ? kEntKeep : kEntLoadFailed;
}
