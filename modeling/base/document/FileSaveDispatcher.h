#pragma once
// Writing the current document, or its selection, to a file of a given type.
#include <cstdint>
#include <string>

#include "base/FileSpec.h"

// Modes of FILE_SaveFile.
constexpr short kSaveDocument = 1;
constexpr short kSaveDocumentAs = 2;
constexpr short kSaveSelection = 3;
constexpr short kSaveBackupCopy = 10;

// The native model form a file name asks for: for the binary (1) and text
// (2) model types, the type whose extension the name ends with; any other
// type, or a name with another extension, keeps the type given.
short FILE_NativeTypeForName(short type, const std::string& name);

// 1 when the file was written; a native model is written in the form its
// name asks for. A native save never loses the previous file:
// it is moved aside, and deleted only once the new file is complete.
short FILE_SaveFile(FileSpec file, short type, short mode);
// The text of the pending error code, or null; the code is cleared.
const char* FILE_TakeErrorText(short show);
// The header version number of a save version code.
double FILE_VersionNumber(short code);
