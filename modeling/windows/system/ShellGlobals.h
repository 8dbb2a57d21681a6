#pragma once
// Process-wide flags of the shell that tools, windows and the main loop share.
#include <cstdint>

// 1 ends the main loop.
extern std::uint8_t QuitRequested;
// The tools' input interrupt: 0 none, 1 tool changed or input interrupted, 2 abort.
extern std::uint8_t ToolChanged;
// ToolChanged as it stands; a 2 is read once and cleared, so that a tool whose
// status-line choice changed ends only its current input and goes on.
std::uint8_t AbortRequested();
// 1 once the application main has built every global object.
extern short StartupComplete;
extern int ProgramVersionCode;
// The program's build number, set at start-up.
extern int gBuildNumber;

// Document actions that the main loop carries out between commands.
constexpr short kDocActionNone = -1;
constexpr short kDocActionClose = 1;
constexpr short kDocActionQuit = 2;
// True while a close or quit waits for the main loop.
bool IsDocActionPending();
// Records a close or quit and makes the running tool return.
void RequestDocAction(short action);
