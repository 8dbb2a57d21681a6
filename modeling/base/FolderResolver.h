#pragma once
// Turns a folder code and a file name into one path, searching the per-user,
// common, custom and installed folders (see FileTables.h for the codes).
#include <string>

#include "base/FileTables.h"

// userFile: the file is read and written in the first folder searched (the
// user's own copy, seeded from the first copy found); mergeDefaults: an
// existing user copy receives the sections and entries of the installed copy
// that it lacks. An empty result means the code or the name is refused.
std::string FILE_ResolvePath(FolderID folder, const std::string& name, bool userFile, bool mergeDefaults);

// True when a name stays inside the folder it is appended to: relative, and
// no ".." component.
bool FILE_IsContainedName(const std::string& name);

// Forgets the per-user and common data folders found at the first call, and
// the cached paths (tests; a run keeps them).
void FILE_ForgetFolderState();
