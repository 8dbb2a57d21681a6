#include "cad_entities/core/EntKernelBody.h"

#include <string>
#include <utility>

#include "cad_entities/core/EntData.h"

namespace {

// The member that holds the body, for the kinds that have one.
kern::Body** BodySlot(EntData* entity) { return EntityHasAcisBody(entity) ? entity->KernelBodySlot() : nullptr; }

}  // namespace

kern::Body* GetAcisEntity(EntData* entity) {
  kern::Body** slot = BodySlot(entity);
  return slot ? *slot : nullptr;
}

void SetAcisEntity(EntData* entity, kern::Body* body) {
  kern::Body** slot = BodySlot(entity);
  if (!slot) return;
  *slot = body;
  if (std::string* unread = body ? entity->KernelUnreadBody() : nullptr) unread->clear();
}

const std::string* GetUnreadBody(EntData* entity) { return entity ? entity->KernelUnreadBody() : nullptr; }

void SetUnreadBody(EntData* entity, std::string data) {
  if (std::string* slot = entity ? entity->KernelUnreadBody() : nullptr) *slot = std::move(data);
}

bool EntityHasAcisBody(EntData* entity) {
  if (!entity) return false;
  switch (entity->Header.Kind) {
    case EntKind::kSolid:
    case EntKind::kKernelSurface:
    case EntKind::kKernelCurve:
      return true;
    default:
      return false;
  }
}

bool HasAcisBodyPlaceholder(EntData* entity) {
  std::uint8_t* slot = entity ? entity->KernelBodyPlaceholder() : nullptr;
  return slot && *slot;
}

void SetAcisBodyPlaceholder(EntData* entity, bool waiting) {
  if (std::uint8_t* slot = entity ? entity->KernelBodyPlaceholder() : nullptr) *slot = waiting ? 1 : 0;
}
