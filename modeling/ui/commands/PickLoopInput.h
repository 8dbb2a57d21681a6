#pragma once
// Connects the selection's pick loop to the tool input of the drawing
// windows: tool events, the dragged pick rectangle, the drafting
// assistant's switch, tool cursors, status prompts and the highlight of
// faces and edges.
void InstallPickLoopHooks();
