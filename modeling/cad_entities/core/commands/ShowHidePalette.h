#pragma once
// The "Show:" palette (command group 114): seven text buttons that hide
// picked entities, show hidden ones again, show all, invert, show only the
// picked ones and hide or show the parents of picked entities. Each command
// is one undo step; afterwards the selection tool is the current tool.
#include <cstdint>

class PopUpClass;
struct SelectRequest;

extern PopUpClass* gShowHidePalette;

// The palette area builder: creates and registers the palette once.
void BuildShowHidePalette();
// The dispatcher of command group 114: runs the selected item's command,
// then makes the main palette's selection tool current.
void RunShowHideTool();

void HideCommand();
void ShowCommand();
void ShowAllCommand();
void InvertShownCommand();
void ShowOnlyCommand();
void HideParentsCommand();
void ShowParentsCommand();

// The modal pick the commands run: true when the selection holds the
// picks, false when nothing was picked or the tool was interrupted. With
// endWithoutShift a pick made without Shift ends it even when Shift-picks
// came before. Tests and scripted runs install their own.
using ShowHidePicker = bool (*)(const SelectRequest& request, bool endWithoutShift);
void SetShowHidePicker(ShowHidePicker picker);
