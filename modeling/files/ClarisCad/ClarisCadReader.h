#pragma once
// The reader of ClarisCAD drawing files (big-endian): the optional 128-byte
// prefix, the file and document headers, the five tables, blocks 1 to 9 and
// the entity records of every layer, every size checked against the file
// before it is used. Parse walks the records of every layer in file order,
// hands each to the decoder of its type and keeps track of group nesting,
// which may run on from one layer to the next.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/ImportLosses.h"

#include "files/ClarisCad/ClarisCadModel.h"

namespace ClarisCad {

// Bytes read big-endian; every read is checked against the end (0 beyond).
class ByteView {
 public:
  ByteView() = default;
  ByteView(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::size_t Size() const { return size_; }
  const std::uint8_t* Data() const { return data_; }
  bool Has(std::size_t offset, std::size_t count) const { return offset <= size_ && count <= size_ - offset; }
  std::uint8_t U8(std::size_t offset) const { return Has(offset, 1) ? data_[offset] : 0; }
  std::uint16_t U16(std::size_t offset) const;
  std::int16_t I16(std::size_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
  std::int32_t I32(std::size_t offset) const;
  FixedPt Point(std::size_t offset) const { return {I32(offset), I32(offset + 4)}; }
  FixedRect Rect(std::size_t offset) const { return {I32(offset), I32(offset + 4), I32(offset + 8), I32(offset + 12)}; }
  // The bytes from the offset to the end; empty beyond it.
  ByteView From(std::size_t offset) const;

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

// The 32-byte header of an entity record.
struct RecordHeader {
  static constexpr std::size_t kSize = 32;
  FixedRect rect;             // points, v downwards
  std::uint16_t type = 0;     // bits 0 to 4 the record type; flag bits above
  std::uint16_t pen = 0;      // low byte: pen number, 1-based
  std::uint16_t colour = 0;   // bit 14 set: the low byte is the colour index
  std::int16_t extra = 0;
  std::int32_t data = 0;      // signed top byte the fill code; else the block's handle

  static RecordHeader At(const ByteView& bytes, std::size_t offset);
  int Type() const { return type & 0x1F; }
  bool Bit(int bit) const { return ((type >> bit) & 1) != 0; }
  // Whether the record is marked as skipped by a type word the format can
  // have: a known type and none of the bits it gives no meaning (7, 8, 10
  // to 12). A damaged word that sets the mark makes no such record.
  bool SoundlySkipped() const;
};

namespace RecordType {
constexpr int kText = 1, kLine = 2, kRect = 3, kRoundRect = 4, kOval = 5, kArc = 6, kFree = 7, kPoly = 8;
constexpr int kPoint = 14, kGroupStart = 26, kGroupEnd = 27;
}  // namespace RecordType

// Type-word flags.
namespace RecordBit {
constexpr int kFlip5 = 5, kFlip6 = 6, kSkipped = 9, kFlag13 = 13, kHasBlock = 14, kExtended = 15;
}

struct LayerRecord {
  static constexpr std::size_t kSize = 128;
  std::int32_t entityCount = 0;
  ByteView entityData;  // entityCount record headers
};

// A text style record: nine words.
using StyleRecord = std::array<std::int16_t, 9>;

class ClarisCadReader {
 public:
  // Groups nest this deep at most; deeper ones are left out, their members
  // joining the innermost group kept.
  static constexpr int kMostNesting = 100;
  // A drawing of more layers is refused: making each of them as a layer of
  // the document would take longer than the user can wait.
  static constexpr int kMostLayers = 4096;

  // Reads the file's bytes; a file that cannot be read leaves none (Read
  // then fails).
  explicit ClarisCadReader(const std::string& path);
  explicit ClarisCadReader(std::vector<std::uint8_t> bytes);
  ClarisCadReader(const ClarisCadReader&) = delete;
  ClarisCadReader& operator=(const ClarisCadReader&) = delete;

  // Checks the headers and takes the tables, blocks and layer data; false
  // (with Failure) when the file is not a ClarisCAD drawing or any part of it
  // is missing or larger than the file.
  bool Read();
  // Decodes the entity records of every layer into TopLevel.
  bool Parse();
  const std::string& Failure() const { return failure_; }

  // Records left out because a handle, offset, count or style number broke
  // its block, or because they nest too deep.
  int SkippedRecords() const { return losses_.Total(); }
  // The records left out by their kind, with the first reason.
  const ImportLosses& Losses() const { return losses_; }
  void SkipRecord(const RecordHeader& header, const std::string& reason);
  // Takes bytes from the budget of decoded points and texts, which keeps the
  // model within a few times the file's size; false once it is spent.
  bool Spend(std::size_t bytes);

  // The half pen width (Fixed points) of the record's pen; 0 without one.
  Fixed PenOffset(const RecordHeader& header) const;
  ByteView DataHeap() const { return blocks_[5]; }
  ByteView TextHeap() const { return blocks_[6]; }
  const std::vector<StyleRecord>& Styles() const { return styles_; }
  // The data block a handle addresses in a heap, from its start to the
  // heap's end; nothing when the handle or the block lies outside the heap.
  static std::optional<ByteView> Block(const ByteView& heap, std::int32_t handle);

  const std::vector<LayerRecord>& Layers() const { return layers_; }
  EntityList& TopLevel() { return topLevel_; }
  std::int16_t HeaderWord(int index) const { return words_[static_cast<std::size_t>(index)]; }

 private:
  bool Refuse(const std::string& why);

  std::vector<std::uint8_t> bytes_;
  bool opened_ = false;
  std::string failure_;
  std::array<std::int16_t, 16> words_{};
  std::vector<Fixed> penWidths_;
  std::vector<StyleRecord> styles_;
  std::array<ByteView, 9> blocks_{};
  std::vector<LayerRecord> layers_;
  EntityList topLevel_;
  ImportLosses losses_;
  std::size_t budget_ = 0;
};

}  // namespace ClarisCad
