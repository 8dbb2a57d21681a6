/*
 * Buffers each open record in its own level and hands it to the enclosing level, or to the file,
 * once its size is known. BeginBlock opens a level, PutByte and AppendBytes fill the innermost
 * one, and EndBlock closes it, so the calls must nest. AppendBytes and EndBlock call each other: a
 * full level is closed as a piece and reopened, and that piece may in turn fill its parent.
 */
#include "files/tarvexread/BlockFraming.h"

#include <utility>
#include <vector>

#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/PackedFields.h"

namespace tarvex {

void PutByte(OldFormatStream& stream, unsigned char byte) { AppendBytes(stream, &byte, 1); }

void AppendBytes(OldFormatStream& stream, const unsigned char* bytes, std::size_t length) {
  if (stream.depth == 0) {
    if (stream.file && length) std::fwrite(bytes, 1, length, stream.file);
    return;
  }
  while (length) {
    BlockLevel& level = stream.levels[stream.depth - 1];
    if (level.bytes.size() + length <= kBlockPiece) {
      level.bytes.insert(level.bytes.end(), bytes, bytes + length);
      return;
    }
    // Only an empty level takes a full piece; a partly filled one goes out short first. With
    // 30,000 bytes held, adding 5,000 sends the 30,000 out and starts the next piece with the
    // 5,000.
    if (level.bytes.empty()) {
      level.bytes.insert(level.bytes.end(), bytes, bytes + kBlockPiece);
      bytes += kBlockPiece;
      length -= kBlockPiece;
    }
    EndBlock(stream, false);
  }
}

void BeginBlock(OldFormatStream& stream, std::uint32_t id) {
  ++stream.depth;
  if (stream.levels.size() < stream.depth) stream.levels.resize(stream.depth);
  BlockLevel& level = stream.levels[stream.depth - 1];
  level.bytes.clear();
  level.id = id;
  level.continuation = 0;
}

std::int64_t EndBlock(OldFormatStream& stream, bool last) {
  if (stream.depth == 0) return 0;
  const std::size_t depth = stream.depth;
  // The level's bytes leave it while the parent takes them (the parent may
  // close pieces of its own meanwhile).
  std::vector<unsigned char> bytes = std::move(stream.levels[depth - 1].bytes);
  const std::uint32_t id = stream.levels[depth - 1].id;
  std::int32_t index = stream.levels[depth - 1].continuation;
  // The depth drops before anything is written, so that the header and the bytes land in the
  // parent and not in this level again.
  --stream.depth;
  std::int64_t written = 0;
  if (index == 0) {
    std::int32_t lengthField = static_cast<std::int32_t>(bytes.size());
    if (!last) {
      // Entry 0 is a placeholder, because a continuation of 0 means that no piece has gone out
      // yet. The first long record therefore gets index 1.
      if (stream.blockLengths.empty()) {
        stream.blockLengths.push_back(0);
        if (stream.formatVersion < 2) stream.formatVersion = 2;
      }
      index = static_cast<std::int32_t>(stream.blockLengths.size());
      stream.blockLengths.push_back(0);
      lengthField = index + kContinuationBit;
    }
    written += WritePackedInt(static_cast<std::int32_t>(id), stream);
    written += WritePackedInt(lengthField, stream);
  }
  // Later pieces carry no header; they only raise the total. A record of 40,000 bytes appended at
  // once adds 32,512 and then 7,488.
  if (index != 0) stream.blockLengths[static_cast<std::size_t>(index)] += static_cast<std::int32_t>(bytes.size());
  for (std::size_t at = 0; at < bytes.size(); at += 4096)
    AppendBytes(stream, bytes.data() + at, std::min<std::size_t>(4096, bytes.size() - at));
  written += static_cast<std::int64_t>(bytes.size());
  bytes.clear();
  // Hands the emptied buffer back so that the level can reuse its storage.
  stream.levels[depth - 1].bytes = std::move(bytes);
  if (!last) {
    BeginBlock(stream, id);
    // BeginBlock has just zeroed the index. Without this line the next piece would write a second
    // header.
    stream.levels[depth - 1].continuation = index;
  }
  return written;
}

}  // namespace tarvex
