#pragma once
// The one entry through which a file becomes a document or is merged into
// the current one.
#include <cstdint>

#include "base/FileSpec.h"

// The type of an image file opened: it is placed as a picture in the
// current document, at a point the user picks, whatever the mode.
constexpr short kOpenedPictureType = 66;

// Modes 101 and 103 open the file as a new document (or into the current
// empty one), 102 imports it into the current document as one undo group.
// 1 when the file was read.
short FILE_OpenFile(FileSpec& file, short type, short mode);
// Opens a copy of the record with mode 103.
void FILE_OpenFileRecord(FileSpec file, std::int8_t type);
// Whether the work plane is the global frame (the data-entry bar's plane
// indicator 1, else 2).
bool IsGlobalWorkFrame(const double origin[3], const double x[3], const double y[3], const double z[3]);
