#pragma once
// The one set of shortcut bindings: a row per palette tool and per menu
// command of the default table, each with a key and any number of strokes.
// Keys and strokes are unique across the set; CheckKeyConflict and
// CheckStrokeConflict keep them so for every binding made from outside.
#include <cstdint>
#include <string>
#include <vector>

constexpr int kKeySetRows = 512;
constexpr int kKeyNameBytes = 60;    // display and command names: 59 characters
constexpr int kKeyHintBytes = 100;   // hints: 99 characters
constexpr int kKeySetNameBytes = 64; // set names: 63 characters
constexpr std::uint8_t kKeyF1 = 0xF0;
constexpr std::uint8_t kKeyF15 = 0xFE;
// A key code: its low byte a printable character as typed or 0xF0..0xFE for
// F1..F15 (0 no key), and above it the modifiers held with it. A key with
// Ctrl (or Alt) holds its character in upper case with Shift told apart;
// a plain character holds Shift in its case, so Shift is told only with a
// modifier or a function key.
using KeyCode = std::uint16_t;
constexpr KeyCode kKeyCtrl = 0x100;
constexpr KeyCode kKeyShift = 0x200;
constexpr KeyCode kKeyAlt = 0x400;
constexpr KeyCode kKeyModifiers = kKeyCtrl | kKeyShift | kKeyAlt;

struct KeyCommand {
  char Name[kKeyNameBytes] = {};
  char CommandName[kKeyNameBytes] = {};
  char Hint[kKeyHintBytes] = {};
  KeyCode Key = 0;
  std::vector<std::uint32_t> Strokes;
  std::vector<std::uint32_t> SavedStrokes;
  KeyCode SavedKey = 0;
  std::int16_t Group = 0;
  std::int16_t Item = 0;
  std::int16_t SubItem = -1;
  std::int16_t IsTool = 0;
};

class KeySet {
 public:
  KeySet();
  char Name[kKeySetNameBytes] = {};
  std::int16_t Count = 0;
  std::vector<KeyCommand> Commands;  // always kKeySetRows rows
  std::int16_t Editing = 0;

  // A row whose command name, or else whose display name, is exactly `name`.
  bool Find(const char* name, short* index) const;
  // The row of one command, named by what runs it.
  bool FindCommand(short group, short item, short subItem, short isTool, short* index) const;
  bool SetKey(short index, KeyCode key);
  bool AddStroke(short index, std::uint32_t stroke);

  // Editing that can be cancelled (KeySetEdit.cpp): the keys and strokes of
  // every row are kept when an edit begins and given back when it ends
  // without commit.
  bool BeginEdit();
  // During an edit: whether a key or a stroke list differs from the start.
  bool IsModified() const;
  void EndEdit(bool commit);
  // The row named "menu:item"; false for a missing part or a joined name
  // longer than a display name holds.
  bool FindByMenuItem(const char* menu, const char* item, short* index) const;
  // A row's display name (into `name`), key or stroke list and hint (into
  // `hint`); each output only when given. The stroke list is the row's own.
  bool GetRowKey(short index, char* name, int nameSize, KeyCode* key, char* hint, int hintSize) const;
  bool GetRowStrokes(short index, char* name, int nameSize, const std::vector<std::uint32_t>** strokes, char* hint,
                     int hintSize) const;
};

extern KeySet* gKeySet;

void InstallKeySet();
void ReleaseKeySet();
void BuildKeyCommands(short reset);
// Adds the row of (group, item, sub-item, tool flag), or updates it when the
// set has it. Texts longer than their fields are cut at a character boundary.
void AddKeyCommand(short group, short item, short subItem, short isTool, KeyCode key, const char* name,
                   const char* commandName, const char* hint, short clearStrokes);
void SortKeyCommands();
// The rows of the default menu table.
void AddMenuKeyCommands();
bool RunShortcutKey(KeyCode key);
bool RunShortcutStroke(std::uint32_t stroke);
void RunKeyCommand(short index);
bool GetToolShortcutKey(short group, short subItem, short item, KeyCode* key);
bool CheckKeyConflict(KeyCode key, short ask, short take);
bool CheckStrokeConflict(std::uint32_t stroke, short ask, short take);

// Copies at most size - 1 bytes of `text`, never ending inside a UTF-8
// character; always terminated.
void CopyKeyText(char* dest, int size, const char* text);

// The default menu table: its size, and the name a row is stored under in
// the shortcut file.
int MenuKeyRowCount();
std::string MenuKeyEntryName(int row);
