/*
 * Keeps two values apart: the stored tool index in gCursorIndex and the cursor in force in
 * globals->ToolCursorMode, which UpdateWindowCursor brings back over the current drawing window.
 * Show is the one place that remembers and applies a shape.
 */
#include "ui/commands/ToolCursor.h"

#include "cad_entities/core/AppContext.h"
#include "preferences/DrawingPrefs.h"

namespace {

short gCursorIndex = kDefaultToolCursor;
short gShown = 0;
CursorShapeFn gShape = nullptr;

void Show(short index) {
  gShown = index;
  if (gShape) gShape(index);
}

short CurrentDrawWindow() { return globals ? globals->CurDrawWindow : -1; }

}  // namespace

void SetCursorShapeFn(CursorShapeFn fn) { gShape = fn; }
short ShownCursor() { return gShown; }
short GetCursorIndex() { return gCursorIndex; }

bool SetCursorIndex(short index) {
  const bool valid = index == 20 || (index >= 22 && index <= 129);
  gCursorIndex = valid ? index : kDefaultToolCursor;
  RefreshToolCursor();
  return valid;
}

void RefreshToolCursor() {
  // The stored index survives while the preference is off, so a refresh after turning it on again
  // brings the tool's cursor back.
  const short cursor = CurrentGeneralPrefs().ToolCursors ? gCursorIndex : 1;
  Show(cursor);
  if (globals) globals->ToolCursorMode = cursor;
}

void SetToolCursorMode(std::uint8_t type, std::uint8_t cursor, short window) {
  if (type == 1) {
    Show(cursor);
    if (window != -1 && globals) globals->ToolCursorMode = cursor;
  } else if (type == 2) {
    RefreshToolCursor();
  } else {
    Show(window == CurrentDrawWindow() && globals ? globals->ToolCursorMode : 0);
  }
}

void UpdateWindowCursor(short window) { SetToolCursorMode(0, 0, window); }
