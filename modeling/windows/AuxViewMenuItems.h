#pragma once
// The commands of a drawing view's menu, the Change View command, the
// view's properties and pasting into the active view.
class AuxViewClass;
class EntData;

// Runs menu item 1 to 8 on the view; false for any other item.
bool RunAuxViewMenuItem(AuxViewClass* view, int item);
// Delete: the view and its links go, in one undo group; no view is active.
void DeleteAuxView(AuxViewClass* view);
// Flatten: the view's content becomes plain sheet entities, the view and
// its generated content are deleted, in one undo group. The number made.
int FlattenAuxViewToSheet(AuxViewClass* view);
// Records the entity as deleted and marks it so.
void MarkDeletedForUndo(EntData* entity);

// Properties: the values shown in the properties dialog and read back.
void RunAuxViewProperties(AuxViewClass* view);
// Reads back the dialog's values against those it was shown with; false,
// with nothing changed, when a value cannot be taken (a scale of 1e-6 or
// less, or a value that is not a finite number).
struct AuxPropsValues;
bool ApplyAuxViewProperties(AuxViewClass* view, const AuxPropsValues& shown, const AuxPropsValues& chosen);

// The Change View command on the view (nothing for an auxiliary view).
void ChangeAuxViewDirection(AuxViewClass* view);
// Aims the view at a list position of the Change View dialog and names it;
// false, the view unchanged, for the "~" entry or a named view that is gone.
bool ApplyChangeViewPosition(AuxViewClass* view, short position);

// Copies of the clipboard's entities into the view: solids and kernel
// surfaces become sources of a base view, other entities owned copies.
// The number taken.
int PasteIntoAuxView(AuxViewClass* view);

// Installs the menu's commands, the sheet's press handling, Paste into the
// active view and the Change View dialog's Apply.
void InstallAuxViewMouse();
