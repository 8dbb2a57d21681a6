// The record kinds the import converts: construct, exchange, convert and
// free in one step per record, as the record loop dispatches them.
#include "files/tarvexread/ImportContext.h"
#include "files/tarvexread/ModelRecordReaders.h"
#include "files/tarvexread/OldCurveRecords.h"
#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/OldProductImport.h"
#include "files/tarvexread/OldSplineRecord.h"
#include "files/tarvexread/OldTextRecords.h"
#include "files/tarvexread/RecordLoop.h"

namespace tarvex {
namespace {

// Whether a record that makes no entity was meant to make none: a text of
// no characters, or any record while the import discards what it reads.
template <typename Record>
bool MakesNothingByDesign(const Record&) {
  return CurrentImport().discardMode != 0;
}
bool MakesNothingByDesign(const TextRecord& record) {
  for (const TextRun& run : record.runs)
    if (!run.characters.empty()) return CurrentImport().discardMode != 0;
  return true;
}

template <typename Record>
void ReadSimple(std::int16_t code, OldFormatStream& stream) {
  Record record;
  Record::Init(code, record);
  if (Record::Exchange(record, stream) < 0 || stream.endOfData) {
    ++stream.unmadeRecords;
    return;
  }
  if (!Record::ToEntity(record) && !MakesNothingByDesign(record)) ++stream.unmadeRecords;
}

void ReadArc(std::int16_t code, OldFormatStream& stream) {
  ArcRecord record;
  ArcRecord::Init(code, record);
  if (ArcRecord::Exchange(record, stream) < 0 || stream.endOfData) {
    ++stream.unmadeRecords;
    return;
  }
  if (!ArcRecord::ToEntity(record, ArcMethodOf(code)) && !MakesNothingByDesign(record)) ++stream.unmadeRecords;
}

void ReadStyle(std::int16_t, OldFormatStream& stream) { StyleRecord::Read(stream); }

// The attached spline is made, under the main record's header, when the
// main one makes nothing. A main curve the kernel refused was damaged: the
// attached one standing in for it is counted.
void ReadSpline(std::int16_t code, OldFormatStream& stream) {
  SplineRecord record;
  SplineRecord::Init(code, record);
  if (!SplineRecord::Exchange(record, stream) || stream.endOfData) {
    ++stream.unmadeRecords;
    return;
  }
  bool refused = false;
  if (SplineRecord::ToEntity(record, &refused)) return;
  bool made = false;
  if (record.attached) {
    SplineRecord& attached = *record.attached;
    attached.header.color = record.header.color;
    attached.header.layer = record.header.layer;
    attached.header.patternAndWeight = record.header.patternAndWeight;
    attached.header.tag = record.header.tag;
    made = SplineRecord::ToEntity(attached);
  }
  if (!made && !MakesNothingByDesign(record))
    ++stream.unmadeRecords;
  else if (made && refused)
    ++stream.standInRecords;
}

}  // namespace

void RegisterOldRecordReaders() {
  RegisterRecordReader(27, ReadSimple<LineRecord>);
  for (std::int16_t code = 28; code <= 31; ++code) RegisterRecordReader(code, ReadArc);
  RegisterRecordReader(32, ReadSimple<PointRecord>);
  RegisterRecordReader(33, ReadSimple<EllipseRecord>);
  RegisterRecordReader(34, ReadSimple<ChainRecord>);
  RegisterRecordReader(35, ReadSimple<TextRecord>);
  RegisterRecordReader(36, ReadStyle);
  RegisterRecordReader(69, ReadSpline);
  RegisterModelRecordReaders();
}

}  // namespace tarvex
