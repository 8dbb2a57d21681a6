/*
 * Keeps a cancellable edit of the key set and turns menu and item names into rows. An edit copies
 * each row's key and strokes beside the live ones; changes go straight to the live values, and
 * ending the edit drops the copies or puts them back. Calls by name join the two parts, look up
 * the row and hand its index to the row methods. The walks keep no state but the caller's
 * iterator, a row index, so a First call must precede Next and the rows must not be reordered in
 * between. They also expect the rows of one menu to stand together, with unnamed rows last.
 */
#include "ui/commands/KeySetEdit.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ui/commands/KeySet.h"

namespace {

bool ValidRow(short index) { return index >= 0 && index < kKeySetRows; }

// Checks neither the set nor the index; callers test gKeySet and the range first.
const KeyCommand& Row(short index) { return gKeySet->Commands[static_cast<std::size_t>(index)]; }

void CopyOut(char* buffer, int size, const char* text) {
  if (buffer && size > 0) CopyKeyText(buffer, size, text);
}

// The menu part of a display name: all of it up to the first colon.
std::string MenuPart(const char* name) {
  const char* colon = std::strchr(name, ':');
  return colon ? std::string(name, static_cast<std::size_t>(colon - name)) : std::string(name);
}

// Whether `name` begins with `menu` followed by a colon.
bool InMenu(const char* name, const std::string& menu) {
  // The strncmp match proves that `name` is at least as long as `menu`, so reading
  // name[menu.size()] stays inside the text. The colon test keeps "Edit" from matching
  // "Editor:Cut", where that character is 'o'.
  return std::strncmp(name, menu.c_str(), menu.size()) == 0 && name[menu.size()] == ':';
}

bool FindRow(const char* menu, const char* item, short* index) {
  return gKeySet && gKeySet->FindByMenuItem(menu, item, index);
}

}  // namespace

bool KeySet::BeginEdit() {
  // A second begin is refused because it would overwrite the kept values with half-edited ones,
  // and a cancel could no longer reach the start.
  if (Count <= 0 || Editing) return false;
  Editing = 1;
  // Covers all the rows, not just the first Count, as the comparison and the restore do.
  for (KeyCommand& row : Commands) {
    row.SavedKey = row.Key;
    row.SavedStrokes = row.Strokes;
  }
  return true;
}

bool KeySet::IsModified() const {
  if (!Editing) return false;
  // The vectors compare by order too: strokes {5, 9} against a kept {9, 5} count as a change.
  for (const KeyCommand& row : Commands)
    if (row.Key != row.SavedKey || row.Strokes != row.SavedStrokes) return true;
  return false;
}

void KeySet::EndEdit(bool commit) {
  if (!Editing) return;
  // After a cancel the kept copies stay in the rows; with Editing at 0 IsModified ignores them,
  // and the next BeginEdit overwrites them.
  Editing = 0;
  for (KeyCommand& row : Commands) {
    if (commit) {
      row.SavedKey = 0;
      row.SavedStrokes.clear();
    } else {
      row.Key = row.SavedKey;
      row.Strokes = row.SavedStrokes;
    }
  }
}

bool KeySet::FindByMenuItem(const char* menu, const char* item, short* index) const {
  if (!menu || !item) return false;
  // The colon takes one character: parts of 58 characters together make a name of 59, the longest
  // that fits, and 59 are refused.
  if (std::strlen(menu) + std::strlen(item) >= kKeyNameBytes - 1) return false;
  const std::string joined = std::string(menu) + ":" + item;
  return Find(joined.c_str(), index);
}

bool KeySet::GetRowKey(short index, char* name, int nameSize, KeyCode* key, char* hint, int hintSize) const {
  if (!ValidRow(index)) return false;
  const KeyCommand& row = Commands[static_cast<std::size_t>(index)];
  CopyOut(name, nameSize, row.Name);
  if (key) *key = row.Key;
  CopyOut(hint, hintSize, row.Hint);
  return true;
}

bool KeySet::GetRowStrokes(short index, char* name, int nameSize, const std::vector<std::uint32_t>** strokes,
                           char* hint, int hintSize) const {
  if (!ValidRow(index)) return false;
  const KeyCommand& row = Commands[static_cast<std::size_t>(index)];
  CopyOut(name, nameSize, row.Name);
  // Hands out the address of the vector inside Commands, not a copy. It belongs to the slot, so it
  // is good only while Commands keeps its storage, and after a reordering it may show another
  // command's strokes.
  if (strokes) *strokes = &row.Strokes;
  CopyOut(hint, hintSize, row.Hint);
  return true;
}

bool BeginKeySetEdit() { return gKeySet && gKeySet->BeginEdit(); }

bool IsKeySetModified() { return gKeySet && gKeySet->IsModified(); }

void EndKeySetEdit(bool commit) {
  if (gKeySet) gKeySet->EndEdit(commit);
}

void SetKeySetName(const char* name) {
  if (gKeySet) CopyKeyText(gKeySet->Name, sizeof gKeySet->Name, name ? name : "Shortcuts");
}

bool GetKeySetName(char* buffer, int size) {
  if (!gKeySet || !buffer || size <= 0) return false;
  CopyKeyText(buffer, size, gKeySet->Name);
  return true;
}

bool SetKeyByName(const char* menu, const char* item, KeyCode key) {
  short index = 0;
  return FindRow(menu, item, &index) && gKeySet->SetKey(index, key);
}

bool AddStrokeByName(const char* menu, const char* item, std::uint32_t stroke) {
  short index = 0;
  return FindRow(menu, item, &index) && gKeySet->AddStroke(index, stroke);
}

bool RemoveStrokeByName(const char* menu, const char* item, std::uint32_t stroke) {
  short index = 0;
  if (!FindRow(menu, item, &index)) return false;
  // Edits the live list directly. Pointers to the vector stay good, but the erase invalidates
  // iterators and element pointers from the removed stroke onward.
  std::vector<std::uint32_t>& strokes = gKeySet->Commands[static_cast<std::size_t>(index)].Strokes;
  const auto at = std::find(strokes.begin(), strokes.end(), stroke);
  if (at == strokes.end()) return false;
  strokes.erase(at);
  return true;
}

bool GetKeyByName(const char* menu, const char* item, KeyCode* key, char* hint, int hintSize) {
  short index = 0;
  return FindRow(menu, item, &index) && gKeySet->GetRowKey(index, nullptr, 0, key, hint, hintSize);
}

bool GetStrokesByName(const char* menu, const char* item, const std::vector<std::uint32_t>** strokes, char* hint,
                      int hintSize) {
  short index = 0;
  return FindRow(menu, item, &index) && gKeySet->GetRowStrokes(index, nullptr, 0, strokes, hint, hintSize);
}

bool GetRowKeyParts(short index, char* menu, int menuSize, char* item, int itemSize, KeyCode* key, char* hint,
                    int hintSize) {
  // The key and hint are written before the name is split, so a row without a display name returns
  // false with those two outputs already changed.
  return gKeySet && gKeySet->GetRowKey(index, nullptr, 0, key, hint, hintSize) &&
         SplitCommandName(index, menu, menuSize, item, itemSize);
}

bool GetRowStrokeParts(short index, char* menu, int menuSize, char* item, int itemSize,
                       const std::vector<std::uint32_t>** strokes, char* hint, int hintSize) {
  return gKeySet && gKeySet->GetRowStrokes(index, nullptr, 0, strokes, hint, hintSize) &&
         SplitCommandName(index, menu, menuSize, item, itemSize);
}

namespace {

// Calls `give` for each match in rising row order, so a later match overwrites an earlier one:
// with matches in rows 4 and 9, the outputs end up holding row 9's values.
template <typename Give>
bool FindByDisplayName(const char* name, Give give) {
  if (!gKeySet || !name) return false;
  bool found = false;
  for (short i = 0; i < kKeySetRows; ++i)
    if (std::strcmp(Row(i).Name, name) == 0) {
      give(i);
      found = true;
    }
  return found;
}

}  // namespace

bool FindKeyByDisplayName(const char* name, KeyCode* key, char* hint, int hintSize) {
  return FindByDisplayName(name, [&](short i) { gKeySet->GetRowKey(i, nullptr, 0, key, hint, hintSize); });
}

bool FindStrokesByDisplayName(const char* name, const std::vector<std::uint32_t>** strokes, char* hint, int hintSize) {
  return FindByDisplayName(name, [&](short i) { gKeySet->GetRowStrokes(i, nullptr, 0, strokes, hint, hintSize); });
}

bool SplitCommandName(short index, char* menu, int menuSize, char* item, int itemSize) {
  if (!gKeySet || !ValidRow(index)) return false;
  const char* name = Row(index).Name;
  if (!*name) return false;
  if (menu && menuSize > 0) CopyKeyText(menu, menuSize, MenuPart(name).c_str());
  // Only the first colon divides: "Edit:Paste:Special" gives "Edit" and "Paste:Special". Without a
  // colon the item buffer keeps its old contents while the call still returns true.
  const char* colon = std::strchr(name, ':');
  if (item && itemSize > 0 && colon) CopyKeyText(item, itemSize, colon + 1);
  return true;
}

bool FirstCommandMenuName(short* iterator, char* buffer, int size) {
  if (!iterator) return false;
  *iterator = 0;
  return SplitCommandName(0, buffer, size, nullptr, 0);
}

bool NextCommandMenuName(short* iterator, char* buffer, int size) {
  if (!gKeySet || !iterator || !ValidRow(*iterator) || !*Row(*iterator).Name) return false;
  const std::string current = MenuPart(Row(*iterator).Name);
  // Compares with the menu part of the row the iterator stands on, skipping its remaining rows.
  // The iterator moves only on success, so after the last menu it still names that menu's first
  // row.
  for (short i = static_cast<short>(*iterator + 1); i < kKeySetRows; ++i) {
    if (!*Row(i).Name) return false;
    if (MenuPart(Row(i).Name) != current) {
      *iterator = i;
      return SplitCommandName(i, buffer, size, nullptr, 0);
    }
  }
  return false;
}

bool FirstCommandItemName(short* iterator, const char* menu, char* buffer, int size) {
  if (!gKeySet || !iterator || !menu || std::strlen(menu) >= kKeyNameBytes - 1) return false;
  const std::string wanted(menu);
  // Hops from menu to menu with null buffers, moving only the caller's iterator. A match leaves it
  // on the menu's first row, where NextCommandItemName carries on; a failed search leaves it on
  // the last menu reached.
  for (bool more = FirstCommandMenuName(iterator, nullptr, 0); more; more = NextCommandMenuName(iterator, nullptr, 0))
    if (InMenu(Row(*iterator).Name, wanted)) return SplitCommandName(*iterator, nullptr, 0, buffer, size);
  return false;
}

bool NextCommandItemName(short* iterator, char* buffer, int size) {
  // Both rows are checked because the iterator may stand on the last one: from 511 the next would
  // be 512, past the end.
  if (!gKeySet || !iterator || !ValidRow(*iterator) || !ValidRow(static_cast<short>(*iterator + 1))) return false;
  const std::string menu = MenuPart(Row(*iterator).Name);
  const short next = static_cast<short>(*iterator + 1);
  if (!InMenu(Row(next).Name, menu)) return false;
  *iterator = next;
  return SplitCommandName(next, nullptr, 0, buffer, size);
}
