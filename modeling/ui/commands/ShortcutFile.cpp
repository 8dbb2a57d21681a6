// Loading, saving, deleting and listing key sets in the shortcut file.
#include "ui/commands/ShortcutFile.h"

#include <array>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <string_view>
#include <utility>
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

// What a load needs to find rows and conflicts without a walk over every
// row for each entry: the rows by name and the keys and strokes in use.
class SetIndex {
 public:
  explicit SetIndex(const KeySet& set) {
    byCommand_.reserve(static_cast<std::size_t>(set.Count));
    byName_.reserve(static_cast<std::size_t>(set.Count));
    for (short i = 0; i < set.Count; ++i) {
      const KeyCommand& row = set.Commands[static_cast<std::size_t>(i)];
      byCommand_.emplace(row.CommandName, i);
      byName_.emplace(row.Name, i);
      keys_[row.Key] = true;
      for (std::uint32_t stroke : row.Strokes) strokes_.insert(stroke);
    }
  }
  // As KeySet::Find: the first row whose command name or display name it is.
  bool Find(std::string_view name, short* row) const {
    short found = -1;
    for (const auto* names : {&byCommand_, &byName_}) {
      const auto at = names->find(name);
      if (at != names->end() && (found == -1 || at->second < found)) found = at->second;
    }
    if (found == -1) return false;
    *row = found;
    return true;
  }
  // Whether the key or stroke may be bound elsewhere already; notes it as bound.
  bool TakeKey(KeyCode key) {
    const bool used = keys_[key];
    keys_[key] = true;
    return used;
  }
  bool TakeStroke(std::uint32_t stroke) { return !strokes_.insert(stroke).second; }
  // A row's key or strokes come from the first entry that names it; a
  // repeated entry is left alone.
  bool FirstKeyEntry(short row) { return !std::exchange(keyRead_[static_cast<std::size_t>(row)], true); }
  bool FirstStrokeEntry(short row) { return !std::exchange(strokesRead_[static_cast<std::size_t>(row)], true); }

 private:
  // The names point into the rows, which stay in place while a set loads.
  std::unordered_map<std::string_view, short> byCommand_, byName_;
  std::array<bool, kKeyModifiers + 0x100> keys_{};
  std::unordered_set<std::uint32_t> strokes_;
  std::array<bool, kKeySetRows> keyRead_{}, strokesRead_{};
};

int ApplyStrokes(SetIndex& index, const std::string& entry, const std::string& value) {
  const std::string command = DecodeShortcutEntryName(entry.substr(0, entry.find(kStrokesSuffix)));
  short row = 0;
  if (!index.Find(command, &row)) {
    Skip(entry, "no such command");
    return 0;
  }
  if (!index.FirstStrokeEntry(row)) {
    Skip(entry, "repeated");
    return 0;
  }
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
    if (index.TakeStroke(stroke)) CheckStrokeConflict(stroke, 0, 1);
    gKeySet->AddStroke(row, stroke);
    ++applied;
  }
  return applied;
}

int ApplyKey(SetIndex& index, const std::string& entry, const std::string& value) {
  if (value.empty()) return 0;
  const KeyCode key = KeyFromText(value.c_str());
  short row = 0;
  if (key == 0) {
    Skip(entry, "not a key");
    return 0;
  }
  if (!index.Find(DecodeShortcutEntryName(entry), &row)) {
    Skip(entry, "no such command");
    return 0;
  }
  if (!index.FirstKeyEntry(row)) {
    Skip(entry, "repeated");
    return 0;
  }
  if (index.TakeKey(key)) CheckKeyConflict(key, 0, 1);
  gKeySet->SetKey(row, key);
  return 1;
}

// A set's name stands between brackets as its section's header.
bool IsSetNameWritable(const char* name) {
  return name && *name && !std::strpbrk(name, "[]") && std::strlen(name) == std::strcspn(name, "\r\n");
}

}  // namespace

std::string EncodeShortcutEntryName(const std::string& name) {
  std::string out;
  for (const char c : name) {
    switch (c) {
      case '%': out += "%25"; break;
      case '[': out += "%5B"; break;
      case ']': out += "%5D"; break;
      case ';': out += "%3B"; break;
      case '=': out += "%3D"; break;
      default: out += c; break;
    }
  }
  return out;
}

std::string DecodeShortcutEntryName(const std::string& entry) {
  static constexpr struct {
    char high, low, c;
  } kCodes[] = {{'2', '5', '%'}, {'5', 'B', '['}, {'5', 'D', ']'}, {'3', 'B', ';'}, {'3', 'D', '='}};
  std::string out;
  for (std::size_t i = 0; i < entry.size(); ++i) {
    char c = entry[i];
    if (c == '%' && i + 2 < entry.size()) {
      char low = entry[i + 2];
      if (low >= 'a' && low <= 'z') low = static_cast<char>(low - 'a' + 'A');
      for (const auto& k : kCodes)
        if (entry[i + 1] == k.high && low == k.low) {
          c = k.c;
          i += 2;
          break;
        }
    }
    out += c;
  }
  return out;
}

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
  SetIndex index(*gKeySet);
  int applied = 0;
  ini.ForEachEntry(gKeySet->Name, [&](const std::string& entry, const std::string& value) {
    if (entry.find(kStrokesSuffix) != std::string::npos)
      applied += ApplyStrokes(index, entry, value);
    else if (entry != kCurrentEntry)
      applied += ApplyKey(index, entry, value);
  });
  return applied > 0;
}

bool SaveKeySet(KeySet* set) {
  if (!gKeySet) return false;
  if (!set) set = gKeySet;
  if (!IsSetNameWritable(set->Name)) {
    const std::string text = std::string("Shortcuts: the set name '") + set->Name + "' cannot be saved (brackets or line breaks)";
    MSGLOG_Info(text.c_str(), __FILE__, __LINE__);
    return false;
  }
  IniFile ini(ShortcutFilePath());
  ini.DeleteSection(set->Name);
  ini.SetString(kMainSection, kCurrentEntry, set->Name);
  for (short i = 0; i < set->Count; ++i) {
    const KeyCommand& row = set->Commands[static_cast<std::size_t>(i)];
    if (row.Key != 0) {
      char text[8];
      KeyToText(row.Key, text);
      ini.SetString(set->Name, EncodeShortcutEntryName(row.CommandName).c_str(), text);
    }
    if (!row.Strokes.empty()) {
      std::string value;
      for (std::uint32_t stroke : row.Strokes) {
        char text[16];
        StrokeToText(stroke, text);
        value += text;
        value += ',';
      }
      ini.SetString(set->Name, (EncodeShortcutEntryName(row.CommandName) + kStrokesSuffix).c_str(), value.c_str());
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

namespace {

struct ModifierName {
  KeyCode bit;
  const char* name;
};
constexpr ModifierName kModifierNames[] = {{kKeyCtrl, "Ctrl+"}, {kKeyShift, "Shift+"}, {kKeyAlt, "Alt+"}};

bool StartsWithNoCase(const char* text, const char* prefix) {
  for (; *prefix; ++text, ++prefix)
    if (std::tolower(static_cast<unsigned char>(*text)) != std::tolower(static_cast<unsigned char>(*prefix))) return false;
  return true;
}

}  // namespace

void KeyToText(KeyCode key, char* buffer) {
  if (!buffer) return;
  std::string text;
  for (const ModifierName& m : kModifierNames)
    if (key & m.bit) text += m.name;
  const auto c = static_cast<std::uint8_t>(key & 0xFF);
  if (c >= kKeyF1 && c <= kKeyF15)
    text += "F" + std::to_string(c - kKeyF1 + 1);
  else
    text += static_cast<char>(c);
  std::snprintf(buffer, kKeyTextBytes, "%s", text.c_str());
}

KeyCode KeyFromText(const char* text) {
  if (!text) return 0;
  KeyCode modifiers = 0;
  // "Ctrl+", "Shift+" and "Alt+" in any order and letter case; a lone "+"
  // is the plus key.
  for (bool found = true; found && text[0] && text[1];) {
    found = false;
    for (const ModifierName& m : kModifierNames)
      if (StartsWithNoCase(text, m.name) && !(modifiers & m.bit)) {
        modifiers |= m.bit;
        text += std::strlen(m.name);
        found = true;
      }
  }
  KeyCode base = 0;
  for (int n = 1; n <= 15 && !base; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "F%d", n);
    if ((text[0] == 'F' || text[0] == 'f') && std::strcmp(text + 1, name + 1) == 0)
      base = static_cast<KeyCode>(kKeyF1 + n - 1);
  }
  if (!base) {
    if (text[0] == 0 || text[1] != 0) return 0;
    const auto c = static_cast<std::uint8_t>(text[0]);
    if (!IsKeyCharacter(c)) return 0;
    base = c;
  }
  return MakeKeyCode(base, modifiers);
}

KeyCode MakeKeyCode(KeyCode base, KeyCode modifiers) {
  base &= 0xFF;
  modifiers &= kKeyModifiers;
  if (!base) return 0;
  const bool function = base >= kKeyF1 && base <= kKeyF15;
  // Ctrl or Alt keys hold their character in upper case; a plain
  // character tells Shift by its case alone.
  if (!function && (modifiers & (kKeyCtrl | kKeyAlt)) && base >= 'a' && base <= 'z') base = static_cast<KeyCode>(base - 'a' + 'A');
  if (!function && !(modifiers & (kKeyCtrl | kKeyAlt))) {
    if ((modifiers & kKeyShift) && base >= 'a' && base <= 'z') base = static_cast<KeyCode>(base - 'a' + 'A');
    modifiers = 0;
  }
  return static_cast<KeyCode>(base | modifiers);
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
