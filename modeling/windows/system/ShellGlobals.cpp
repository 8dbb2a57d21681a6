#include "windows/system/ShellGlobals.h"

#include "cad_entities/core/AppContext.h"

std::uint8_t QuitRequested = 0;
std::uint8_t ToolChanged = 0;
short StartupComplete = 0;
int ProgramVersionCode = 0;

bool IsDocActionPending() {
  return globals && (globals->PendingAction == kDocActionClose || globals->PendingAction == kDocActionQuit);
}

void RequestDocAction(short action) {
  if (globals) globals->PendingAction = action;
  ToolChanged = 1;
}
