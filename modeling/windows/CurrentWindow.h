#pragma once
// The window the program draws in now, as the application context holds it.
#include "cad_entities/core/AppContext.h"
#include "windows/system/Window.h"

// Its slot; -1 without an application context.
inline short CurrentWindow() { return globals ? globals->CurDrawWindow : -1; }

// The current window when it is a drawing window.
inline Window* CurrentDrawingWindow() {
  Window* rec = globals ? Window::Get(globals->CurDrawWindow) : nullptr;
  return rec && rec->kind == kDrawingWindow ? rec : nullptr;
}

// Whether the Ctrl key is held as the last event left it.
inline bool CtrlHeldNow() { return globals && globals->CtrlDownTime > 0; }
