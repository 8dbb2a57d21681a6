#pragma once
// The image library's input and output calls over a C stream, for pictures
// written onto a stream of the program's (a model record, a file on the road
// of saves and exports).
#include <FreeImage.h>

// The calls take the stream as their handle.
FreeImageIO PictFileStreamIo();
