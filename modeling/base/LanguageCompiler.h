#pragma once
// Compiles a translator's master text (one text per line; the line number is
// the text's id) into a ".lng" file.
#include <string>

// The master text for a base path: the path itself, else with ".csv", else ".txt".
std::string FindMasterText(const std::string& masterBase);

// 1 when the master text was read to its end and the ".lng" file written. The
// file is replaced only then: a failed compile leaves an earlier file as it was.
// The report of the run goes to logPath.
short CompileMasterText(const std::string& masterPath, const std::string& outputPath, const std::string& logPath);
