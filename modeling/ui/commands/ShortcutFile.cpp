// Loading, saving, deleting and listing key sets in the shortcut file.
#include "ui/commands/ShortcutFile.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/msglog.h"
#include "ui/commands/KeySet.h"

namespace {

constexpr const char* kMainSection = "Shortcuts";
constexpr const char* kCurrentEntry = "CurKeySetName";
constexpr const char* kStrokesSuffix = ":Strokes";
constexpr FolderID kUserFolder = 2;
constexpr FileID kShortcutFile = 12;

std::string& TestPath() {
  static std::string path;
  return path;
}

void Skip(const std::string& entry, const char* why) {
  const std::string text = "Shortcuts: entry '" + entry + "' skipped: " + why;
  MSGLOG_Info(text.c_str(), __FILE__, __LINE__);
}

int ApplyStrokes(IniFile& ini, const char* section, const std::string& entry) {
  const std::string command = entry.substr(0, entry.find(kStrokesSuffix));
  short row = 0;
  if (!gKeySet->Find(command.c_str(), &row)) {
    Skip(entry, "no such command");
    return 0;
  }
  const std::string value = ini.GetString(section, entry.c_str());
  int applied = 0;
  std::size_t start = 0;
  while (start <= value.size()) {
    std::size_t comma = value.find(',', start);
    if (comma == std::string::npos) comma = value.size();
    const std::string piece = value.substr(start, comma - start);
    start = comma + 1;
    if (piece.empty()) continue;
    const std::uint32_t stroke = StrokeFromText(piece.c_str());
    if (stroke == 0) {
      Skip(entry, "not a stroke");
      continue;
    }
    CheckStrokeConflict(stroke, 0, 1);
    gKeySet->AddStroke(row, stroke);
    ++applied;
  }
  return applied;
}

int ApplyKey(IniFile& ini, const char* section, const std::string& entry) {
  const std::string value = ini.GetString(section, entry.c_str());
  if (value.empty()) return 0;
  const std::uint8_t key = KeyFromText(value.c_str());
  short row = 0;
  if (key == 0) {
    Skip(entry, "not a key");
    return 0;
  }
  if (!gKeySet->Find(entry.c_str(), &row)) {
    Skip(entry, "no such command");
    return 0;
  }
  CheckKeyConflict(key, 0, 1);
  gKeySet->SetKey(row, key);
  return 1;
}

}  // namespace

std::string ShortcutFilePath() {
  return TestPath().empty() ? FILE_GetFilePath(kUserFolder, kShortcutFile) : TestPath();
}

void SetShortcutFilePathForTesting(const std::string& path) { TestPath() = path; }

std::string CurrentKeySetNameInFile() {
  IniFile ini(ShortcutFilePath());
  char name[kKeySetNameBytes];
  ini.GetString(kMainSection, kCurrentEntry, kMainSection, name, sizeof name);
  return name;
}

bool LoadKeySet(const char* name) {
  if (!gKeySet) return false;
  if (name) CopyKeyText(gKeySet->Name, sizeof gKeySet->Name, name);
  BuildKeyCommands(1);
  IniFile ini(ShortcutFilePath());
  std::vector<std::string> entries;
  ini.GetSectionEntries(gKeySet->Name, entries);
  int applied = 0;
  for (const std::string& entry : entries) {
    if (entry.find(kStrokesSuffix) != std::string::npos)
      applied += ApplyStrokes(ini, gKeySet->Name, entry);
    else if (entry != kCurrentEntry)
      applied += ApplyKey(ini, gKeySet->Name, entry);
  }
  return applied > 0;
}

bool SaveKeySet(KeySet* set) {
  if (!gKeySet) return false;
  if (!set) set = gKeySet;
  IniFile ini(ShortcutFilePath());
  ini.DeleteSection(set->Name);
  ini.SetString(kMainSection, kCurrentEntry, set->Name);
  for (short i = 0; i < set->Count; ++i) {
    const KeyCommand& row = set->Commands[static_cast<std::size_t>(i)];
    if (row.Key != 0) {
      char text[8];
      KeyToText(row.Key, text);
      ini.SetString(set->Name, row.CommandName, text);
    }
    if (!row.Strokes.empty()) {
      std::string value;
      for (std::uint32_t stroke : row.Strokes) {
        char text[16];
        StrokeToText(stroke, text);
        value += text;
        value += ',';
      }
      ini.SetString(set->Name, (std::string(row.CommandName) + kStrokesSuffix).c_str(), value.c_str());
    }
  }
  return true;
}

bool DeleteKeySet(const char* name) {
  if (!gKeySet || !name) return false;
  IniFile ini(ShortcutFilePath());
  ini.DeleteSection(name);
  return true;
}

bool GetSavedKeySetName(short Ndx, char* KeySetName, short Size) {
  bool ok = true;
  if (Ndx < 0) AssertFailed("Ndx >= 0", "keybrd", __LINE__), ok = false;
  if (!KeySetName) AssertFailed("KeySetName", "keybrd", __LINE__), ok = false;
  if (Size <= 0) AssertFailed("Size > 0", "keybrd", __LINE__), ok = false;
  if (!ok) return false;
  IniFile ini(ShortcutFilePath());
  std::vector<std::string> names;
  ini.GetSectionNames(names);
  if (names.empty()) return false;
  const bool inside = static_cast<std::size_t>(Ndx) < names.size();
  const std::string& name = inside ? names[static_cast<std::size_t>(Ndx)] : names.back();
  CopyKeyText(KeySetName, Size, name.c_str());
  return inside;
}

bool FirstSavedKeySetName(short* iterator, char* buffer, short size) {
  if (!iterator) return false;
  *iterator = 0;
  return GetSavedKeySetName(*iterator, buffer, size);
}

bool NextSavedKeySetName(short* iterator, char* buffer, short size) {
  if (!iterator || *iterator == 0x7FFF) return false;
  ++*iterator;
  return GetSavedKeySetName(*iterator, buffer, size);
}

bool IsKeyCharacter(std::uint8_t c) { return (c >= kKeyF1 && c <= kKeyF15) || (c >= 0x20 && c <= 0x7E); }

void KeyToText(std::uint8_t key, char* buffer) {
  if (!buffer) return;
  if (key >= kKeyF1 && key <= kKeyF15) {
    std::snprintf(buffer, 4, "F%d", key - kKeyF1 + 1);
    return;
  }
  buffer[0] = static_cast<char>(key);
  buffer[1] = 0;
}

std::uint8_t KeyFromText(const char* text) {
  if (!text) return 0;
  for (int n = 1; n <= 15; ++n) {
    char name[4];
    std::snprintf(name, sizeof name, "F%d", n);
    if ((text[0] == 'F' || text[0] == 'f') && std::strcmp(text + 1, name + 1) == 0)
      return static_cast<std::uint8_t>(kKeyF1 + n - 1);
  }
  if (text[0] == 0 || text[1] != 0) return 0;
  const auto c = static_cast<std::uint8_t>(text[0]);
  return IsKeyCharacter(c) ? c : 0;
}

void StrokeToText(std::uint32_t stroke, char* buffer) {
  if (buffer) std::snprintf(buffer, 11, "%u", stroke);
}

std::uint32_t StrokeFromText(const char* text) {
  if (!text) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  std::uint64_t value = 0;
  bool any = false;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + static_cast<std::uint64_t>(*text - '0');
    if (value > 0xFFFFFFFFull) return 0;
    any = true;
  }
  return any ? static_cast<std::uint32_t>(value) : 0;
}
