/*
 * Opens, checks and closes files of the older format, and keeps a stream's read position and its
 * table of class versions. Opening for reading verifies the header, runs the section handlers and
 * leaves the stream at the start of the body; opening for writing reserves room for the header.
 * The records are exchanged between opening and closing. Closing a written stream adds the end
 * marker and the sections, then goes back to fill in the header with their offsets. Reading also
 * sets the global MetricFlavour.
 */
#include "files/tarvexread/OldFormatFile.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>

#include "base/FileSpec.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/ProgressReport.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/OldFormatSections.h"
#include "files/tarvexread/PackedFields.h"
#include "files/tarvexread/RecordCatalogue.h"

namespace tarvex {
namespace {

constexpr std::uint32_t kTextReading = 842;
constexpr std::uint32_t kTextTooNew = 5003;
constexpr std::uint32_t kTextTooNewTitle = 5004;
constexpr const char* kTruncated = "File appears to have been truncated";
constexpr const char* kImportTitle = "Importing Tarvex 3D";

using Header = std::array<std::uint32_t, 16>;

// The header is 16 big-endian 32-bit words, so the bytes 00 00 00 0C give 12 on a machine of
// either byte order. Word 0 is the magic, word 1 the version, word 2 the body's offset, and word
// id + 2 the offset of section id: section 1 is in word 3, section 6 in word 8.
bool ReadHeader(std::FILE* file, Header& header) {
  unsigned char bytes[kHeaderBytes];
  if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return false;
  for (std::size_t i = 0; i < header.size(); ++i)
    header[i] = (std::uint32_t{bytes[4 * i]} << 24) | (std::uint32_t{bytes[4 * i + 1]} << 16) |
                (std::uint32_t{bytes[4 * i + 2]} << 8) | bytes[4 * i + 3];
  return true;
}

bool WriteHeader(std::FILE* file, const Header& header) {
  unsigned char bytes[kHeaderBytes];
  for (std::size_t i = 0; i < header.size(); ++i)
    for (int b = 0; b < 4; ++b) bytes[4 * i + static_cast<std::size_t>(b)] = static_cast<unsigned char>(header[i] >> (24 - 8 * b));
  return std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
}

// The low four bits are left out of the comparison because they carry the flavour, which
// OpenForReading takes from them.
bool IsOldMagic(std::uint32_t magic) { return (magic & ~0xFu) == kOldProductMagic; }

// Puts the file position back afterwards, since OpenForReading goes on from there. A failure gives
// -1, which CheckHeader refuses.
std::int64_t FileSize(std::FILE* file) {
  const long at = std::ftell(file);
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(file);
  std::fseek(file, at, SEEK_SET);
  return size;
}

void TellTooNew() {
  ShowMessageBox(kMessageBoxInformation, LanguageText(kTextTooNew).c_str(), LanguageText(kTextTooNewTitle).c_str());
}

// The sections in the order they are read: 1, 5, 2, 3, 4, 6.
constexpr std::array<int, 6> kReadOrder = {1, 5, 2, 3, 4, 6};

// Null for an id that kSections does not list; the caller then skips the section.
SectionHandler HandlerOf(int id) {
  for (const SectionEntry& e : kSections)
    if (e.id == id) return e.handler;
  return nullptr;
}

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};

// The checks of opening for reading; false with its message shown.
bool CheckHeader(std::FILE* file, Header& header, std::int64_t& size) {
  // A short header or a foreign magic is refused without a message; only a version that is too new
  // shows one.
  if (!ReadHeader(file, header) || !IsOldMagic(header[0])) return false;
  if (header[1] > kHighestReadVersion) {
    TellTooNew();
    return false;
  }
  size = FileSize(file);
  return size >= 0;
}

// An offset of 0 marks an absent section and passes. In a file of 1000 bytes an offset of 1200 is
// refused with the message.
bool SectionsInFile(const Header& header, std::int64_t size) {
  for (const int id : kReadOrder)
    if (header[static_cast<std::size_t>(id + 2)] > size) {
      ShowMessageBox(kMessageBoxInformation, kTruncated, kImportTitle);
      return false;
    }
  return true;
}

bool OpenForReading(OldFormatStream& stream) {
  stream.file = std::fopen(stream.path.c_str(), "rb");
  if (!stream.file) return false;
  Header header{};
  // Every section is known to lie inside the file before any is read, so a
  // truncated file adds nothing.
  if (!CheckHeader(stream.file, header, stream.fileSize) || !SectionsInFile(header, stream.fileSize)) return false;
  // SeekRead measures its jumps from this position, so it has to match the file before the first
  // section is sought.
  stream.position = std::ftell(stream.file);
  stream.flavour = static_cast<std::uint8_t>(header[0] & 0xF);
  stream.formatVersion = header[1];
  MetricFlavour = stream.flavour == 1 ? 1 : 0;
  // Set only once the header is accepted: OpenOldFormatStream takes a set mode as the sign that
  // the section handlers need releasing.
  stream.mode = 'r';
  ForEachSection(stream, SectionCode::kPrepareRead);
  const std::string text = LanguageText(kTextReading);
  // The progress report takes 32-bit values, so a larger file is reported as INT32_MAX.
  const auto size = static_cast<std::int32_t>(std::min<std::int64_t>(stream.fileSize, INT32_MAX));
  ReportProgress(kProgressDialog, text.c_str(), size, 100, 0);
  bool haveBase = false;
  std::int64_t base = 0;
  for (const int id : kReadOrder) {
    const std::int64_t offset = header[static_cast<std::size_t>(id + 2)];
    // Progress is counted from the offset of the first section read. With a size of 5000 and
    // sections at 4000 and 4300, the second is reported as 300 of 1000.
    if (!haveBase) {
      base = offset;
      haveBase = true;
    }
    ReportProgress(kProgressDialog, text.c_str(), static_cast<std::int32_t>(size - base), 100,
                   static_cast<std::int32_t>(offset - base));
    // An absent section, or one that cannot be reached, is skipped and opening goes on.
    if (offset == 0 || !SeekRead(stream, offset)) continue;
    // Cleared for each section, so one that ran out of data does not make the next look ended; the
    // same is done before the body.
    stream.endOfData = false;
    if (const SectionHandler handler = HandlerOf(id)) handler(stream, SectionCode::kRead);
  }
  stream.endOfData = false;
  // Every writer of the format puts the body right after the header: a
  // body offset of another value is a damaged header, and the body is read
  // where it stands.
  stream.givenBodyOffset = header[2];
  const std::int64_t body = static_cast<std::int64_t>(kHeaderBytes);
  // The body runs from its offset to the first section after it.
  stream.bodyEnd = stream.fileSize;
  // Takes the smallest section offset beyond the header: with offsets 4000, 4300 and 0 the body
  // ends at 4000. Without such a section it runs to the end of the file.
  for (const int id : kReadOrder) {
    const std::int64_t offset = header[static_cast<std::size_t>(id + 2)];
    if (offset > body && offset < stream.bodyEnd) stream.bodyEnd = offset;
  }
  return SeekRead(stream, body);
}

bool OpenForWriting(OldFormatStream& stream) {
  // This mode empties a file that already exists at the path.
  stream.file = std::fopen(stream.path.c_str(), "w+b");
  if (!stream.file) return false;
  stream.formatVersion = kWrittenVersion;
  Header header{};
  header[1] = kWrittenVersion;
  header[2] = kHeaderBytes;
  // A provisional header that holds the place. Its magic stays 0 until FinishOldFormatStream
  // writes the final one.
  if (!WriteHeader(stream.file, header)) return false;
  ForEachSection(stream, SectionCode::kPrepareWrite);
  if (std::fseek(stream.file, kHeaderBytes, SEEK_SET) != 0) return false;
  stream.mode = 'w';
  return true;
}

// The end marker, the sections and the header of a written file.
bool FinishOldFormatStream(OldFormatStream& stream) {
  if (!stream.file) return false;
  if (stream.Writing()) {
    std::int32_t end = -1;
    ExchangeFields(stream, "ii", &end, &end);
    Header header{};
    for (const SectionEntry& e : kSections) {
      // The offset has to be taken just before the handler writes, as that is where the section
      // begins. Sections are written in table order, and reading finds them by these offsets.
      header[static_cast<std::size_t>(e.id + 2)] = static_cast<std::uint32_t>(std::ftell(stream.file));
      e.handler(stream, SectionCode::kWrite);
    }
    header[0] = stream.formatVersion < 3 ? kOldProductMagicBefore3 : kOldProductMagic;
    header[1] = stream.formatVersion;
    header[2] = kHeaderBytes;
    // The header goes last because the section offsets are known only now.
    if (std::fseek(stream.file, 0, SEEK_SET) != 0 || !WriteHeader(stream.file, header) ||
        std::fseek(stream.file, 0, SEEK_END) != 0)
      return false;
  }
  const bool flushed = std::fflush(stream.file) == 0 && !std::ferror(stream.file);
  // Comes after fflush, since fsync reaches only the data that stdio has already handed to the
  // system.
  if (stream.Writing() && flushed) ::fsync(::fileno(stream.file));
  return flushed;
}

}  // namespace

std::uint16_t OldFormatVersion = 12;
std::int16_t MetricFlavour = 0;

// Closes a file left open by a failed opening. CloseOldFormatStream clears the pointer after its
// own fclose, so the file is not closed twice.
OldFormatStream::~OldFormatStream() {
  if (file) std::fclose(file);
}

// Shows no message: the reason goes to status, which may be null. The tests run from opening to
// version, and the first that fails decides the result.
bool TestOldProductFile(const std::string& path, std::int16_t* status) {
  std::int16_t result = OldFileStatus::kAccepted;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  Header header{};
  if (!file)
    result = OldFileStatus::kCannotOpen;
  else if (!ReadHeader(file.get(), header))
    result = OldFileStatus::kShort;
  else if (!IsOldMagic(header[0]))
    result = OldFileStatus::kNotOldProduct;
  else if (header[1] > kHighestTestedVersion)
    result = OldFileStatus::kTooNew;
  if (status) *status = result;
  return result == OldFileStatus::kAccepted;
}

bool IsOldProductFile(const FileSpec& spec, std::int16_t* status) {
  char path[FileSpec::kTextSize * 2 + 2] = {};
  if (!spec.GetFullPath(path, sizeof path)) {
    if (status) *status = OldFileStatus::kCannotOpen;
    return false;
  }
  return TestOldProductFile(path, status);
}

// Makes the same checks as opening for reading, messages included, but reads no section.
bool CheckOldProductFile(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  Header header{};
  std::int64_t size = 0;
  return file && CheckHeader(file.get(), header, size) && SectionsInFile(header, size);
}

int OpenOldFormatStream(std::unique_ptr<OldFormatStream>& out, const std::string& path, int mode) {
  out.reset();
  if (path.empty() || !(mode & (kOpenRead | kOpenWrite))) return 0;
  auto stream = std::make_unique<OldFormatStream>();
  stream->path = path;
  stream->openFlags = mode;
  // Reading wins when both flags are given.
  const bool opened = (mode & kOpenRead) ? OpenForReading(*stream) : OpenForWriting(*stream);
  if (!opened) {
    // The handlers are released only if the mode was set. The file itself is closed by the
    // stream's destructor on return.
    if (stream->mode) ForEachSection(*stream, stream->Reading() ? SectionCode::kReleaseRead : SectionCode::kReleaseWrite);
    if (mode & kOpenRead) EndProgress(kProgressDialog);
    ClearFieldLetters();
    return 0;
  }
  out = std::move(stream);
  return 1;
}

// Takes over the stream and releases the handlers even when finishing failed. An fclose error also
// counts as failure, because buffered data may be written only then.
int CloseOldFormatStream(std::unique_ptr<OldFormatStream> stream) {
  if (!stream) return 0;
  const bool finished = FinishOldFormatStream(*stream);
  const bool reading = stream->Reading();
  ForEachSection(*stream, reading ? SectionCode::kReleaseRead : SectionCode::kReleaseWrite);
  bool closed = true;
  if (stream->file) closed = std::fclose(stream->file) == 0;
  stream->file = nullptr;
  if (reading) EndProgress(kProgressDialog);
  if (!finished || !closed) Log::Warning("The older-product file " + stream->path + " could not be completed.");
  stream.reset();
  ClearFieldLetters();
  return finished && closed ? 1 : 0;
}

// Gives 0 for a stream being written and for a position beyond the end, so the result is not
// negative.
std::int64_t BytesLeft(const OldFormatStream& stream) {
  if (!stream.file || !stream.Reading()) return 0;
  return stream.position > stream.fileSize ? 0 : stream.fileSize - stream.position;
}

bool SeekRead(OldFormatStream& stream, std::int64_t offset) {
  if (!stream.file || offset < 0) return false;
  constexpr std::int64_t kReadThrough = 65536;
  const std::int64_t ahead = offset - stream.position;
  // Forward jumps of up to 65536 bytes are read through; longer or backward ones use fseek. From
  // position 64, offset 4000 reads 3936 bytes away, while offset 70000 seeks. The scratch bytes
  // are never looked at.
  if (ahead >= 0 && ahead <= kReadThrough) {
    static char scratch[kReadThrough];
    const auto n = static_cast<std::size_t>(ahead);
    if (n && fread_unlocked(scratch, 1, n, stream.file) != n) return false;
  } else if (std::fseek(stream.file, static_cast<long>(offset), SEEK_SET) != 0) {
    return false;
  }
  stream.position = offset;
  return true;
}

// Returns an index, or -1 when the class is absent and add is false. A new entry starts with
// version 0. Adding can move the entries, so a reference to one must not be kept across calls.
int FindClass(OldFormatStream& stream, std::int16_t classId, bool add) {
  for (std::size_t i = 0; i < stream.classes.size(); ++i)
    if (stream.classes[i].id == classId) return static_cast<int>(i);
  if (!add) return -1;
  if (stream.classes.size() == stream.classes.capacity()) stream.classes.reserve(stream.classes.size() + 8);
  stream.classes.push_back({classId, 0});
  return static_cast<int>(stream.classes.size() - 1);
}

std::uint16_t ClassVersion(OldFormatStream& stream, std::int16_t classId, std::uint16_t defaultVersion) {
  ClassEntry& entry = stream.classes[static_cast<std::size_t>(FindClass(stream, classId, true))];
  // The first version asked for while writing is fixed for the stream, and later defaults are
  // ignored. When reading, the default is not used, and an unlisted class gives 0.
  if (stream.Writing() && entry.version == 0) entry.version = defaultVersion;
  return entry.version;
}

int ExchangeName(std::optional<std::string>* name, OldFormatStream& stream) {
  const std::uint16_t level = stream.Reading() || stream.formatVersion >= 2
                                  ? ClassVersion(stream, RecordCode::kFile, 12)
                                  : OldFormatVersion;
  // From level 10 on the name is a string of its own length; below that it is a field of 64 bytes
  // in code page 1252.
  if (level >= 10) return ExchangeFields(stream, "S", name);
  // One byte longer than the field and zeroed, so a name that fills all 64 bytes still ends in a
  // zero. Longer names are cut when written, shorter ones padded with zeros.
  char bytes[kHeaderBytes + 1] = {};
  if (stream.Writing() && name && name->has_value()) {
    const std::string stored = Utf8ToCp1252(**name);
    std::memcpy(bytes, stored.data(), std::min(stored.size(), kHeaderBytes));
  }
  const int result = ExchangeFields(stream, "64c", bytes);
  if (stream.Reading() && name) *name = Cp1252ToUtf8(bytes);
  return result;
}

}  // namespace tarvex
