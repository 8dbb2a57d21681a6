#pragma once
// Writing the current document, or its selection, to a file of a given type.
#include <cstdint>

#include "base/FileSpec.h"

// Modes of FILE_SaveFile.
constexpr short kSaveDocument = 1;
constexpr short kSaveDocumentAs = 2;
constexpr short kSaveSelection = 3;
constexpr short kSaveBackupCopy = 10;

// 1 when the file was written. A native save never loses the previous file:
// it is moved aside, and deleted only once the new file is complete.
short FILE_SaveFile(FileSpec file, short type, short mode);
// The text of the pending error code, or null; the code is cleared.
const char* FILE_TakeErrorText(short show);
// The header version number of a save version code.
double FILE_VersionNumber(short code);
