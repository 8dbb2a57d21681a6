#pragma once
// Model files get a large buffer; those opened for reading have their size
// taken once at open, so that bounding a read by the bytes left costs no call
// to the file system. Streams opened here are closed here.
#include "files/stream/ModelStream.h"

// fopen with mode; a stream on a regular file is tracked until closed.
ModelStream* ModelStreamOpen(const char* path, const char* mode);
// A text model for reading. A file whose first line ends in LF alone is read
// as it lies; one converted to CR LF, LF CR or CR line ends is read through a
// copy in memory whose every line end is LF again, so that the lengths and
// offsets the writer stored still hold.
ModelStream* ModelStreamOpenText(const char* path);
// Closes the stream and forgets it; the result of fclose.
int ModelStreamClose(ModelStream* stream);
// The size of the stream's file when it was opened; -1 for a stream not
// opened here for reading.
long ModelStreamKnownSize(ModelStream* stream);
