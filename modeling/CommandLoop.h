#pragma once
// The main command loop: one command (group, item) at a time until the
// program is asked to quit, with pending close and quit actions carried out
// between commands.
#include "windows/system/DrawTarget.h"

extern short LastPaletteGroup;
extern short LastPaletteItem;

void RunMainLoop();
void DispatchCommand(short group, short item);
void RunMainPaletteLoop(short item);
// One pass of the main palette's tool of that position.
void RunMainTool(short item);
void RunSurfacePaletteLoop(short item);
void RunSolidPaletteLoop(short item);
void RunViewCommand(short item);
void DoPendingDocAction();
void CheckMemoryWhenIdle();
