#pragma once
// The catalog protocol: what the outside parts catalog asks of the current
// drawing through the program's exported functions. Parts are found by the
// catalog's key; each carries the protocol text the catalog keeps with it.
//
// Everything the catalog hands over is outside input: texts are read up to
// kCatalogTextLimit bytes (a longer or unterminated one is refused) and a
// buffer is written only within the size the caller gives.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class EntData;

namespace catalog {

constexpr std::size_t kCatalogTextLimit = 64 * 1024;

// The caller's text, or nothing for null or a text longer than the limit.
std::optional<std::string> CheckedText(const char* text);

// The record the 2D part calls receive with the part's name in three
// pieces: the record of the catalog's 32-bit interface, whose texts sat at
// byte offsets 4, 12 and 20, with every slot widened to a pointer's 8
// bytes, so that they sit at offsets 8, 24 and 40.
struct PartNameRecord {
  const void* slot0;
  const char* first;   // 32-bit offset 4
  const void* slot2;
  const char* third;   // 32-bit offset 12, last in the name
  const void* slot4;
  const char* second;  // 32-bit offset 20
};
static_assert(offsetof(PartNameRecord, first) == 8 && offsetof(PartNameRecord, third) == 24 &&
              offsetof(PartNameRecord, second) == 40);
// "first second third" for name kind 3; nothing for any other kind, a null
// record or a piece that is missing or too long.
std::optional<std::string> PartName(const PartNameRecord* record, std::int32_t nameKind);

EntData* FindCatalogCalculation(const char* key);
// Solid, then group, then calculation.
EntData* FindCatalogPart(const char* key);
// The entity's protocol text; null for an entity of no catalog class or
// one whose protocol was never set.
const std::string* ProtocolOf(EntData* entity);
const std::string* KeyOf(EntData* entity);

// The protocol of the part with the key replaced, in an undo group, the
// document marked changed. 1 or 0.
std::int32_t ConnectProtocol(const char* key, const char* protocol);
// The protocol text of the part with the key, with its terminator, when it
// fits the buffer: 1. Else 0, *size the room needed (length plus one), or 0
// for a missing argument or no such part. A protocol never set reads as "".
std::int32_t GetProtocol(const char* key, char* buffer, std::int32_t* size);
// The next selected part with a protocol text: key and protocol, each in a
// buffer of *size bytes: 1. Both must fit, else 0 with the room needed in
// *size and the same part answered next time. At the selection's end the
// selection is emptied, *size set to 0, the walk starts again: 0.
std::int32_t GetPart(char* keyBuffer, char* protocolBuffer, std::int32_t* size);
// Starts the walk of GetPart at the selection's first entry.
void ResetPartCursor();
// A new calculation carrying key and protocol, named name, in an undo group.
std::int32_t InsertCalculation(const char* key, const char* protocol, const char* name);
// The calculation with the key takes the protocol and the name.
std::int32_t ChangeCalculation(const char* key, const char* protocol, const char* name);

}  // namespace catalog
