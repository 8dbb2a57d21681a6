#pragma once
// Helpers over path texts; both '\' and '/' separate components.
#include <string>

// The text after the last separator, or the whole path when it has none.
std::string PathFileName(const std::string& path);

// True when the two texts name the same file: components compared from the
// end without regard to case or separator kind, "x/.." cancelled.
bool PathsEqual(const std::string& first, const std::string& second);

// The path up to and including its last separator ('/', '\' or ':'); a
// separator at the very end does not count, and a path without one gives
// its first character.
std::string FolderOfPath(const std::string& path);
