#pragma once
// Opening the file of a file record for reading, and small bitmap helpers
// of the shell.
#include "plat/gdi.h"

class FileSpec;

// Shows the arrow cursor and opens the record's file (folder then name) as a
// binary model stream for reading, kept in the record; false for no record
// or when the file cannot be opened.
bool OpenSpecForReading(FileSpec* spec);
// Sets both location codes of a record to 0; true.
bool ClearSpecLocation(short* volumeCode, long* folderCode);
// A new bitmap with the top-left width x height pixels of the given one;
// none when it cannot be made.
plat::Bitmap CopyBitmapRect(plat::Bitmap bitmap, int width, int height);
