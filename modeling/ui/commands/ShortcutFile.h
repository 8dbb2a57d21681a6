#pragma once
// Named key sets in the shortcut file "Shortcuts.ini": section "Shortcuts"
// holds "CurKeySetName", the set loaded at start-up; every saved set is one
// section of command name = key text and "<command name>:Strokes" = the
// strokes as decimal numbers, each followed by a comma.
#include <cstdint>
#include <string>

#include "ui/commands/KeySet.h"

// Rebuilds the default rows and applies the saved set of that name (null:
// the set's own name); true when any key or stroke was applied.
bool LoadKeySet(const char* name);
class KeySet;
bool SaveKeySet(KeySet* set);
bool DeleteKeySet(const char* name);
bool GetSavedKeySetName(short Ndx, char* KeySetName, short Size);
bool FirstSavedKeySetName(short* iterator, char* buffer, short size);
bool NextSavedKeySetName(short* iterator, char* buffer, short size);
// The set named by "CurKeySetName", "Shortcuts" without it.
std::string CurrentKeySetNameInFile();
// Command names as entry names: "%", "[", "]", ";" and "=" would end or
// split an entry of the file, so they are written as "%25", "%5B", "%5D",
// "%3B" and "%3D" and read back. A set whose name holds a bracket or a line
// break is not saved (SaveKeySet answers false).
std::string EncodeShortcutEntryName(const std::string& name);
std::string DecodeShortcutEntryName(const std::string& entry);
// The file's path; tests point it elsewhere (empty: the program's own).
std::string ShortcutFilePath();
void SetShortcutFilePathForTesting(const std::string& path);

// Key codes as text: "F1".."F15" for 0xF0..0xFE, else the character, after
// the modifiers held with it ("Ctrl+", "Shift+", "Alt+": "Ctrl+Shift+E",
// "Shift+F9"). The buffer holds at least kKeyTextBytes bytes; reading takes
// the modifiers in any order and letter case and gives 0 for anything that
// is no key. Files written before keys had modifiers read as before.
constexpr int kKeyTextBytes = 24;
void KeyToText(KeyCode key, char* buffer);
KeyCode KeyFromText(const char* text);
// The code of a key (its character or function-key code) with modifiers,
// as KeySet.h describes it: 0 for no key.
KeyCode MakeKeyCode(KeyCode base, KeyCode modifiers);
// Printable ASCII and the function keys; every other byte is no key.
bool IsKeyCharacter(std::uint8_t c);
// Strokes as unsigned decimal; the buffer holds at least 11 bytes. Reading
// gives 0 (no stroke) for a text without leading digits or one past 32 bits.
void StrokeToText(std::uint32_t stroke, char* buffer);
std::uint32_t StrokeFromText(const char* text);
