// The shortcut key set: filling, finding, running and keeping bindings unique.
#include "ui/commands/KeySet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "preferences/DrawingPrefs.h"
#include "ui/commands/MenuBars.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ShortcutFile.h"
#include "windows/system/ShellGlobals.h"

// Owned by InstallKeySet and ReleaseKeySet. While it is null, the functions that work on it do
// nothing or answer false.
KeySet* gKeySet = nullptr;

namespace {

bool ShortcutsOn() { return CurrentGeneralPrefs().ShortCutKeys != 0; }

// Upper-cases ASCII letters only, so the order is the same under every locale.
int AsciiUpper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// Compares bytes as unsigned, so non-ASCII characters sort after ASCII ones, and a shorter name
// sorts before a longer one that begins with it. "abc" against "ABD" gives 67 - 68 = -1.
int UpperCompare(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const int ca = AsciiUpper(static_cast<unsigned char>(*a));
    const int cb = AsciiUpper(static_cast<unsigned char>(*b));
    if (ca != cb || ca == 0) return ca - cb;
  }
}

void RunMenuRow(short group, short item) {
  // Packs menu and item into one number: menu 142, item 128 becomes 36480.
  const std::int32_t id = group * 256 + item;
  for (zolMenuBar* bar : {gMenuBar, gNoDocumentMenuBar}) {
    if (!bar || !bar->IsInstalled()) continue;
    // Only the first installed bar gets the command, and the general handler runs only when that
    // bar answers 0, so one key never runs a command twice.
    if (bar->DispatchCommand(id) == 0) {
      if (MenuCommandHandler handler = CurrentMenuCommandHandler()) handler(group, item);
    }
    return;
  }
}

}  // namespace

// Always terminates the text when there is room for a byte. With size 4, "ab" followed by a
// two-byte character is first cut to 3 bytes; the byte after the cut is a continuation byte, so
// the length drops to 2 and "ab" is copied.
void CopyKeyText(char* dest, int size, const char* text) {
  if (!dest || size <= 0) return;
  if (!text) text = "";
  std::size_t n = std::strlen(text);
  if (n > static_cast<std::size_t>(size - 1)) {
    n = static_cast<std::size_t>(size - 1);
    // Back off over continuation bytes so no character is cut in two.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(dest, text, n);
  dest[n] = 0;
}

// All rows are allocated at once; Count tells how many of them are in use.
KeySet::KeySet() : Commands(kKeySetRows) { CopyKeyText(Name, sizeof Name, "Shortcuts"); }

bool KeySet::Find(const char* name, short* index) const {
  if (!name) return false;
  for (short i = 0; i < Count; ++i) {
    const KeyCommand& row = Commands[static_cast<std::size_t>(i)];
    if (std::strcmp(row.CommandName, name) == 0 || std::strcmp(row.Name, name) == 0) {
      if (index) *index = i;
      return true;
    }
  }
  return false;
}

// Leaves *index untouched when nothing matches, which AddKeyCommand relies on. The tool flags are
// compared as true or false, not by value.
bool KeySet::FindCommand(short group, short item, short subItem, short isTool, short* index) const {
  for (short i = 0; i < Count; ++i) {
    const KeyCommand& row = Commands[static_cast<std::size_t>(i)];
    if (row.Group == group && row.Item == item && row.SubItem == subItem && (row.IsTool != 0) == (isTool != 0)) {
      if (index) *index = i;
      return true;
    }
  }
  return false;
}

bool KeySet::SetKey(short index, KeyCode key) {
  // Bounded by the allocated rows, not by Count: a row past Count can be written, but the searches
  // do not see it until Count covers it.
  if (index < 0 || index >= kKeySetRows) return false;
  Commands[static_cast<std::size_t>(index)].Key = key;
  return true;
}

bool KeySet::AddStroke(short index, std::uint32_t stroke) {
  if (index < 0 || index >= kKeySetRows) return false;
  Commands[static_cast<std::size_t>(index)].Strokes.push_back(stroke);
  return true;
}

void InstallKeySet() {
  if (gKeySet) return;
  gKeySet = new KeySet;
  const std::string name = CurrentKeySetNameInFile();
  CopyKeyText(gKeySet->Name, sizeof gKeySet->Name, name.c_str());
  LoadKeySet(gKeySet->Name);
  SortKeyCommands();
}

void ReleaseKeySet() {
  delete gKeySet;
  gKeySet = nullptr;
}

// Palette rows are entered with key 0 and their strokes cleared, so a row that already exists
// loses its bindings even when reset is 0. The final sort changes row indices, so none may be kept
// across this call.
void BuildKeyCommands(short reset) {
  if (!gKeySet) return;
  if (reset) {
    for (KeyCommand& row : gKeySet->Commands) row = KeyCommand{};
    gKeySet->Count = 0;
  }
  for (PopUpClass* p : PaletteTable) {
    if (!p) continue;
    for (short j = 0; j < p->NumItems; ++j) {
      // The text lists may be shorter than NumItems; a missing entry reads as an empty string.
      const auto at = [j](const std::vector<std::string>& v) {
        return static_cast<std::size_t>(j) < v.size() ? v[static_cast<std::size_t>(j)] : std::string();
      };
      // A cell without a name of its own (a colour, a pattern) is no
      // command: hundreds of them would take the rows of the menu commands.
      const std::string itemName = at(p->ItemNames);
      if (itemName.empty()) continue;
      // The display name is "palette:tool" like a menu row's, also where
      // the palette's shown title has no colon of its own.
      std::string title = p->Title;
      if (!title.empty() && title.back() != ':') title += ':';
      const std::string name = title + itemName;
      const std::string command = p->EnglishTitle + at(p->CommandNames);
      short group = p->MenuId, item = j, sub = -1;
      // A tool in a sub-palette is filed under its parent: the parent's menu, the parent's cell
      // that opens this palette, then the tool's own position.
      if (p->ParentId != -1) {
        group = p->ParentId;
        item = PopUpClass::FindItemByValue(p->ParentId, p->MenuId);
        sub = j;
      }
      AddKeyCommand(group, item, sub, p->IsToolPalette, 0, name.c_str(), command.c_str(), at(p->ToolTips).c_str(),
                    1);
    }
  }
  AddMenuKeyCommands();
  SortKeyCommands();
}

void AddKeyCommand(short group, short item, short subItem, short isTool, KeyCode key, const char* name,
                   const char* commandName, const char* hint, short clearStrokes) {
  if (!gKeySet || !name || !*name) return;
  // A command is known by what runs it: rows whose names come out equal in
  // some language stay apart.
  short index = gKeySet->Count;
  gKeySet->FindCommand(group, item, subItem, isTool, &index);
  if (index >= kKeySetRows) return;
  KeyCommand& row = gKeySet->Commands[static_cast<std::size_t>(index)];
  row.Key = key;
  if (clearStrokes) row.Strokes.clear();
  row.Group = group;
  row.Item = item;
  row.SubItem = subItem;
  row.IsTool = isTool;
  CopyKeyText(row.Name, sizeof row.Name, name);
  CopyKeyText(row.CommandName, sizeof row.CommandName, commandName);
  CopyKeyText(row.Hint, sizeof row.Hint, hint);
  if (index == gKeySet->Count) ++gKeySet->Count;
}

void SortKeyCommands() {
  if (!gKeySet) return;
  // The rows are large: their order is found first and each row moves once.
  std::vector<KeyCommand>& rows = gKeySet->Commands;
  std::vector<std::size_t> order(static_cast<std::size_t>(gKeySet->Count));
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Rows with equal names keep their previous order.
  std::stable_sort(order.begin(), order.end(),
                   [&rows](std::size_t a, std::size_t b) { return UpperCompare(rows[a].Name, rows[b].Name) < 0; });
  // Row `order[i]` goes to place i: each cycle of the permutation is walked
  // once, holding one row aside.
  std::vector<bool> placed(order.size(), false);
  for (std::size_t start = 0; start < order.size(); ++start) {
    if (placed[start] || order[start] == start) continue;
    // With rows C, A, B the order is 1, 2, 0: C is held aside, A moves to place 0, B to place 1,
    // and C lands in place 2, where the cycle closes.
    KeyCommand held = std::move(rows[start]);
    std::size_t at = start;
    while (order[at] != start) {
      rows[at] = std::move(rows[order[at]]);
      placed[at] = true;
      at = order[at];
    }
    rows[at] = std::move(held);
    placed[at] = true;
  }
}

bool RunShortcutKey(KeyCode key) {
  // Key 0 marks a row without a shortcut, so it must be refused here or it would run the first
  // unbound command.
  if (!gKeySet || !ShortcutsOn() || key == 0) return false;
  for (short i = 0; i < gKeySet->Count; ++i) {
    if (gKeySet->Commands[static_cast<std::size_t>(i)].Key == key) {
      RunKeyCommand(i);
      return true;
    }
  }
  return false;
}

bool RunShortcutStroke(std::uint32_t stroke) {
  if (!gKeySet || !ShortcutsOn() || stroke == 0) return false;
  for (short i = 0; i < gKeySet->Count; ++i) {
    const auto& strokes = gKeySet->Commands[static_cast<std::size_t>(i)].Strokes;
    if (std::find(strokes.begin(), strokes.end(), stroke) != strokes.end()) {
      RunKeyCommand(i);
      return true;
    }
  }
  return false;
}

void RunKeyCommand(short index) {
  if (!gKeySet || index < 0 || index >= gKeySet->Count) return;
  // A copy, because running the command may rebuild or sort the table under a reference.
  const KeyCommand row = gKeySet->Commands[static_cast<std::size_t>(index)];
  if (!row.IsTool) {
    RunMenuRow(row.Group, row.Item);
    return;
  }
  if (globals) {
    globals->CommandGroup = row.Group;
    globals->CommandItem = row.Item;
    // Stored as one byte, so -1, meaning no sub-item, becomes 255.
    globals->CommandSubItem = static_cast<std::uint8_t>(row.SubItem & 0xFF);
  }
  ToolChanged = 1;
  // The sub-palette's choice is made before its parent cell is selected.
  if (row.SubItem != -1) SelectSubPaletteItem(row.Group, row.Item, row.SubItem);
  SelectPaletteItem(row.Group, row.Item);
}

// Takes subItem before item, the reverse of FindCommand. A matching row without a key is passed
// over and the search goes on.
bool GetToolShortcutKey(short group, short subItem, short item, KeyCode* key) {
  if (!gKeySet || !key || !ShortcutsOn()) return false;
  for (short i = 0; i < gKeySet->Count; ++i) {
    const KeyCommand& row = gKeySet->Commands[static_cast<std::size_t>(i)];
    if (row.Group == group && row.Item == item && row.SubItem == subItem && row.Key != 0) {
      *key = row.Key;
      return true;
    }
  }
  return false;
}

namespace {

// Whether the caller may take what `holder` has, asking when told to.
bool MayTake(const char* what, const char* holder, short ask, short take) {
  // Without asking, take alone decides and nothing is shown. With asking, take 0 only reports who
  // holds the binding and refuses.
  if (!ask) return take != 0;
  const std::string title = LanguageText(4166);
  const std::string bound = LanguageText(4167);
  // The 512 extra bytes hold the quotes and the question; snprintf cuts anything longer.
  std::vector<char> text(std::strlen(what) + std::strlen(holder) + bound.size() + 512);
  if (take) {
    const std::string question = LanguageText(4168);
    std::snprintf(text.data(), text.size(), "'%s' %s '%s'%c %s", what, bound.c_str(), holder, 10,
                  question.c_str());
    return ShowMessageBox(kMessageBoxQuestion, text.data(), title.c_str());
  }
  std::snprintf(text.data(), text.size(), "%s '%s'", bound.c_str(), holder);
  ShowMessageBox(kMessageBoxInformation, text.data(), title.c_str());
  return false;
}

}  // namespace

// True means the key is free on return, either because no row had it or because its holder gave it
// up. With ask and take both 0 this is a silent test that changes nothing.
bool CheckKeyConflict(KeyCode key, short ask, short take) {
  if (!gKeySet) return false;
  for (short i = 0; i < gKeySet->Count; ++i) {
    KeyCommand& row = gKeySet->Commands[static_cast<std::size_t>(i)];
    if (row.Key != key) continue;
    char keyText[kKeyTextBytes];
    KeyToText(key, keyText);
    if (!MayTake(keyText, row.Name, ask, take)) return false;
    row.Key = 0;
    return true;
  }
  return true;
}

bool CheckStrokeConflict(std::uint32_t stroke, short ask, short take) {
  if (!gKeySet) return false;
  for (short i = 0; i < gKeySet->Count; ++i) {
    KeyCommand& row = gKeySet->Commands[static_cast<std::size_t>(i)];
    auto at = std::find(row.Strokes.begin(), row.Strokes.end(), stroke);
    if (at == row.Strokes.end()) continue;
    char strokeText[16];
    StrokeToText(stroke, strokeText);
    if (!MayTake(strokeText, row.Name, ask, take)) return false;
    // Only this stroke is removed; the row keeps its key and its other strokes.
    row.Strokes.erase(at);
    return true;
  }
  return true;
}
