#pragma once
// The curve block of the common entity record: a length field, the block
// version and the id of the solid edge the curve was taken from.
//
// Records written before the block was filled in carry no block at all: the
// extra-flag byte and the version stamp follow the name at once. They are
// told apart by the length field and the version after it: a block's field
// is a long from 5 to 4096 (binary) or an eleven-character right-aligned
// number (text), followed by a version from 1 to 100. The extra-flag byte
// and the version stamp of a block-less record form a binary long of at
// least 4,369,561 and a text line far shorter than eleven characters.
#include <cstdint>
#include <string>

#include "files/stream/ModelStream.h"

namespace CurveBlock {
constexpr short kVersion = 1;
// Results of the readers.
constexpr short kRead = 101;
constexpr short kNotRead = 100;
}  // namespace CurveBlock

// Whether records of the kind carry the block (lines, circles, conics,
// splines, ellipses, kernel curves and B-splines; points do not).
bool KindHasCurveBlock(int kind);

// Writes the block; 101.
short WriteCurveBlockFields(ModelStream* stream, short mode, std::int32_t edgeId);

// Reads the block into *edgeId: 101 when read; 100 when the record carries
// no block (nothing consumed), the block is of another version (skipped by
// its length) or the form is neither text nor binary. A version-1 block is
// read by its fields, whatever its length field says.
short ReadCurveBlockFields(ModelStream* stream, short mode, std::int32_t* edgeId);

// The bytes after the length field of a block of another version than 1,
// kept by records that do not read them; false when no such block follows
// or the file does not hold it (nothing consumed). Version-1 blocks are
// read by their fields.
bool ReadCurveBlockBytes(ModelStream* stream, short mode, std::string* bytes);
short WriteCurveBlockBytes(ModelStream* stream, short mode, const std::string& bytes);
