/*
 * Reads and writes a few simple record kinds, one of which holds further records. Once registered,
 * the readers are called by ReadNextRecord, and a clump's reader calls it again through ReadRun, a
 * recursion that kMostRecordNesting bounds. The readers drop the values they read; the writers put
 * fields down in the order the readers take them.
 */
#include "files/tarvexread/fuzz/FuzzRecords.h"

#include <cstdarg>
#include <memory>
#include <optional>
#include <string>

#include "files/tarvexread/BlockFraming.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/GObjectHeader.h"
#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/PackedFields.h"
#include "files/tarvexread/RecordLoop.h"
#include "math/pt3d.h"

namespace fuzzrecords {
namespace {

using namespace tarvex;

void ReadRun(OldFormatStream& stream) {
  std::int32_t count = 0;
  // A record needs at least two bytes, for its packed class index and packed length, so a count
  // above the bytes left cannot be met.
  if (ExchangeFields(stream, "i", &count) < 0 || count < 0 || count > BytesLeft(stream)) return;
  std::int16_t status = 0;
  for (std::int32_t i = 0; i < count && status == 0; ++i) ReadNextRecord(stream, status);
}

void LineReader(std::int16_t code, OldFormatStream& stream) {
  GObjectHeader header;
  GObjectHeader::Init(static_cast<std::uint16_t>(code), header);
  Pt3D a, b;
  Pt3D* points[2] = {&a, &b};
  if (GObjectHeader::Exchange(header, stream) < 0) return;
  ExchangeFields(stream, "2V", points);
}

void ClumpReader(std::int16_t code, OldFormatStream& stream) {
  GObjectHeader header;
  GObjectHeader::Init(static_cast<std::uint16_t>(code), header);
  if (GObjectHeader::Exchange(header, stream) < 0) return;
  ReadRun(stream);
}

void StyleReader(std::int16_t, OldFormatStream& stream) {
  std::optional<std::string> name;
  double size = 0;
  ExchangeFields(stream, "Sd", &name, &size);
}

// The argument list comes by pointer, so taking the group here moves the caller on to its next
// letter's argument. The group stays null, which MakeSymbolDefinition and DeleteReadGroup accept.
int GroupLetter(OldFormatStream& stream, int, std::va_list* args) {
  auto** group = va_arg(*args, EntData**);
  if (group) *group = nullptr;
  if (stream.Reading()) {
    ReadRun(stream);
    return 0;
  }
  return WritePackedInt(0, stream);
}

}  // namespace

// Needed before a stream is opened, since ReadDefinitions leaves at once without 'G'. The three
// codes must also be in IsDispatchedCode's list for their readers to be called.
void RegisterReaders() {
  RegisterRecordReader(kLine, LineReader);
  RegisterRecordReader(kClump, ClumpReader);
  RegisterRecordReader(kStyle, StyleReader);
  RegisterFieldLetter('G', GroupLetter);
}

void WriteLine(OldFormatStream& stream, std::uint8_t color) {
  BeginBlock(stream, static_cast<std::uint32_t>(FindClass(stream, kLine, true)));
  GObjectHeader header;
  GObjectHeader::Init(kLine, header);
  header.color = color;
  header.attributes = std::make_unique<AttributeList>();
  header.attributes->Reserve(1, 8);
  header.attributes->Add("n", "\xC2\xB0");
  GObjectHeader::Exchange(header, stream);
  Pt3D a(1, 2, 3), b(0.1, -4, 1e300);
  Pt3D* points[2] = {&a, &b};
  ExchangeFields(stream, "2V", points);
  EndBlock(stream, true);
}

// The caller writes exactly the promised number of records before EndClump. With 1 promised and 2
// written, ClumpReader would stop short of the record's end and ReadNextRecord would count a
// misread.
void BeginClump(OldFormatStream& stream, std::int32_t members) {
  BeginBlock(stream, static_cast<std::uint32_t>(FindClass(stream, kClump, true)));
  GObjectHeader header;
  GObjectHeader::Init(kClump, header);
  GObjectHeader::Exchange(header, stream);
  ExchangeFields(stream, "i", &members);
}

void EndClump(OldFormatStream& stream) { EndBlock(stream, true); }

}  // namespace fuzzrecords
