#pragma once
// The process entry: the single-instance rule, the hand-over of files to a
// running instance, the built-in unit tests and the application main.

using ApplicationMainFn = int (*)();

inline constexpr const char* kInstanceMutexName = "NorwenTarvexSolids_v8";
inline constexpr const char* kHandOverServiceName = "TarvexSolidsDDESrv";
// How long a second instance keeps trying while the first is still starting.
constexpr int kHandOverConnectWaitMs = 5000;

// Returns the process exit code: 0 on success, non-zero when the start-up or
// the hand-over failed, the unit tests' result with "-unittest".
int WinMain(int argc, char** argv, ApplicationMainFn applicationMain);

// True when another instance holds the lock. The lock is kept until WinMain ends.
bool AcquireSingleInstanceMutex();
void ReleaseSingleInstanceMutex();
// Starts the hand-over service towards the frame window (after the frame exists).
void StartFileHandOverService();
// Sends the command-line files to the running instance; the exit code.
int HandOverToRunningInstance();
bool IsNtBeforeVersion6();
