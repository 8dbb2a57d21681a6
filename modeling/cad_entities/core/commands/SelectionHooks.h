#pragma once
// Puts the commands on the selection where the layers below reach them: the
// Delete key of the tool input, the menus that follow the selection, and the
// selection's forgetting of purged entities. Called once by the shell after
// the tool input's own hooks are set.
void InstallSelectionCommandHooks();
// The Edit menu items these commands serve; false for other items.
bool RunSelectionEditItem(short item);
// The tools of the selection palette: 0 the selection tool, 1 the eye
// dropper, 2 the selection of faces of solids.
void RunSelectionPaletteTool(short item);
