/*
 * Moves the common header of a drawable record between memory and stream, and turns a header that
 * was read into properties of a new entity. GObjectHeader::Exchange works on local copies through
 * ExchangeFields, picks the fields by class version and leaves the named texts to
 * ExchangeAttributeList. That function sizes an AttributeList with Reserve before it adds pairs,
 * since Add refuses what exceeds the reserved room. ApplyGraphicAttributes comes last and depends
 * on the current ImportContext for the layer and for the list that receives the entity.
 */
#include "files/tarvexread/GObjectHeader.h"

#include <algorithm>

#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "drafting/EntApiSymbols.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/ImportContext.h"
#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/OldFormatTables.h"
#include "files/tarvexread/RecordCatalogue.h"

namespace tarvex {

bool AttributeList::Reserve(int pairs, int bytes) {
  if (pairs < 0 || bytes < 0) return false;
  if (pairCapacity_ >= pairs && textCapacity_ >= bytes) return true;
  const std::int64_t evenPairs = (std::int64_t{pairs} + 1) / 2 * 2;
  const std::int64_t roundBytes = (std::int64_t{bytes} + 7) / 8 * 8;
  // Counts 4 bytes per pair and 8 for the list besides the text. Three pairs with 20 bytes round
  // to 4 and 24, which makes 24 + 16 + 8 = 48. The sum is taken in 64 bits so that large requests
  // can't wrap past the limit.
  if (roundBytes + 4 * evenPairs + 8 >= static_cast<std::int64_t>(kLargest)) return false;
  pairCapacity_ = static_cast<int>(evenPairs);
  textCapacity_ = static_cast<int>(roundBytes);
  entries_.reserve(static_cast<std::size_t>(pairCapacity_));
  text_.reserve(static_cast<std::size_t>(textCapacity_));
  return true;
}

bool AttributeList::Add(const std::string& name, const std::string& value) {
  // The length limits are those of the two fields in Entry. The checks come before any change, so
  // a refused pair leaves the list as it was.
  if (name.size() > 255 || value.size() > 0xFFFF || entries_.size() >= static_cast<std::size_t>(pairCapacity_) ||
      text_.size() + name.size() + value.size() > static_cast<std::size_t>(textCapacity_))
    return false;
  entries_.push_back({static_cast<std::uint8_t>(name.size()), static_cast<std::uint16_t>(value.size())});
  text_ += name;
  text_ += value;
  return true;
}

// Positions are not stored but summed from the lengths before i, so entries_ and text_ must grow
// together and in the same order.
std::size_t AttributeList::Offset(std::size_t i) const {
  std::size_t at = 0;
  for (std::size_t k = 0; k < i && k < entries_.size(); ++k) at += entries_[k].nameLength + entries_[k].valueLength;
  return at;
}

std::string AttributeList::Name(std::size_t i) const {
  if (i >= entries_.size()) return {};
  return text_.substr(Offset(i), entries_[i].nameLength);
}

std::string AttributeList::Value(std::size_t i) const {
  if (i >= entries_.size()) return {};
  return text_.substr(Offset(i) + entries_[i].nameLength, entries_[i].valueLength);
}

int ExchangeAttributeList(std::unique_ptr<AttributeList>& list, OldFormatStream& stream) {
  if (stream.Writing()) {
    std::int32_t zero = 0;
    // Add stays within the room that Reserve grants, so both numbers are below 32,768 and fit 16
    // bits. A null list is written as four zeros.
    std::int16_t pairs = list ? static_cast<std::int16_t>(list->Count()) : 0;
    std::int16_t text = list ? static_cast<std::int16_t>(list->TextUsed()) : 0;
    int result = ExchangeFields(stream, "iiss", &zero, &zero, &pairs, &text);
    for (std::size_t i = 0; list && i < list->Count() && result >= 0; ++i) {
      std::string name = list->Name(i), value = list->Value(i);
      auto nameLength = static_cast<std::uint16_t>(name.size());
      auto valueLength = static_cast<std::uint16_t>(value.size());
      const int more = ExchangeFields(stream, "CC", &nameLength, name.data(), &valueLength, value.data());
      result = more < 0 ? -1 : result + more;
    }
    return result;
  }
  list.reset();
  std::int32_t reference = 0, second = 0;
  std::int16_t pairs = 0, text = 0;
  const int result = ExchangeFields(stream, "iiss", &reference, &second, &pairs, &text);
  // The list stays null for a nonzero reference, and no pairs are read then.
  if (result < 0 || reference != 0 || (pairs == 0 && text == 0)) return result;
  // Every pair takes two bytes of the file at least, and its text no more
  // bytes than there are left.
  if (pairs < 0 || text < 0 || 2 * std::int64_t{pairs} > BytesLeft(stream) || text > BytesLeft(stream)) return -1;
  auto read = std::make_unique<AttributeList>();
  if (!read->Reserve(pairs, text)) return -1;
  for (int i = 0; i < pairs; ++i) {
    const std::size_t free = static_cast<std::size_t>(read->TextCapacity()) - read->TextUsed();
    char name[256] = {};
    // The room includes the terminator and is at most 256, the size of name. After the call
    // nameRoom holds the length of the name.
    auto nameRoom = static_cast<std::uint16_t>(std::min<std::size_t>(free, 255) + 1);
    if (ExchangeFields(stream, "C", &nameRoom, name) < 0) return -1;
    // What the name left over goes to the value, plus a terminator. With 16 bytes free and a name
    // of 3, the buffer has 14 bytes and the value at most 13, so the pair fits when Add checks it.
    std::string value(free - nameRoom + 1, '\0');
    auto valueRoom = static_cast<std::uint16_t>(std::min<std::size_t>(value.size(), 0xFFFE));
    if (ExchangeFields(stream, "C", &valueRoom, value.data()) < 0) return -1;
    // Cuts off the terminator and the unused part of the buffer.
    value.resize(valueRoom);
    read->Add(std::string(name, nameRoom), value);
  }
  if (read->Count()) list = std::move(read);
  return 0;
}

void GObjectHeader::Init(std::uint16_t code, GObjectHeader& header) {
  header.code = code;
  header.marker = 255;
  // Sets the weight to 2 and keeps the pattern bits: 0x65 becomes 0x45.
  header.patternAndWeight = static_cast<std::uint8_t>((header.patternAndWeight & 0x1F) | (2 << 5));
}

int GObjectHeader::Exchange(GObjectHeader& header, OldFormatStream& stream) {
  const std::uint16_t version = ClassVersion(stream, RecordCode::kGObject, 3);
  // The locals start from the header's values, so a field that an older version does not store
  // keeps its value when reading. The option flags are the exception: fileFlags starts at 0, and
  // version 0 therefore clears them.
  std::int16_t pattern = static_cast<std::int16_t>(header.Pattern());
  std::int16_t weight = static_cast<std::int16_t>(header.Weight());
  auto color = static_cast<std::int8_t>(header.color);
  std::int32_t tag = header.tag;
  std::int32_t objectId = static_cast<std::int32_t>(header.objectId & 0xFFFFFF);
  std::int8_t fileFlags = 0;
  std::uint8_t layer = header.layer;
  // The file uses other bits than memory does: flags of 0x2020 are written as 5.
  if (stream.Writing()) {
    if (header.flags & HeaderFlag::kFlagByte) fileFlags |= 1;
    if (header.flags & HeaderFlag::kPen) fileFlags |= 4;
    if (header.flags & HeaderFlag::kFileBit3) fileFlags |= 8;
  }
  int result = 0;
  if (version >= 3)
    result = ExchangeFields(stream, "ssbbLil", &pattern, &weight, &color, &fileFlags, &layer, &tag, &objectId);
  else if (version == 2)
    result = ExchangeFields(stream, "ssbbLi", &pattern, &weight, &color, &fileFlags, &layer, &tag);
  else if (version == 1)
    result = ExchangeFields(stream, "ssbbL", &pattern, &weight, &color, &fileFlags, &layer);
  else
    result = ExchangeFields(stream, "ss", &pattern, &weight);
  if (version >= 3 && result >= 0) {
    const int more = ExchangeAttributeList(header.attributes, stream);
    result = more < 0 ? -1 : result + more;
    if (stream.Reading()) header.objectId = static_cast<std::uint32_t>(objectId) & 0xFFFFFF;
  }
  // This runs even when the exchange failed, so the caller must look at the result before using
  // the header.
  if (stream.Reading()) {
    // Clears the three stored flags first, so that one that is off in the file ends up off; the
    // other bits of flags stay.
    header.flags &= static_cast<std::uint16_t>(~(HeaderFlag::kFileBit3 | HeaderFlag::kPen | HeaderFlag::kFlagByte));
    if (fileFlags & 1) header.flags |= HeaderFlag::kFlagByte;
    if (fileFlags & 4) header.flags |= HeaderFlag::kPen;
    if (fileFlags & 8) header.flags |= HeaderFlag::kFileBit3;
    header.tag = static_cast<std::uint8_t>(tag);
    header.color = static_cast<std::uint8_t>(color);
    header.layer = layer;
    // The masks keep the two values out of each other's bits: pattern 3 with weight 2 gives 0x43.
    header.patternAndWeight = static_cast<std::uint8_t>((pattern & 0x1F) | ((weight & 7) << 5));
  }
  return result;
}

bool ApplyGraphicAttributes(EntData* entity, const GObjectHeader& header) {
  if (!entity) return false;
  ImportContext& context = CurrentImport();
  // Colours above 63 are taken as colour 0.
  EntApi::SetColor(entity, OldColorToRGB(header.color <= 63 ? header.color : 0));
  if (header.code != RecordCode::kNurbsSurface) {
    if (header.Pattern() < kOldLinePatterns) {
      const char* name = OldLinePatternNames[static_cast<std::size_t>(header.Pattern())];
      EntApi::SetLinePattern(entity, *name ? name : OldLinePatternNames[0]);
    }
    if (header.Weight() < kOldPenWeights) EntApi::SetPenWeight(entity, OldPenWeights()[static_cast<std::size_t>(header.Weight())]);
  }
  if (header.flags & HeaderFlag::kFlagByte) EntApi::SetFlagByte(entity, 1);
  if (header.flags & HeaderFlag::kPen) EntApi::SetPenFlag(entity, 1);
  if (context.layersEnabled) {
    std::int16_t layer = context.forcedLayer;
    // A forced layer of -1 means that the record's own layer is looked up in the map; a number
    // outside the map goes to layer 0.
    if (layer == -1)
      layer = context.layerMap && header.layer < context.layerMapCount ? context.layerMap[header.layer] : 0;
    EntApi::SetLayerById(entity, layer);
  }
  if (context.groupDepth != 0 && context.parentGroup) EntApi::LinkToParent(entity, context.parentGroup);
  if (context.memberCollecting && context.memberList) context.memberList->Add(entity);
  // The first list that is set receives the entity, so the order of these branches is their
  // priority. The group link and the member list above apply in addition.
  if (context.collectList) {
    context.collectList->Add(entity);
  } else if (context.surfaceList) {
    // While surfaces are being collected, an entity with a curve block still goes to the target
    // list.
    if (entity->HasCurveBlock() == 1)
      EntApi::AddToList(context.targetList, entity);
    else
      context.surfaceList->Add(entity);
  } else if (context.uniqueList) {
    if (context.discardMode != 0) {
      delete entity;
      return false;
    }
    bool present = false;
    // Compares pointers, so an entity that is applied twice is listed once.
    for (int i = 0; i < context.uniqueList->Count() && !present; ++i) present = context.uniqueList->Get(i) == entity;
    if (!present) context.uniqueList->Add(entity);
  } else if (context.suppressAdd == 0) {
    // The model index fills the part above the low 16 bits, which keeps equal tags of different
    // models apart: model 2 with tag 5 gives 131077. Entities sent to one of the lists above get
    // no TagId here.
    entity->TagId = context.modelIndex * 65536 + header.tag;
    EntApi::AddToList(context.targetList, entity);
  }
  return true;
}

}  // namespace tarvex
