/*
 * Loads the texts of one language into memory and lends them out by number. LoadStringTable makes
 * a table, fills it through Load and LoadFile, and then publishes it in gStringTable, which
 * LocalString uses to borrow a text and give it back. LoadFile checks the whole file before it
 * expands any placeholder, so a damaged file leaves no entries behind. Tables stay owned by a
 * static list in LoadStringTable; the global pointer owns nothing.
 */
#include "base/IString.h"

#include <cstdio>
#include <memory>

#include "base/FileBytes.h"
#include "base/FileTables.h"
#include "base/LanguageFileFormat.h"
#include "base/LanguageSettings.h"
#include "base/Log.h"
#include "base/msglog.h"
#include "base/SystemLanguage.h"
#include "base/winfutls.h"

IString* gStringTable = nullptr;

namespace {

constexpr const char* kSourceFile = "modeling/base/istring";
constexpr uint32_t kOptionEqualId = 50;
const char kMissText[] = "";

short gLoaded = 0;
std::string gCurrentLanguage;

void ReplaceFirst(std::string& text, const std::string& placeholder, const std::string& replacement) {
  const auto at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), replacement);
}

std::string LanguageFilePath(const std::string& language) {
  return FILE_GetFolderPath(9, "win/" + MakeLanguageFileName(language));
}

}  // namespace

// Positions count from 1; 0 and anything past the end give null.
const StringEntry* IString::Entry(uint32_t position) const {
  return position >= 1 && position <= Count() ? &entries_[position - 1] : nullptr;
}

void IString::Clear() {
  formatVersion_ = 0;
  missCount_ = 0;
  entries_.clear();
}

bool IString::Load(const std::string& defaultLanguage) {
  Clear();
  const std::string chosen = ChosenLanguage(defaultLanguage);
  // Runs ahead of the file test, so that a language file produced by this step is found by it.
  RunLanguageFileCreation(chosen);
  if (IsValidLanguageName(chosen) && IsRegularFile(LanguageFilePath(chosen))) {
    gCurrentLanguage = chosen;
  } else {
    AssertFailed("Strings file is not found", kSourceFile, __LINE__);
    gCurrentLanguage = GetDefaultLanguage();
  }
  return LoadFile(LanguageFilePath(gCurrentLanguage));
}

bool IString::LoadFile(const std::string& path) {
  Clear();
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  auto fail = [&](const std::string& why) {
    Log::Warning("Language file " + path + ": " + why);
    entries_.clear();
    return false;
  };
  // The header is two big-endian 32-bit numbers, the version and the count. Passing this test also
  // keeps the size - 8 below from wrapping.
  if (size < 8) return fail("the file is too short.");
  formatVersion_ = ReadBigEndian32(data);
  if (formatVersion_ != kLanguageFileVersion)
    return fail("format version " + std::to_string(formatVersion_) + " cannot be read.");
  const uint32_t count = ReadBigEndian32(data + 4);
  // An entry takes at least 8 bytes for its id and length, so a 24-byte file holds at most 2.
  // Testing this before the resize keeps a damaged count from asking for a huge allocation.
  if (count > (size - 8) / 8) return fail("the file ends before its last text.");
  entries_.resize(count);
  std::size_t at = 8;
  bool emptyText = false;
  for (StringEntry& entry : entries_) {
    if (size - at < 8) return fail("the file ends before its last text.");
    entry.id = ReadBigEndian32(data + at);
    entry.length = ReadBigEndian32(data + at + 4);
    at += 8;
    // Compared with the bytes left rather than by adding to the offset, so a huge length cannot
    // overflow the sum.
    if (entry.length > size - at) return fail("the file ends before its last text.");
    entry.text.assign(bytes, at, entry.length);
    at += entry.length;
    emptyText = emptyText || entry.length == 0;
  }
  // A count that lost texts is as damaged as one that promises too many.
  if (at != size) return fail("the file goes on after its last text.");
  // The master leaves the texts of ids that are not in use yet empty: one
  // beep tells that the file holds empty texts, one for each would ring
  // thousands of times.
  if (emptyText) Beep(0);
  const bool debugIds = IsRegularFile(FILE_GetFolderPath(5, "debugstrings.txt"));
  // Expansion waits until all entries are read, because an early text may need the option text at
  // position 50.
  for (uint32_t position = 1; position <= Count(); ++position) ExpandEntry(position, debugIds);
  return true;
}

void IString::ExpandEntry(uint32_t position, bool debugIds) {
  StringEntry& entry = entries_[position - 1];
  const StringEntry* option = Entry(kOptionEqualId);
  // The conditional yields a copy of the option text, so entry 50 can be expanded without
  // replacing from the string being changed.
  ReplaceFirst(entry.text, "$$OPTION_EQ$$", option ? option->text : std::string());
  ReplaceFirst(entry.text, "$$BR$$", "\r");
  if (debugIds) entry.text = "{" + std::to_string(position) + "}" + entry.text;
  entry.length = static_cast<uint32_t>(entry.text.size());
}

const char* IString::GetString(uint32_t id) {
  // A text is served only where its id equals its position: an entry with id 9 at position 7 makes
  // a request for 7 a miss.
  if (id >= 1 && id <= Count() && entries_[id - 1].id == id) {
    StringEntry& entry = entries_[id - 1];
    ++entry.refCount;
    // Unlike refCount, this total is not lowered on release.
    ++entry.useCount;
    return entry.text.c_str();
  }
  ++missCount_;
  return kMissText;
}

void IString::ReleaseString(uint32_t id) {
  // Only what GetString lent is given back, so a miss never lowers a count.
  if (id >= 1 && id <= Count() && entries_[id - 1].id == id) --entries_[id - 1].refCount;
}

short LoadStringTable() {
  gLoaded = 0;
  // A table loaded earlier may still lend texts; it is kept, not released.
  static std::vector<std::unique_ptr<IString>> tables;
  tables.push_back(std::make_unique<IString>());
  gLoaded = tables.back()->Load(GetDefaultLanguage()) ? 1 : 0;
  // The table is published even when loading failed, so callers must go by the returned value;
  // lookups in an empty table count as misses.
  gStringTable = tables.back().get();
  return gLoaded;
}

// The table object is emptied, not deleted, since the static list owns it. Texts lent from it must
// not be read afterwards; handles still alive skip their release because the pointer is null.
void FreeStringTable() {
  if (!gStringTable) return;
  *gStringTable = IString();
  gStringTable = nullptr;
}

std::string GetCurrentLanguage() { return gCurrentLanguage; }

LocalString::LocalString(uint32_t id) : id_(id) {
  if (gStringTable) text_ = gStringTable->GetString(id);
}

LocalString::~LocalString() {
  if (gStringTable && text_) gStringTable->ReleaseString(id_);
}
