#pragma once
// The decoders of the entity records: each builds the model entity of one
// record from its header and its data block and appends it to the target
// list (a group's members or the drawing's top level). A record whose
// handle, offsets, counts or style number break its block is left out and
// counted by the reader.
#include <cstdint>

#include "files/ClarisCad/ClarisCadModel.h"
#include "files/ClarisCad/ClarisCadReader.h"

namespace ClarisCad {

// Types 1 to 8 and 14; any other type, and a record with bit 9 set, leaves
// nothing.
void DecodeRecord(ClarisCadReader& reader, const RecordHeader& header, std::int16_t layer, EntityList& target);
// An empty group appended to the target; its member list, or null when the
// record is skipped.
EntityList* DecodeGroupStart(ClarisCadReader& reader, const RecordHeader& header, std::int16_t layer,
                             EntityList& target);
// The arc record (type 6).
void DecodeArc(ClarisCadReader& reader, const RecordHeader& header, std::int16_t layer, EntityList& target);

// Shared by the decoders.
// Fixed values in 64 bits, so that sums of file values cannot overflow.
using Fx = std::int64_t;
// Layer, fill code, extra word, colour index, pen width and flag 13.
void SetCommonAttributes(const ClarisCadReader& reader, const RecordHeader& header, std::int16_t layer,
                         EntBase& entity);
// (h, v) in Fixed points to inches with y upwards.
FloatPt Inches(Fx h, Fx v);
float InchLength(Fx fixed);
// The record's data block in the data heap; nothing (the record counted as
// left out) when the handle is bad or the block is shorter than needed.
std::optional<ByteView> RecordBlock(ClarisCadReader& reader, const RecordHeader& header, std::size_t needed);

}  // namespace ClarisCad
