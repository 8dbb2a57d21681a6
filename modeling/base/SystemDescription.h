#pragma once
// What the program tells about the machine it runs on (support e-mails,
// problem reports), the program file's own path and name, and the help
// files shown by the desktop.
#include <string>

struct SystemDescription {
  std::string OperatingSystem;
  std::string Processor;
  std::string TotalMemoryMB;
  std::string AvailableMemoryMB;
  std::string DataFolderWritable;  // "yes" or "no"
  std::string CommonAppDataFolder;
  std::string UserAppDataFolder;
};

// Fills every field; answers 1.
int FillSystemDescription(SystemDescription& record);
// The processor's name for the machine name the system reports ("x86_64",
// "i686", ...), with " (xN)" for N processors above 1; empty for a machine
// the program does not name.
std::string ProcessorText(const std::string& machine, long processors);

// The full path of the program file, found once and kept; "Unknown" when
// the system gives none.
const std::string& GetProgramPath();
// The program file's name without its folder.
std::string GetProgramFileName();
// The major number of the operating system's release, 0 when it cannot be read.
int GetOSMajorVersion();

// Shows a help file with the desktop's viewer: its contents, or its search
// when contents is false (viewers that have no search show it from the
// start). False for an empty name, a missing file or a refused request.
bool ShowHtmlHelp(const std::string& path, bool contents);
