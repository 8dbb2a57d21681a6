#pragma once
// Symbols (kind 21): a definition (subtype 1) holds member entities around a
// base point; an instance (subtype 2) places a definition with a rotation, a
// scale and a mirror code. Only what the entity-building interface needs is
// kept yet: symbols are neither drawn nor expanded, and their own data is
// not written to the model file.
#include <cstdint>

#include "cad_entities/core/EntData.h"
#include "cad_entities/misc/group/GroupClass.h"

namespace SymbolSubtype {
constexpr std::uint8_t kDefinition = 1;
constexpr std::uint8_t kInstance = 2;
}  // namespace SymbolSubtype

// Link kinds between symbols and their parts.
constexpr std::uint8_t LINK_SYMBOL_MEMBER = 23;
constexpr std::uint8_t LINK_SYMBOL_INSTANCE = 29;

class SymbolClass : public EntData {
 public:
  static constexpr int kNameSize = 80;

  SymbolClass() { Header.SetKind(EntKind::kSymbol); }

  // Copies at most kNameSize - 1 characters.
  void SetSymbolName(const char* text);
  // The name, or without one the kind's default name followed by the id.
  void SetNameOrDefault(const char* name);

  // The number of definitions the symbol lists offer (less one).
  static void SetDefinitionCount(int count) { definitionCount_ = count; }
  static int DefinitionCount() { return definitionCount_; }

  char SymbolName[kNameSize] = {};
  // Degrees about x, y and z.
  Pt3D Rotation;
  Pt3D ScaleVector{1, 1, 1};
  // 0 none; 1, 2, 3 mirrored in x, y, z.
  std::uint8_t MirrorCode = 0;

 private:
  static inline int definitionCount_ = 0;
};

// A new symbol definition at the base point, named by name or, without one,
// by its kind's default name with its id, appended to the current entity
// list. Null when there is no list or it could not be made.
SymbolClass* SymbolDefinitionCreate(const Pt3D& basePoint, const char* name);

