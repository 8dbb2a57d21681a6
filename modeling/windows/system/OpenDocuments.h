#pragma once
// Finding the drawing window that already holds a file.
#include <string>

// Brings the drawing window whose document is the file at the path to the
// front and redraws it, so that a file is never open in two windows whose
// saves would overwrite each other's; false when no window holds it. A path
// matches through links and other names of the file, and, for a file that
// is gone, when it differs only in letter case.
bool ShowOpenDocument(const std::string& path);
