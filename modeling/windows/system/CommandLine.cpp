/*
 * Stores the process arguments and turns command-line text into a list of file records.
 * CollectCommandLineFiles walks the text with one cursor: RefuseOverlongPath looks at the next
 * word first, then ParseCommandLineFile takes a path and has ResolveFileRecord split it into
 * folder and name. The mode queries search the stored arguments, so SetProcessArguments has to run
 * before they can answer.
 */
#include "windows/system/CommandLine.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/StrUtils.h"
#include "windows/system/SystemBoxes.h"

std::vector<OpenFileRecord> gCmdLineFiles;

namespace {

std::vector<std::string> gArguments;

// Equal length is required first, so a word that merely begins with the name is no switch:
// "HIDEOUT" has 7 letters against the 4 of "HIDE".
bool IsSwitch(const std::string& argument, const char* name) {
  return argument.size() == std::strlen(name) && StrEqualNoCaseN(argument.c_str(), name, -1);
}

bool HasSwitch(const char* name) {
  return std::any_of(gArguments.begin(), gArguments.end(), [name](const std::string& a) { return IsSwitch(a, name); });
}

void Terminate(char* text, std::size_t size) { text[size - 1] = '\0'; }

// A path that ends in a slash has an empty name part and is turned down here.
bool Accepts(const OpenFileRecord& record) { return record.folder[0] != '\0' && record.name[0] != '\0'; }

// The full path a command-line word names.
std::string FullPath(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(text), ec);
  if (ec) full = text;
  // Dot parts are resolved on the text alone, without looking at the disk: /a/b/../c.x becomes
  // /a/c.x.
  return full.lexically_normal().string();
}

// A path that a record cannot hold whole would be cut to another name: it is
// refused with a message and the cursor moves past it, so that the files
// after it are still taken. False when the next word fits.
bool RefuseOverlongPath(const char*& cursor) {
  const char* start = cursor;
  while (*start == ' ') ++start;
  const char* end = nullptr;
  const char* after = nullptr;
  if (*start == '"') {
    ++start;
    end = std::strchr(start, '"');
    // An unclosed quote is left to ParseCommandLineFile, which fails on it and so ends the
    // collecting.
    if (!end) return false;
    after = end + 1;
  } else {
    end = start + std::strcspn(start, " ");
    after = end;
  }
  const std::string word(start, static_cast<std::size_t>(end - start));
  const std::string full = FullPath(word);
  const std::size_t slash = full.rfind('/');
  const std::size_t nameLength = slash == std::string::npos ? full.size() : full.size() - slash - 1;
  if (word.size() < kCommandLineTokenSize && full.size() < kCommandLineTokenSize &&
      nameLength < plat::kRecordNameSize)
    return false;
  Alert(kAlertWarning, ("This path is too long to be opened: " + word).c_str(), "Info");
  cursor = after;
  return true;
}

}  // namespace

void SetProcessArguments(std::vector<std::string> arguments) { gArguments = std::move(arguments); }
const std::vector<std::string>& ProcessArguments() { return gArguments; }

bool IsHiddenMode() { return HasSwitch("HIDE"); }
bool IsBatchSaveMode() { return HasSwitch("SAVETOIGESAS") || HasSwitch("-SAVETOIGESAS"); }
bool IsUnitTestMode() { return gArguments.size() == 1 && gArguments[0] == "-unittest"; }
bool IsBatchMode() { return IsUnitTestMode() || IsBatchSaveMode(); }

std::string ArgumentText(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& a : arguments) {
    if (IsSwitch(a, "HIDE") || IsSwitch(a, "SAVETOIGESAS")) continue;
    if (!text.empty()) text += ' ';
    // The quotes let ParseCommandLineFile take a path with blanks in one piece instead of trying
    // it blank by blank.
    const bool quote = a.find(' ') != std::string::npos;
    text += quote ? '"' + a + '"' : a;
  }
  return text;
}

bool IsPlainExistingFile(const char* path) {
  if (!path || std::strlen(path) > kCommandLineTokenSize) return false;
  struct stat st {};
  return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// path must have room for 260 bytes, because the result is written back into it. /a/b/c.x gives
// the folder /a/b/ and the name c.x.
void ResolveFileRecord(char* path, OpenFileRecord& record) {
  // The zeroed record supplies the terminators: the copies below fill at most one byte less than
  // each field.
  std::memset(&record, 0, sizeof record);
  std::string normal = FullPath(path);
  if (normal.size() > kCommandLineTokenSize - 1) normal.resize(kCommandLineTokenSize - 1);
  const std::size_t slash = normal.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : normal.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? normal : normal.substr(slash + 1);
  std::strncpy(record.folder, folder.c_str(), sizeof record.folder - 1);
  std::strncpy(record.name, name.c_str(), sizeof record.name - 1);
  // Joined from the record, so that path and record still agree when a part had to be cut.
  const std::string joined = std::string(record.folder) + record.name;
  std::strncpy(path, joined.c_str(), kCommandLineTokenSize - 1);
  path[kCommandLineTokenSize - 1] = '\0';
}

bool ParseCommandLineFile(const char*& cursor, OpenFileRecord& record) {
  while (*cursor == ' ') ++cursor;
  if (*cursor == '\0') return false;
  char work[kCommandLineTokenSize + 1] = {};
  if (*cursor == '"') {
    std::strncpy(work, cursor + 1, kCommandLineTokenSize);
    Terminate(work, kCommandLineTokenSize);
    char* quote = std::strchr(work, '"');
    if (!quote) return false;
    *quote = '\0';
    // Past the text and both quotes: for "/a/b" that is 4 + 2 characters.
    cursor += std::strlen(work) + 2;
    ResolveFileRecord(work, record);
    return Accepts(record);
  }
  std::strncpy(work, cursor, kCommandLineTokenSize);
  Terminate(work, kCommandLineTokenSize);
  if (!std::strchr(work, ' ')) {
    cursor += std::strlen(work);
    ResolveFileRecord(work, record);
    return IsPlainExistingFile(work) && Accepts(record);
  }
  // An unquoted path may itself hold blanks, so longer and longer beginnings are tried and the
  // shortest one that is a file wins. For "/a/my part.x /b.x" these are /a/my, then /a/my part.x.
  for (char* space = std::strchr(work, ' '); space; space = std::strchr(space + 1, ' ')) {
    const std::string candidate(work, static_cast<std::size_t>(space - work));
    if (candidate.find('"') != std::string::npos) return false;
    char resolved[kCommandLineTokenSize + 1] = {};
    std::strncpy(resolved, candidate.c_str(), kCommandLineTokenSize);
    // A separate record, so that the caller's is written only when a file was found.
    OpenFileRecord tried;
    ResolveFileRecord(resolved, tried);
    if (IsPlainExistingFile(resolved)) {
      record = tried;
      cursor += candidate.size() + 1;
      return Accepts(record);
    }
  }
  return false;
}

void CollectCommandLineFiles(const char* text) {
  gCmdLineFiles.clear();
  if (!text || !*text) return;
  const char* cursor = text;
  while (gCmdLineFiles.size() < kMaxCommandLineFiles) {
    if (RefuseOverlongPath(cursor)) continue;
    OpenFileRecord record;
    // The first word that yields no record ends the list; whatever follows it is not looked at.
    if (!ParseCommandLineFile(cursor, record)) break;
    gCmdLineFiles.push_back(record);
  }
}
