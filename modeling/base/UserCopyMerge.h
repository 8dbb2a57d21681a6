#pragma once
#include <string>

// Adds to the user's copy of a settings file the sections and entries of the
// installed copy that it lacks; the user's values stay. Answers whether the
// user's copy was merged.
bool FILE_MergeInstalledCopy(const std::string& userCopy, const std::string& installedCopy);
