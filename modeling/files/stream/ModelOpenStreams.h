#pragma once
// Model files opened for reading get a large read buffer, and their size is
// taken once at open, so that bounding a read by the bytes left costs no call
// to the file system. Streams opened here are closed here.
#include "files/stream/ModelStream.h"

// fopen with mode; a stream reading a regular file is tracked until closed.
ModelStream* ModelStreamOpen(const char* path, const char* mode);
// Closes the stream and forgets it; the result of fclose.
int ModelStreamClose(ModelStream* stream);
// The size of the stream's file when it was opened; -1 for a stream not
// opened here for reading.
long ModelStreamKnownSize(ModelStream* stream);
