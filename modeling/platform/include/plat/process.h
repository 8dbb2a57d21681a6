#pragma once
// Process entry: the toolkit application and the command line.
#include <string>

namespace plat {

// Creates the toolkit application (no display and a batch command line pick
// the off-screen platform), calls entry with the rebuilt command line and
// returns its result.
int RunProcess(int argc, char** argv, int (*entry)(const char* cmdLine));

// The command line as one text: program path first, then the arguments, each
// holding a blank put in double quotes.
std::string JoinCommandLine(int argc, const char* const* argv);

// True once the toolkit application exists.
bool ApplicationExists();

}  // namespace plat
