#pragma once
// Image files read whole through the image library: a file that ends before
// its picture does is refused, where the library itself would keep such a
// picture with whatever the missing part held.
#include <string>

struct FIBITMAP;

// The picture of the file at path in format (an image library format code),
// read with the library's load flags; null when the file cannot be read or
// ends too soon. The caller unloads it.
FIBITMAP* LiLoadImageFile(int format, const char* path, int flags);

// The picture's size as the file's header gives it, read without its
// pixels; false when the format (or the file) does not allow that.
bool LiImageFileHeaderSize(int format, const char* path, unsigned& width, unsigned& height);

// Why the image library cannot be loaded (it is loaded on first use), for
// the message of a picture that cannot be read or written; empty when it is
// loaded.
std::string LiImageLibraryProblem();
