#pragma once
// The shell's side of the file dialog: the path request that asks the
// file-dialog program, the paint-only pump that runs while it waits, and the
// drain of the event queue after it.
#include <cstdint>
#include <string>
#include <vector>

#include "base/document/FileDialog.h"

#include "plat/path_request.h"

// Asks the program named in the request for a path; false when no dialog
// could be shown (the program is missing or misbehaved). A request too long
// for its message, or a program that never connects, is a cancel.
bool RequestFilePath(FileDialog::PathRequest& request);

// Exported by the program for outside callers: the request record (its
// reply emptied first, always terminated) and a pointer to the owner
// window's number. -1 when no socket could be made; else the answer's
// length + 1 (1 for a cancel).
extern "C" __attribute__((visibility("default"))) int xGetPath(plat::PathRequestRecord* record,
                                                                const std::int32_t* owner);

// While a path request waits: repaints the program's windows and leaves
// every other message queued for later.
extern "C" __attribute__((visibility("default"))) void dispatchPeekOpenDlg();

// Takes what is waiting in the event queue, until the pump reports it empty.
void DrainEventQueue();

// Installs RequestFilePath and DrainEventQueue as the file dialog's requester.
void InstallPathRequest();

// Starts the solid-model converter on a file: the path and the version code
// go as separate arguments, never through a shell. False when it could not
// be started.
bool LaunchParasolidConverter(const std::string& path, int versionIndex, bool flag);
// The converter's argument list for a file.
std::vector<std::string> ParasolidConverterArguments(const std::string& path, int versionIndex, bool flag);
