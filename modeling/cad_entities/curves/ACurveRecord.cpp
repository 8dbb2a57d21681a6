/*
 * Writes and reads the binary record of a kernel curve. On saving, the file version selects the
 * record version; on loading, the stored record version decides which parts are present. SaveData
 * and LoadData must therefore keep the same field order and the same version tests. The record
 * carries its own length, and LoadData moves to its end before it returns kEntKeep, so the next
 * record is found even when part of this one was passed over.
 */
#include <cstdio>
#include <string>

#include "acis/KernelRecordData.h"
#include "base/Log.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr std::uint8_t kControlPointSubType = 20;
constexpr std::uint8_t kHelixSubType = 10;
// Compared with the file version, whereas the next two constants are record versions.
constexpr short kControlPointsFrom = 3;
constexpr short kNurbRecordFrom = 2;
constexpr short kBodyRecordVersion = 3;
constexpr std::uint8_t kBodyLost = 3;

// File version 2 gives record version 1, without a NURBS part. From 3 up to just below
// kBodyInRecordSaveVersion it gives 2, and from there on 3, which adds the body.
short RecordVersionFor(short fileVersion) {
  if (fileVersion < 3) return 1;
  return fileVersion < kBodyInRecordSaveVersion ? 2 : kBodyRecordVersion;
}

double Distance(const Pt3D& a, const Pt3D& b) { return (b - a).Length(); }

}  // namespace

short ACurveClass::Save(ModelStream* stream, short mode, short fileVersion) {
  // Older files know no control-point curves.
  const std::uint8_t subType = Header.SubType;
  // The subtype is changed only while the header is written and put back at once, so saving to an
  // old file leaves the curve in memory as it was.
  if (fileVersion < kControlPointsFrom && subType == kControlPointSubType) Header.SetSubType(0);
  WriteBinaryHeader(stream, mode, this, fileVersion);
  Header.SetSubType(subType);
  return SaveData(stream, mode, fileVersion);
}

short ACurveClass::SaveData(ModelStream* stream, short mode, short fileVersion) {
  if (!stream) return 0;
  const short version = RecordVersionFor(fileVersion);
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, version);
  ModelWriteSectionBegin(stream, mode, "ACurve");
  ModelWriteSectionBegin(stream, mode, "PId, S1..S4");
  ModelWriteLong(stream, mode, PId);
  for (std::int16_t s : {S1, S2, S3, S4}) ModelWriteShort(stream, mode, s);
  ModelWriteSectionEnd(stream, mode);
  ModelWriteSectionBegin(stream, mode, "R1..R7");
  for (double r : {R1, R2, R3, R4, R5, R6, R7}) ModelWriteDouble(stream, mode, r);
  ModelWriteSectionEnd(stream, mode);
  ModelWriteSectionBegin(stream, mode, "ReverseNormals, DisplayMethod, Surfaces Ptr");
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(ReverseNormals));
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(DisplayMethod));
  // Only zero and non-zero mean anything: whether the kernel data holds the curve.
  if (version < kBodyRecordVersion)
    WriteKernelBlockWord(this, stream, mode);
  else
    ModelWriteULong(stream, mode, kernelEntity || !UnreadBody.empty() ? 1 : 0);
  if (version >= kNurbRecordFrom) {
    // This word tells the loader whether a NURBS record follows, so it is written even when there
    // is none.
    ModelWriteULong(stream, mode, nurbData ? 1 : 0);
    if (nurbData) nurbData->Write(stream, mode);
  }
  ModelWriteSectionEnd(stream, mode);
  ModelWriteSectionEnd(stream, mode);
  if (version >= kBodyRecordVersion) {
    ModelWriteChar(stream, mode, static_cast<std::int8_t>(bodyState));
    if (!WriteRecordBody(this, stream, mode, true)) return 0;
  }
  ModelWriteLengthEnd(stream, mode, field);
  // The single writes are not checked; the stream's error flag reports a failure of any of them
  // here.
  return std::ferror(stream) ? 0 : kEntKeep;
}

short ACurveClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  long start = 0, end = 0;
  if (!ModelReadRecordBounds(stream, mode, &start, &end)) return kEntLoadFailed;
  const short version = ModelReadShort(stream, mode);
  // A record version outside 1 to 3 has an unknown layout, so nothing beyond the version is read.
  if (version < 1 || version > kBodyRecordVersion) return kEntSkip;
  ModelReadSectionBegin(stream, mode);
  ModelReadSectionBegin(stream, mode);
  PId = ModelReadLong(stream, mode);
  for (std::int16_t* s : {&S1, &S2, &S3, &S4}) *s = ModelReadShort(stream, mode);
  ModelReadSectionEnd(stream, mode);
  ModelReadSectionBegin(stream, mode);
  for (double* r : {&R1, &R2, &R3, &R4, &R5, &R6, &R7}) *r = ModelReadDouble(stream, mode);
  ModelReadSectionEnd(stream, mode);
  ModelReadSectionBegin(stream, mode);
  ReverseNormals = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  DisplayMethod = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  if (version < kBodyRecordVersion)
    ReadKernelBlockWord(this, stream, mode);
  else
    ModelReadULong(stream, mode);
  // Drops a record held from before, so a curve stored without one does not keep it.
  nurbData.reset();
  if (version >= kNurbRecordFrom && ModelReadULong(stream, mode) != 0) {
    nurbData = std::make_unique<NurbData>();
    const short read = nurbData->Read(stream, mode);
    if (read == kEntSkip) {
      // What follows a NURBS record of another version cannot be told
      // apart: the rest of this record is passed over and the curve keeps
      // the fields read so far.
      nurbData.reset();
      Log::Warning("kernel curve " + std::to_string(Header.EntityId) +
                   ": a NURBS record of an unknown version was skipped with the rest of its record");
      return std::fseek(stream, end, SEEK_SET) == 0 ? kEntKeep : kEntLoadFailed;
    }
    if (read != kEntKeep) return kEntLoadFailed;
    // An inconsistent record does not fail the load: it stays with the curve, and saving writes it
    // out again.
    if (const std::string problem = NurbDataProblem(*nurbData); !problem.empty())
      Log::Warning("kernel curve " + std::to_string(Header.EntityId) +
                   ": its NURBS record is kept but makes no curve: " + problem);
  }
  ModelReadSectionEnd(stream, mode);
  ModelReadSectionEnd(stream, mode);

  // Helices of older records lack the winding sense and the axis length.
  if (Header.SubType == kHelixSubType && (version == 1 || (R4 == 0 && R1 * 2 >= R2))) {
    S1 = 1;
    // Relies on the defining points being loaded before this record; the first two are the axis
    // ends.
    if (R4 == 0 && NumDefPts >= 2) R4 = Distance(Pts[0], Pts[1]);
  }

  if (version >= kBodyRecordVersion) {
    bodyState = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
    // A body that cannot be restored does not fail the load either; it is only noted in bodyState.
    if (ReadRecordBody(this, stream, mode, end) == kRecordBodyLost) bodyState = kBodyLost;
  }
  // Tested before the seek, which could succeed even after fields were read beyond the end of the
  // data.
  if (ModelReadPastEnd(stream, mode)) return kEntLoadFailed;
  return std::fseek(stream, end, SEEK_SET) == 0 ? kEntKeep : kEntLoadFailed;
}
