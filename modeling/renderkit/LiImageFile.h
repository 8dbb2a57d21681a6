#pragma once
// Image files read whole through the image library: a file that ends before
// its picture does is refused, where the library itself would keep such a
// picture with whatever the missing part held.
struct FIBITMAP;

// The picture of the file at path in format (an image library format code),
// read with the library's load flags; null when the file cannot be read or
// ends too soon. The caller unloads it.
FIBITMAP* LiLoadImageFile(int format, const char* path, int flags);
