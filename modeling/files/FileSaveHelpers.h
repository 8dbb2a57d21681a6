#pragma once
// Services the open, save and export roads share: the entities a native save
// writes, the selection bracket around an export, the raw triangle export,
// the base name of a file record and raw bytes inside a model stream.
#include <cstdint>

#include "base/FileSpec.h"

class EntListClass;

// Appends the current list's entities (or their stand-ins for older versions)
// to output, which does not own them; answers the number examined.
std::int16_t FILE_CollectEntitiesToWrite(std::int16_t version, EntListClass* output);
// which 3 exports the selection with what it links to; begin false puts the
// user's selection back.
void FILE_CollectExportEntities(std::int16_t which, bool begin);
// File type 31: needs the kernel bridge's facets; 0 while it is not there.
short FILE_ExportRawTriangles(FileSpec spec, std::int16_t which);
// The record's name without its last extension; null for no buffer.
char* FILE_GetBaseName(const FileSpec& spec, char* buffer, int size);
bool FILE_WriteRawBytes(ModelStream* stream, int length, const void* bytes);
bool FILE_ReadRawBytes(ModelStream* stream, int length, void* buffer);
