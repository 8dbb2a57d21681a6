#pragma once
// The folder and filter index remembered per file type in "FilePaths.ini":
// one section per type, named by the type's display name, with "ReadPath" and
// "ReadFilterNdx" for open requests and "WritePath" and "WriteFilterNdx" for
// save requests.
#include <string>
#include <vector>

namespace FileDialog {

// The remembered folder (the user's documents folder when none is
// remembered or the type has no name) and the remembered filter index (1 by default).
unsigned LoadLastFolder(bool isOpen, short type, std::string& folder);
// Remembers both for a type that has a name; others are left alone.
void StoreLastFolder(bool isOpen, short type, const std::string& folder, unsigned filterIndex);

// The picture types share one remembered folder: opening or saving one of
// them remembers the folder for all of them (each keeps its filter index).
const std::vector<short>& PictureTypes();
bool IsPictureType(short type);
void StorePictureFolder(bool isOpen, const std::string& folder);

}  // namespace FileDialog
