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

// The native model form a file name asks for: the binary model type (1)
// with a name that ends with the text form's extension is the text model
// type (2); every other type and name keeps the type given.
short FILE_NativeTypeForName(short type, const std::string& name);

// 1 when the file was written; a binary model whose name asks for the text
// form is written as text. A native save never loses the previous file:
// it is moved aside, and deleted only once the new file is complete.
short FILE_SaveFile(FileSpec file, short type, short mode);
// The text of the pending error code, or null; the code is cleared.
const char* FILE_TakeErrorText(short show);
// The header version number of a save version code.
double FILE_VersionNumber(short code);
