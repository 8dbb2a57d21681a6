#pragma once
// The native model file: the writer of the current document and the reader
// that turns a file back into entities of the current document.
#include <cstdint>

#include "files/ModelHeaderBlocks.h"
#include "files/stream/ModelStream.h"

class EntData;
class FileSpec;

// Open modes of the reader.
constexpr short kOpenNewDocument = 101;
constexpr short kOpenImport = 102;
constexpr short kOpenHandOver = 103;

// Load results of the record readers (as the entities' load operations).
constexpr short kRecordDeclined = 100;
constexpr short kRecordLoaded = 101;
constexpr short kRecordFailed = 102;

// The header's count field holds this many times the number of records.
constexpr long kHeaderCountPerRecord = 4;

// Highest record kind the reader knows.
constexpr int kLastRecordKind = 41;

// Writes the body of the current document into a stream whose header has
// been written (kind 1 or 2), commits it to disk and closes it, on every
// path. On failure the application context's error code is -34.
short FILE_WriteModel(bool selectedOnly, ModelStream* stream, short kind);

// Reads a native file into the current document: file type 2 as text, any
// other as binary. 1 on success; a failure leaves the document as it was.
short FILE_ReadModel(FileSpec* spec, short fileType, short openMode, ModelHeaderBlocks* blocks = nullptr);
// The body after the header, read from the stream the file record holds;
// the stream is closed afterwards.
short FILE_ReadModelBody(FileSpec* spec, short kind, ModelHeaderBlocks* blocks, double fileVersion, short openMode,
                         short layerFlag);

// The record code written before an entity's record.
std::int16_t ModelRecordCode(const EntData* entity, short saveVersion);
// The kind a record code selects.
int ModelRecordKind(std::int16_t code);

// Record readers, by group of kinds; each creates the entity, loads it and
// appends it (101), destroys it (100, 102).
short FILE_ReadCurveRecord(ModelStream* stream, short kind, short entityKind);
short FILE_ReadSurfaceRecord(ModelStream* stream, short kind, short entityKind);
short FILE_ReadSolidRecord(ModelStream* stream, short kind, short entityKind);
short FILE_ReadAnnotationRecord(ModelStream* stream, short kind, short entityKind);
short FILE_ReadObjectRecord(ModelStream* stream, short kind, short entityKind);
short FILE_ReadGenericRecord(ModelStream* stream, short kind, short sectionKind = 18);

// A class that reads records of one kind; the reader keeps records of a kind
// without a class as generic entities.
using RecordClassFactory = EntData* (*)();
void FILE_RegisterRecordClass(int entityKind, RecordClassFactory factory);

// Removes and destroys every entity after marker (all of them for null).
void FILE_RollbackLoad(EntData* marker);
// The two passes over the entities after marker once a load succeeded.
void FILE_LoadPassDisplay(short kind, EntData* marker);
void FILE_LoadPassFacets(short kind, EntData* marker);
