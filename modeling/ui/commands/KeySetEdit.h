#pragma once
// What the shortcut manager does with the one key set: an edit it can
// cancel, the set's name, rows named by the two parts of their display name
// ("menu:item") and walks over those parts in the set's sorted order. Every
// call answers false (or does nothing) while there is no key set.
#include <cstdint>
#include <vector>

#include "ui/commands/KeySet.h"

bool BeginKeySetEdit();
bool IsKeySetModified();
void EndKeySetEdit(bool commit);

// Null gives the default name "Shortcuts"; names are cut to 63 characters.
void SetKeySetName(const char* name);
bool GetKeySetName(char* buffer, int size);

bool SetKeyByName(const char* menu, const char* item, KeyCode key);
bool AddStrokeByName(const char* menu, const char* item, std::uint32_t stroke);
// Takes one occurrence of the stroke out of the row's list, keeping the
// others in order; false when the row or the stroke is not there.
bool RemoveStrokeByName(const char* menu, const char* item, std::uint32_t stroke);
bool GetKeyByName(const char* menu, const char* item, KeyCode* key, char* hint, int hintSize);
// The row's own stroke list: later changes to the row show through it.
bool GetStrokesByName(const char* menu, const char* item, const std::vector<std::uint32_t>** strokes, char* hint,
                      int hintSize);

// A row's key or strokes with its display name split into its two parts;
// false when the row has no display name.
bool GetRowKeyParts(short index, char* menu, int menuSize, char* item, int itemSize, KeyCode* key, char* hint,
                    int hintSize);
bool GetRowStrokeParts(short index, char* menu, int menuSize, char* item, int itemSize,
                       const std::vector<std::uint32_t>** strokes, char* hint, int hintSize);
// Every row is compared; the last one whose display name matches gives the
// outputs.
bool FindKeyByDisplayName(const char* name, KeyCode* key, char* hint, int hintSize);
bool FindStrokesByDisplayName(const char* name, const std::vector<std::uint32_t>** strokes, char* hint, int hintSize);

// Row `index`'s display name: the menu part (all of a name without a colon)
// and, when there is a colon, the item part after the first one. A buffer
// that is null or of size 0 is left alone.
bool SplitCommandName(short index, char* menu, int menuSize, char* item, int itemSize);
// The menu parts in the set's order, each once while the rows of one menu
// stand together (the comparison is exact: "Edit" and "EDIT" differ).
bool FirstCommandMenuName(short* iterator, char* buffer, int size);
bool NextCommandMenuName(short* iterator, char* buffer, int size);
// The item parts of one menu part, in the set's order.
bool FirstCommandItemName(short* iterator, const char* menu, char* buffer, int size);
bool NextCommandItemName(short* iterator, char* buffer, int size);
