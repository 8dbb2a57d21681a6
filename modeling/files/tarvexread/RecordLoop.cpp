#include "files/tarvexread/RecordLoop.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <string>

#include "base/LanguageText.h"
#include "base/ProgressReport.h"
#include "files/tarvexread/BlockFraming.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/RecordCatalogue.h"

namespace tarvex {
namespace {

constexpr std::uint32_t kRecordLoopTextReading = 842;
constexpr int kMemoryEvery = 100;

RecordLoopHooks gHooks;
int gRecordCountdown = kMemoryEvery;

std::array<RecordReader, kRecordCodes>& Readers() {
  static std::array<RecordReader, kRecordCodes> readers{};
  return readers;
}

const std::string& ProgressText() {
  static const std::string text = LanguageText(kRecordLoopTextReading);
  return text;
}

// Reported when the figure shown (a hundredth of the file) changes.
void Progress(const OldFormatStream& stream, std::int64_t position) {
  static const OldFormatStream* lastStream = nullptr;
  static std::int64_t lastStep = -1;
  const std::int64_t step = stream.fileSize > 0 ? position * 100 / stream.fileSize : 0;
  if (&stream == lastStream && step == lastStep) return;
  lastStream = &stream;
  lastStep = step;
  const auto total = static_cast<std::int32_t>(std::min<std::int64_t>(stream.fileSize, INT32_MAX));
  ReportProgress(kProgressDialog, ProgressText().c_str(), total, 100,
                 static_cast<std::int32_t>(std::min<std::int64_t>(position, INT32_MAX)));
}

}  // namespace

void SetRecordLoopHooks(const RecordLoopHooks& hooks) { gHooks = hooks; }

void RegisterRecordReader(std::int16_t code, RecordReader reader) {
  if (code >= 0 && code < kRecordCodes) Readers()[static_cast<std::size_t>(code)] = reader;
}

void ClearRecordReaders() { Readers().fill(nullptr); }

std::int64_t ResolveRecordLength(const OldFormatStream& stream, std::int32_t value) {
  if (value < 0) return -1;
  if (!(value & kContinuationBit)) return value;
  const std::int32_t index = value & ~kContinuationBit;
  if (index < static_cast<std::int64_t>(stream.blockLengths.size())) {
    const std::int32_t length = stream.blockLengths[static_cast<std::size_t>(index)];
    return length < 0 ? -1 : length;
  }
  return value & 0xFFFF;
}

int DispatchRecord(std::int16_t code, OldFormatStream& stream) {
  if (code <= 0 || code >= kRecordCodes || !IsDispatchedCode(code)) return 0;
  if (const RecordReader reader = Readers()[static_cast<std::size_t>(code)])
    reader(code, stream);
  else
    ++stream.balloonRecords;
  return 0;
}

std::int16_t ReadNextRecord(OldFormatStream& stream, std::int16_t& status) {
  if (--gRecordCountdown < 0) {
    if (gHooks.showMemoryStatus) gHooks.showMemoryStatus();
    gRecordCountdown = kMemoryEvery;
  }
  std::int16_t code = 0;
  if (!stream.file || !stream.Reading() || stream.recordDepth >= kMostRecordNesting) {
    status = -1;
    return 0;
  }
  Progress(stream, stream.position);
  std::int32_t classIndex = 0, rawLength = 0;
  if (ExchangeFields(stream, "il", &classIndex, &rawLength) < 0 || classIndex < 0) {
    status = -1;
    return 0;
  }
  const std::int64_t length = ResolveRecordLength(stream, rawLength);
  const std::int64_t body = stream.position;
  if (length < 0) {
    status = -1;
    return 0;
  }
  Progress(stream, body);
  // A class the table holds under a name of no class is damage as much as
  // one the table lacks: its records are passed over and counted.
  if (static_cast<std::size_t>(classIndex) < stream.classes.size() &&
      stream.classes[static_cast<std::size_t>(classIndex)].known)
    code = stream.classes[static_cast<std::size_t>(classIndex)].id;
  else
    ++stream.unknownClassRecords;
  const std::int64_t end = body + length;
  // A body that would end past the file is not read at all.
  if (end > stream.fileSize) {
    Progress(stream, end);
    status = -1;
    return 0;
  }
  // Nor one that would end past the record holding it: its holder would
  // go back to its own end and read the same bytes again, doubling the work
  // with each level.
  if (stream.recordEnd >= 0 && end > stream.recordEnd) {
    ++stream.overreachingRecords;
    status = -1;
    return 0;
  }
  const int begunBefore = stream.recordsBegun++;
  if (code != 0) {
    const std::int64_t holderEnd = stream.recordEnd;
    stream.recordEnd = end;
    ++stream.recordDepth;
    DispatchRecord(code, stream);
    --stream.recordDepth;
    stream.recordEnd = holderEnd;
  }
  if (code != 0 && stream.position == end && !stream.endOfData) return code;
  // A record whose fields did not fill its length exactly was not read as
  // written, nor were the records read inside it.
  if (code != 0 && IsDispatchedCode(code) && Readers()[static_cast<std::size_t>(code)])
    stream.misreadRecords += stream.recordsBegun - begunBefore;
  if (SeekRead(stream, end)) {
    stream.endOfData = false;
    return code;
  }
  Progress(stream, end);
  status = -1;
  return 0;
}

}  // namespace tarvex
