// The view's record in the native model file.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "display/view/ViewData.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr short kRecordVersion = 1;
constexpr short kSaved = 101;
constexpr short kSkipped = 100;
constexpr short kDamaged = 0;

// Writes the values in list order between a begin and an end mark; ReadSection must be given as
// many targets in the same order.
void WriteSection(ModelStream* s, short kind, const char* name, std::initializer_list<double> values) {
  ModelWriteSectionBegin(s, kind, name);
  for (double v : values) ModelWriteDouble(s, kind, v);
  ModelWriteSectionEnd(s, kind);
}

// Fills the pointed-to fields in list order, so the order of the pointers is part of the file
// format.
void ReadSection(ModelStream* s, short kind, std::initializer_list<double*> values) {
  ModelReadSectionBegin(s, kind);
  for (double* v : values) *v = ModelReadDouble(s, kind);
  ModelReadSectionEnd(s, kind);
}

}  // namespace

// Writes the fields in the order in which LoadRecordBody reads them back; adding, dropping or
// moving one here needs the same change there and another record version.
short ViewData::SaveRecord(ModelStream* s, short kind) const {
  // The value returned here is handed to ModelWriteLengthEnd after the last field, so nothing of
  // the record may be written outside that pair.
  const long field = ModelWriteLengthBegin(s, kind);
  ModelWriteShort(s, kind, kRecordVersion);
  ModelWriteSectionBegin(s, kind, "View");
  // The stored length counts the closing zero: the name "Top" is written as length 4, and an empty
  // name as 1.
  const auto length = static_cast<std::int16_t>(std::strlen(name) + 1);
  ModelWriteShort(s, kind, length);
  ModelWriteBytes(s, kind, name, length);
  viewMatrix.WriteTagged(s, kind, "View matrix");
  inverseMatrix.WriteTagged(s, kind, "View matrix Inverse");
  ModelWriteShort(s, kind, valueA);
  ModelWriteShort(s, kind, valueB);
  eye.WriteTagged(s, kind, "Eye Pt");
  reference.WriteTagged(s, kind, "Ref Pt");
  up.WriteTagged(s, kind, "Up Pt");
  normal.WriteTagged(s, kind, "View Norm");
  WriteSection(s, kind, "View Min", {box.minX, box.minY, box.minZ});
  WriteSection(s, kind, "View Max", {box.maxX, box.maxY, box.maxZ});
  ModelWriteSectionBegin(s, kind, "SMinX, SMaxX, SMinY, SMaxY");
  for (std::int16_t v : {screenLeft, screenRight, screenTop, screenBottom}) ModelWriteShort(s, kind, v);
  ModelWriteSectionEnd(s, kind);
  WriteSection(s, kind, "X-Scale, Y-Scale, Depth", {xScale, yScale, depth});
  // Just the first history entry goes into the record; loading fills the whole history with it.
  const ViewBox& old = history[0];
  WriteSection(s, kind, "Old View Min", {old.minX, old.minY, old.minZ});
  WriteSection(s, kind, "Old View Max", {old.maxX, old.maxY, old.maxZ});
  for (double v : {nearDepth, farDepth, lensAngle, eyeDistance}) ModelWriteDouble(s, kind, v);
  ModelWriteSectionEnd(s, kind);
  ModelWriteLengthEnd(s, kind, field);
  return kSaved;
}

// Reads the length, lets LoadRecordBody try the fields, and turns its kSkipped into a seek past
// the record, so that the reader of what follows starts in the right place.
short ViewData::LoadRecord(ModelStream* s, short kind) {
  if (kind == kModelStreamRaw || !s) return kSkipped;
  // Position and remaining bytes are both taken before the length is read, because the skip below
  // counts from here. With start 1000, 500 bytes left and a length of 800, the seek goes to 1500.
  const long start = std::ftell(s);
  const long room = ModelBytesLeft(s);
  const long length = ModelReadLength(s, kind);
  // A record is stepped over by its length; without one it cannot be. A
  // length beyond the file steps to its end.
  if (start < 0 || length <= 0) return kDamaged;
  const short read = LoadRecordBody(s, kind);
  if (read == kDamaged) return kDamaged;
  if (read == kSkipped && std::fseek(s, start + std::min<long>(length, room), SEEK_SET) != 0) return kDamaged;
  return read;
}

// Reads into a copy and commits it only after the last field. Each early return therefore leaves
// this view as it was: kSkipped asks the caller to step over the record, kDamaged gives up.
short ViewData::LoadRecordBody(ModelStream* s, short kind) {
  if (ModelReadShort(s, kind) != kRecordVersion) return kSkipped;
  ModelReadSectionBegin(s, kind);
  const std::int16_t length = ModelReadShort(s, kind);
  // A negative length, or one beyond what is left, is a damaged record.
  if (length < 0 || length > ModelBytesLeft(s)) return kSkipped;
  // Starting from a copy of this view keeps the present values of members that the record does not
  // hold.
  ViewData loaded(*this);
  if (length > 0) {
    // In the text form the name follows its length on the same line, after
    // one blank.
    const bool text = ModelStreamIsText(kind);
    const int room = length + (text ? 1 : 0);
    // The extra zero byte at the end stops strlen even when the stored name has no closing zero of
    // its own.
    std::vector<char> bytes(static_cast<size_t>(room) + 1, '\0');
    const int got = ModelReadBytes(s, kind, bytes.data(), room);
    if (got < 0) return kSkipped;
    const char* start = bytes.data() + (text && bytes[0] == ' ' ? 1 : 0);
    // A name too long for the field is cut to kNameSize - 1 characters, and the zeros set first
    // close it.
    const size_t kept = std::min<size_t>(std::strlen(start), kNameSize - 1);
    std::memset(loaded.name, 0, sizeof loaded.name);
    std::memcpy(loaded.name, start, kept);
  } else {
    std::memset(loaded.name, 0, sizeof loaded.name);
  }
  loaded.viewMatrix.ReadTagged(s, kind);
  loaded.inverseMatrix.ReadTagged(s, kind);
  loaded.valueA = ModelReadShort(s, kind);
  loaded.valueB = ModelReadShort(s, kind);
  for (Pt3D* p : {&loaded.eye, &loaded.reference, &loaded.up, &loaded.normal}) p->ReadTagged(s, kind);
  ViewBox& b = loaded.box;
  ReadSection(s, kind, {&b.minX, &b.minY, &b.minZ});
  ReadSection(s, kind, {&b.maxX, &b.maxY, &b.maxZ});
  ModelReadSectionBegin(s, kind);
  for (std::int16_t* v : {&loaded.screenLeft, &loaded.screenRight, &loaded.screenTop, &loaded.screenBottom})
    *v = ModelReadShort(s, kind);
  ModelReadSectionEnd(s, kind);
  ReadSection(s, kind, {&loaded.xScale, &loaded.yScale, &loaded.depth});
  ViewBox old;
  ReadSection(s, kind, {&old.minX, &old.minY, &old.minZ});
  ReadSection(s, kind, {&old.maxX, &old.maxY, &old.maxZ});
  loaded.history.fill(old);
  for (double* v : {&loaded.nearDepth, &loaded.farDepth, &loaded.lensAngle, &loaded.eyeDistance})
    *v = ModelReadDouble(s, kind);
  // The test is negated so that not a number, which fails both comparisons, also gets the default
  // angle, as 0 or 200 would.
  if (!(loaded.lensAngle >= 1e-6 && loaded.lensAngle <= 180.0)) loaded.lensAngle = ViewData::kDefaultLensAngle;
  ModelReadSectionEnd(s, kind);
  // Reads are not checked one by one; this single test after the last of them keeps a record that
  // ran out of data from being committed.
  if (ModelReadPastEnd(s, kind)) return kDamaged;
  // The name field is copied whole: the record may hold 255 bytes.
  ViewData::Copy(loaded);
  std::memcpy(name, loaded.name, sizeof name);
  return kSaved;
}
