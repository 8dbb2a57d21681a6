#pragma once
// Symbol edit mode: the members of one definition are edited in place in the
// current drawing window. While it is on, the window works on an undo
// manager of its own (its own one is set aside and put back at the end, so
// edits made inside the mode cannot be undone afterwards), only the layers
// "SymbolDisLayer" (the members being edited) and "SymbolConLayer" (what the
// user draws, current) are shown, the layer menu's first four items are
// greyed and a corner button ends the mode. Ending it makes everything drawn
// on "SymbolConLayer" a member; every instance then shows the new members.
#include <cstdint>

class EntData;
class SymbolClass;

// The definition being edited; null outside the mode.
SymbolClass* EditedSymbolDefinition();

// A new, empty definition at the origin, edited at once. False when it could
// not be made.
bool NewSymbolCommand();
// Edits the definition, or without one the current definition
// (SymbolClass::GetDefinitionAt); nothing without either. A mode already on
// ends first.
bool EditSymbolCommand(SymbolClass* definition);
// Ends the mode: gathers the new members, puts the members back on the
// store layer, gives the window its undo manager, layers and menus back.
// Nothing when no definition is edited.
void EndSymbolEdit();
// Deletes the current definition and its members, asking first when it has
// instances; the instances stay and show nothing. False when there was none
// or the question was answered no.
bool DeleteSymbolCommand();
// The Symbol Manager's New, Edit and Delete run the commands above; after
// New or Edit the selection tool comes next.
void InstallSymbolManagerHooks();

// editable 1: the edited definition and its live members onto
// "SymbolDisLayer", not owned; 0: onto the store layer, owned.
void SetSymbolMembersEditable(short editable);
// Links every live entity of the current list on "SymbolConLayer" (but the
// definition and its members) to the edited definition as a member; the
// count linked.
int GatherSymbolMembers();

// A member of a symbol definition (of the definition itself, or of an
// instance's) replaced by copies of the selected entities, in one undo
// group: the member is deleted and the copies become members; the layers
// and the Layer Manager's listed layers are left as they were. The number of
// members added; 0 when nothing was selected or the symbol has no
// definition.
int ReplaceSymbolMember(EntData* member, SymbolClass* symbol);

// The corner button in the current drawing window while the mode is on:
// with draw set it draws picture 310 in the window's lower right 89-pixel
// square; otherwise a click at (x, y) on the button (outside the two strips
// along its upper left corner) ends the mode and answers true.
bool SymbolEditButton(short x, short y, short draw);
// The same click test for a window of the given client size.
bool SymbolEditButtonIn(short x, short y, short width, short height);
