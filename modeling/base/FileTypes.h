#pragma once
// File type ids 0..99: the extension and display name of every format the
// open and save roads, file dialogs and filters name.

struct FileTypeEntry {
  short id;
  const char* extension;  // without the dot; "*" for all files
  const char* name;
};

// The table in scan order (100 entries; lookups take the first match).
const FileTypeEntry* FileTypeTable(int* count);

// With a buffer and a non-zero size the text is copied (cut to size - 1 and
// terminated) and the buffer returned; otherwise the table's own text.
// Null for an id without an entry.
const char* FILE_GetFileTypeExtension(short typeId, char* buffer = nullptr, int size = 0);
const char* FILE_GetFileTypeName(short typeId, char* buffer = nullptr, int size = 0);
// First id whose extension equals the text ignoring case, or whose format's
// other usual extension it is ("step", "iges"); -1 when none.
short FILE_FindFileTypeByExtension(const char* extension);
