#pragma once
// The common header of every drawable record of the older format (its
// class "gobject"): pattern, weight, colour, layer, three option flags, a
// tag, an object id and named text attributes; and how a converted
// record's header becomes the new entity's properties and placement.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EntData;

namespace tarvex {

struct OldFormatStream;

// Named text attributes: pairs of a name (at most 255 bytes) and a value,
// their texts back to back. The whole list stays below 32,768 bytes.
class AttributeList {
 public:
  struct Entry {
    std::uint8_t nameLength = 0;
    std::uint16_t valueLength = 0;
  };
  static constexpr std::size_t kLargest = 32768;

  // Keeps the list when it holds that much already; false (the list kept)
  // when it would reach 32,768 bytes.
  bool Reserve(int pairs, int bytes);
  // Appends a pair; false when it does not fit the reserved room.
  bool Add(const std::string& name, const std::string& value);

  std::size_t Count() const { return entries_.size(); }
  std::string Name(std::size_t i) const;
  std::string Value(std::size_t i) const;
  std::size_t TextUsed() const { return text_.size(); }
  int PairCapacity() const { return pairCapacity_; }
  int TextCapacity() const { return textCapacity_; }

 private:
  std::size_t Offset(std::size_t i) const;
  std::vector<Entry> entries_;
  std::string text_;
  int pairCapacity_ = 0;
  int textCapacity_ = 0;
};

// Reads (releasing what the list held) or writes the list. A list that
// reading leaves empty is released.
int ExchangeAttributeList(std::unique_ptr<AttributeList>& list, OldFormatStream& stream);

namespace HeaderFlag {
constexpr std::uint16_t kFileBit3 = 0x0001;
constexpr std::uint16_t kPen = 0x0020;
constexpr std::uint16_t kFlagByte = 0x2000;
}  // namespace HeaderFlag

struct GObjectHeader {
  std::uint16_t code = 0;
  std::uint8_t marker = 0;
  std::uint16_t flags = 0;
  // Bits 0-4 the line pattern, 5-7 the pen weight.
  std::uint8_t patternAndWeight = 0;
  std::uint8_t color = 0;
  std::uint8_t tag = 0;
  std::uint8_t layer = 0;
  std::unique_ptr<AttributeList> attributes;
  std::uint32_t objectId = 0;

  int Pattern() const { return patternAndWeight & 0x1F; }
  int Weight() const { return patternAndWeight >> 5; }

  static void Init(std::uint16_t code, GObjectHeader& header);
  // By the version of class "gobject" (written as 3).
  static int Exchange(GObjectHeader& header, OldFormatStream& stream);
};

// Gives the entity the header's colour, pattern, weight, flags and layer
// and places it as the import context says. False when the context's
// discard mode deleted the entity (the pointer is then gone).
bool ApplyGraphicAttributes(EntData* entity, const GObjectHeader& header);

}  // namespace tarvex
