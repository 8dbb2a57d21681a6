#pragma once
// Bringing a picture file the user chooses into one of the program's folders.
#include <string>

#include "base/FileTables.h"

// Asks for a picture file (kind 'P' any picture, 'B' bitmaps) and copies it
// into the first directory of the folder unless it lies there already. True
// and the file's name when a file was chosen and is in the folder; false when
// the user cancelled or the copy failed (the failure is logged).
bool PickPictureIntoFolder(std::string& name, FolderID folder, char kind);
