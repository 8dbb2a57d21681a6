#pragma once
// The block framing of the write direction: a record is written between
// BeginBlock and EndBlock and lands in its parent (the file at depth 0) as
// its packed id, its packed length and its bytes. A record longer than one
// piece of 32,512 bytes carries a continuation index into the block-length
// table in place of its length.
#include <cstddef>
#include <cstdint>

namespace tarvex {

struct OldFormatStream;

constexpr std::size_t kBlockPiece = 32512;
constexpr std::int32_t kContinuationBit = 0x100000;

void PutByte(OldFormatStream& stream, unsigned char byte);
void AppendBytes(OldFormatStream& stream, const unsigned char* bytes, std::size_t length);
void BeginBlock(OldFormatStream& stream, std::uint32_t id);
// The bytes the block and its header take in the parent.
std::int64_t EndBlock(OldFormatStream& stream, bool last);

}  // namespace tarvex
