#pragma once
// Kernel data inside the record of a kernel-backed entity (solid, kernel
// surface, kernel curve) in the native model file. Save versions 0 to 5 keep
// the bodies in the kernel block after the records, so their records only
// say whether the entity's body is there; later versions store the body in
// the record itself.
#include <cstdint>
#include <functional>

#include "files/stream/ModelStream.h"

class EntData;

// The first save version whose records carry their bodies.
constexpr short kBodyInRecordSaveVersion = 6;

// Results of ReadRecordBody.
constexpr short kRecordBodyBound = 1;
constexpr short kRecordBodyNone = 0;
constexpr short kRecordBodyLost = -1;

// The body flag (short 1 or 0), the body after a 1: its binary kernel data
// as it is in the binary form, and in the text form its size and the data as
// hexadecimal lines, so that the text survives a change of its line ends.
// An entity whose stored body could not be read writes that data back. False
// only when the kernel could not write a body it had to: the save must fail.
bool WriteRecordBody(EntData* entity, ModelStream* stream, short kind, bool include);
// Reads the flag and, after a 1, the body, which is bound with its ids; the
// body is the last thing of a record that ends at end. A body that cannot be
// restored leaves the entity without one (kRecordBodyLost) but keeping the
// stored data, and is reported (UnrestoredBodies); the caller then goes on at
// the end of its record. Text records of older saves hold the binary data as
// it is.
short ReadRecordBody(EntData* entity, ModelStream* stream, short kind, long end);

// The word of older records: non-zero when the kernel block holds the body.
void WriteKernelBlockWord(EntData* entity, ModelStream* stream, short kind);
// A non-zero word leaves the entity waiting for its body from the block.
void ReadKernelBlockWord(EntData* entity, ModelStream* stream, short kind);

// The record of a kernel-backed entity whose construction data is not kept:
// a length field, a version, and the body (in the record or the kernel
// block, by the save version). The versions of this form lie apart from
// those of the full construction records, so neither is taken for the
// other. Answers 101, or 0 when the save must fail.
// With a section writer, records with the body in them carry the entity's
// own section before the body, under a version of their own.
using RecordSectionWriter = std::function<void(ModelStream* stream, short kind)>;
short WriteBodyOnlyRecord(EntData* entity, ModelStream* stream, short kind, short saveVersion, bool include,
                          const RecordSectionWriter& section = {});
// 101 read (bodyLost tells whether a stored body could not be restored),
// 100 for a version of another form (the record is kept as it is), 102 when
// the record is damaged.
// A record with the entity's own section is read through the section reader
// (end: the record's end), and is damaged when the reader answers false;
// without a reader it counts as a version of another form.
using RecordSectionReader = std::function<bool(ModelStream* stream, short kind, long end)>;
short ReadBodyOnlyRecord(EntData* entity, ModelStream* stream, short kind, bool* bodyLost,
                         const RecordSectionReader& section = {});
