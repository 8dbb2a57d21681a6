#pragma once
// What the program leaves behind after a crash, all in the private folder
// "Crash" of the user's data folder (readable by the user only): a recovery
// copy of every document with changes not saved, as native model files
// that the next start offers to open, a copy of the
// application log and a plain-text report "ERRORLOG.TXT" without the user's
// name, registers or stack contents. Nothing leaves the machine: the
// problem-report program is started only when it is installed beside the
// program and the user agrees, and it is given the report, never the model.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plat/crash.h"

// The private crash folder, created (mode 0700) when missing; empty when it
// cannot be had.
std::string CRASH_Folder();

const char* CRASH_DescribeException(std::uint32_t code);

// A recovery copy of the current document and of every other drawing
// window's document that holds changes not saved: "CrashRecovery_<time>.pn" for a document never saved,
// "<name>_CrashRecovery_<time>.pn" otherwise, where the time is the month
// from 0, day, hour, minute, second and year from 1900; a name taken already
// gets "_2", "_3" ... before its extension. The current document is written
// last. Beside each copy "<copy>.origin" names the document: its file's
// path and the name its window showed. The paths written; a document that
// could not be written is left out and does not stop the others.
std::vector<std::string> CRASH_SaveRecoveryCopies();

// The recovery copies a crash left, oldest first.
std::vector<std::string> CRASH_ListRecoveryCopies();
// Offers each recovery copy left by a crash, one question each, naming the
// document it keeps (its file name, or the untitled name its window had):
// Yes opens it as that document, with its name and file back and its
// changes not saved (one never saved asks where Save puts it), and removes
// the copy; No removes the copy; Cancel keeps it for the next start. Silent
// runs keep every copy. The number of documents opened.
int CRASH_OfferRecoveryCopies();

// Writes the recovery copy, the log copy, the report and the dump
// "CRASH.DMP" (the fault and the process's memory map), then offers the
// problem report. Runs once per process: later calls write nothing and
// answer 0. 1 when the report was written.
int CRASH_RecordException(const plat::CrashInfo& info, const char* place);

// With the display gone, just before the process ends: the recovery copies
// of the documents with changes, headless, and a line in the log; nothing
// when a fault was recorded already. The number of copies written.
int CRASH_SaveForLostDisplay();

// Whether to start the problem-report program; the shell asks the user, the
// headless default answers no.
using CrashConsentFn = std::function<bool()>;
void CRASH_SetConsent(CrashConsentFn ask);
// The installed question's answer; no when none is installed.
bool CRASH_AskConsent();
// Installs the question as a Yes/No message box; silent runs answer no.
void InstallCrashConsent();

// Runs the program's main under the crash guard; a C++ exception that
// leaves the main is recorded like a fault (code 0xE06D7363). After a crash
// or such an exception the result is 1.
int CRASH_RunGuarded(const std::function<int()>& main, const char* place);
