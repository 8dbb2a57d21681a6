/*
 * Holds the shell's shared flags; a document action is recorded in the application globals, and
 * ToolChanged is raised to interrupt the running tool.
 */
#include "windows/system/ShellGlobals.h"

#include "cad_entities/core/AppContext.h"

std::uint8_t QuitRequested = 0;
std::uint8_t ToolChanged = 0;
short StartupComplete = 0;
int ProgramVersionCode = 0;
int gBuildNumber = 0;

std::uint8_t AbortRequested() {
  // Saved before the clearing, so the caller still gets the 2.
  const std::uint8_t state = ToolChanged;
  if (state == 2) ToolChanged = 0;
  return state;
}

bool IsDocActionPending() {
  return globals && (globals->PendingAction == kDocActionClose || globals->PendingAction == kDocActionQuit);
}

void RequestDocAction(short action) {
  if (globals) globals->PendingAction = action;
  ToolChanged = 1;
}
