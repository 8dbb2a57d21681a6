#pragma once
// The symbol palette (command group 140) and its tools: placing instances of
// the current definition with one point or two, and the palette's commands
// that make, edit and delete definitions (cad_entities/core/commands/
// SymbolEditMode.h holds the edit mode itself).
class PopUpClass;

// Builds the palette under the main palette, once; its window id.
short CreateSymbolPalette();
// The palette; null while it is not built.
PopUpClass* SymbolPalette();

// Group 140: item 20 a new definition, 21 editing the current one, 22
// deleting it; any other item runs the palette's loop.
void SymbolPaletteDispatch(short item);
// Runs the palette's current tool until the tool changes.
void SymbolPaletteLoop();
// Places an instance of the current definition by one point (the rotation
// turns it) or two (turned towards the second point).
void PlaceSymbolTool(short pointCount);

// Runs the Symbol Manager while a placement waits for its points (the Ctrl
// key tapped), so that the placement starts again with the definition
// chosen there. 0 when it ran, else 1.
short PlaceSymbolCtrlHook(short code);
