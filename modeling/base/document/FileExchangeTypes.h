#pragma once
// The readers and writers of exchange file types that the open and save
// dispatchers reach, registered by the libraries above that hold them.
#include "base/FileSpec.h"

// mode: the dispatcher's open or save mode.
using FileTypeHandler = short (*)(FileSpec& file, short mode);

void FILE_SetTypeReader(short type, FileTypeHandler reader);
void FILE_SetTypeWriter(short type, FileTypeHandler writer);
// Null when none is registered.
FileTypeHandler FILE_TypeReader(short type);
FileTypeHandler FILE_TypeWriter(short type);
