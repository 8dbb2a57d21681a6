#pragma once
// Bringing a picture file the user chooses anywhere on disk into one of the
// program's folders (as a rule the textures folder), so that shaders and
// decals can refer to it there by its plain name.
#include <string>

#include "base/FileTables.h"

// File types of the open-file dialog that the callers pass: 0 the pictures
// a render shader reads, 66 every raster picture, 80 the common ones.
constexpr short kTextureImportType = 0;
constexpr short kRasterImportType = 66;
constexpr short kCommonImageImportType = 80;

// Whether the name holds an accepted picture extension (the case counts):
// the render shader's always, the other raster kinds for file type 66.
bool IsImportablePictureName(const std::string& name, short fileType);

// Asks for a file and copies it into the first directory of the folder,
// telling the user where the copy went. A file already in that folder is
// taken as it is; a file of the same name there is replaced only when the
// user agrees. True with the bare file name in name when the file is in
// the folder; false (name unchanged) when cancelled, refused or not copied.
bool ImportTextureFile(std::string& name, FolderID folder, short fileType);
