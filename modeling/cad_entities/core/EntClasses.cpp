#include "cad_entities/core/EntClasses.h"

#include <array>

namespace {

constexpr int kKinds = 256;

std::array<EntClassFactory, kKinds>& Factories() {
  static std::array<EntClassFactory, kKinds> factories{};
  return factories;
}

}  // namespace

bool RegisterEntityClass(int kind, EntClassFactory factory) {
  if (kind < 0 || kind >= kKinds) return false;
  Factories()[static_cast<std::size_t>(kind)] = factory;
  return true;
}

EntData* NewEntityOfKind(int kind) {
  if (kind < 0 || kind >= kKinds) return nullptr;
  const EntClassFactory factory = Factories()[static_cast<std::size_t>(kind)];
  return factory ? factory() : nullptr;
}
