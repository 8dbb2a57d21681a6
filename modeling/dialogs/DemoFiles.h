#pragma once
// The demonstration journals and movies shipped in the demo folder: a
// "Common" sub-folder and one sub-folder per product edition.
#include <string>
#include <vector>

constexpr int kDemoEditions = 3;
// "Tavik", "Ulvar", "Pelmor" for editions 1 to 3; empty for others.
const char* DemoEditionWord(int edition);

enum class DemoKind { None, Journal, Movie };
// By the name's final extension, in any case: ".mj" and ".wj" journals,
// ".mov" movies.
DemoKind DemoFileKind(const std::string& name);

// Names of the demo files in folder + "Common/", then in folder + the
// edition's word + "/": regular files that are not hidden, with a demo
// extension, in name order within each sub-folder.
std::vector<std::string> ListDemoFiles(const std::string& demoFolder, int edition);

// The folder the named file is played from: the "Common" sub-folder when it
// holds a regular file of that name, else the edition's sub-folder.
std::string DemoResolveFolder(int edition, const std::string& name, const std::string& demoFolder);

// Hands folder + name to the desktop's viewer: only an existing regular
// movie file that is not executable. False when refused or not opened.
bool PlayMovieFile(const std::string& name, const std::string& folder);
