#pragma once
// Every tool palette of the program, built once at start-up (the solid
// kernel is started among them) and destroyed once at the end.
#include <cstdint>

class zolTimer;

// The timer after which a tooltip shows over a palette button.
extern zolTimer* ToolTipTimer;
int ToolTipTimerFired(std::int32_t code);

void BuildAllPalettes();
void CreateToolPalettes();
void DestroyToolPalettes();
