#pragma once
// A file search over a folder and, when asked, its sub-folders.
#include <string>
#include <vector>

// Appends to found the files of folder (with its trailing '/') whose names
// end with ending (every file for an empty ending), as paths relative to the
// folder; with subFolders the files of the sub-folders come first, depth
// first, in name order. Hidden entries (names starting with '.') are skipped.
// True when the folder itself holds a matching file.
bool FindFiles(const std::string& folder, const std::string& ending, std::vector<std::string>& found,
               bool subFolders);
