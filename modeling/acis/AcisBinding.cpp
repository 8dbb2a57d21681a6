#include "acis/AcisBinding.h"

#include <string>
#include <utility>

#include "acis/AcisReport.h"
#include "acis/TopologyIds.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Attributes.h"
#include "kernel/Pieces.h"
#include "kernel/Topology.h"

namespace {

constexpr std::uint8_t kImportedSolidSubType = 16;
constexpr std::uint8_t kImportedSurfaceSubType = 225;

// The member that holds the entity's body, by kind; null when it has none.
kern::Body** BodySlot(EntData* entity) {
  if (!entity) return nullptr;
  switch (entity->Header.Kind) {
    case EntKind::kSolid:
      if (auto* solid = dynamic_cast<SolidClass*>(entity)) return &solid->Body;
      break;
    case EntKind::kKernelSurface:
      if (auto* surface = dynamic_cast<ASurfClass*>(entity)) return &surface->Body;
      break;
    case EntKind::kKernelCurve:
      if (auto* curve = dynamic_cast<ACurveClass*>(entity)) return &curve->KernelEntity;
      break;
    default:
      break;
  }
  return nullptr;
}

std::uint8_t* PlaceholderSlot(EntData* entity) {
  if (auto* solid = dynamic_cast<SolidClass*>(entity)) return &solid->BodyPlaceholder;
  if (auto* surface = dynamic_cast<ASurfClass*>(entity)) return &surface->BodyPlaceholder;
  if (auto* curve = dynamic_cast<ACurveClass*>(entity)) return &curve->BodyPlaceholder;
  return nullptr;
}

std::string* UnreadBodySlot(EntData* entity) {
  if (auto* solid = dynamic_cast<SolidClass*>(entity)) return &solid->UnreadBody;
  if (auto* surface = dynamic_cast<ASurfClass*>(entity)) return &surface->UnreadBody;
  if (auto* curve = dynamic_cast<ACurveClass*>(entity)) return &curve->UnreadBody;
  return nullptr;
}

template <class Entity>
Entity* Bind(kern::Body* body, std::uint8_t subType) {
  auto* entity = new Entity;
  ReplaceAcisEntity(entity, body, 0);
  if (subType) entity->Header.SetSubType(subType);
  entity->Regenerate();
  return entity;
}

}  // namespace

kern::Body* GetAcisEntity(EntData* entity) {
  kern::Body** slot = BodySlot(entity);
  return slot ? *slot : nullptr;
}

void SetAcisEntity(EntData* entity, kern::Body* body) {
  kern::Body** slot = BodySlot(entity);
  if (!slot) return;
  *slot = body;
  if (body)
    if (std::string* unread = UnreadBodySlot(entity)) unread->clear();
}

const std::string* GetUnreadBody(EntData* entity) { return UnreadBodySlot(entity); }

void SetUnreadBody(EntData* entity, std::string data) {
  if (std::string* slot = UnreadBodySlot(entity)) *slot = std::move(data);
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
  std::uint8_t* slot = PlaceholderSlot(entity);
  return slot && *slot;
}

void SetAcisBodyPlaceholder(EntData* entity, bool waiting) {
  if (std::uint8_t* slot = PlaceholderSlot(entity)) *slot = waiting ? 1 : 0;
}

void DeleteAcisEntity(kern::Body* body) {
  if (!body) return;
  RemoveTopologyIds(body);
  kern::BodyPtr owned(body);
  kern::Delete(owned);
}

kern::Body* ReleaseAcisEntity(EntData* entity) {
  if (!entity) return nullptr;
  if (auto* solid = dynamic_cast<SolidClass*>(entity)) {
    solid->FreeData();
  } else if (auto* surface = dynamic_cast<ASurfClass*>(entity)) {
    surface->FreeData();
  } else {
    return nullptr;
  }
  DeleteAcisEntity(GetAcisEntity(entity));
  SetAcisEntity(entity, nullptr);
  return nullptr;
}

void CopyAcisEntity(EntData* source, EntData* target, std::int16_t renumber) {
  kern::Body* body = GetAcisEntity(source);
  if (!body) return;
  kern::BodyPtr copy;
  if (const kern::Outcome copied = kern::Copy(*body, copy); !copied.ok()) {
    AcisReportOutcome(copied, nullptr, nullptr);
    return;
  }
  AssignEntityIds(copy.get(), renumber);
  SetAcisEntity(target, copy.release());
}

short CopyAcisBody(EntData* entity, kern::BodyPtr& out) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body || body->Kind() != kern::BodyKind::Body) return 0;
  if (const kern::Outcome copied = kern::Copy(*body, out); !copied.ok()) {
    AcisReportOutcome(copied, nullptr, nullptr);
    return 0;
  }
  return 1;
}

short ReplaceAcisEntity(EntData* entity, kern::Body* body, std::int16_t renumber) {
  if (!entity) return 0;
  if (kern::Body* old = GetAcisEntity(entity); old && old != body) {
    TransferEntityIds(old, body, kTransferFillMissing);
    if (dynamic_cast<SolidClass*>(entity) || dynamic_cast<ASurfClass*>(entity)) {
      ReleaseAcisEntity(entity);
    } else {
      // The entity owned the old body and nothing else refers to it.
      SetAcisEntity(entity, nullptr);
      DeleteAcisEntity(old);
    }
    SetAcisEntity(entity, body);
  } else {
    SetAcisEntity(entity, body);
    AssignEntityIds(body, renumber);
  }
  RepairEntityIds(body);
  return 1;
}

short ExtractFaceSheet(EntData* source, const int* faceId, EntData* target) {
  kern::Body* body = GetAcisEntity(source);
  if (!body || !target) return 0;
  const int wanted = faceId ? *faceId : -1;
  for (const kern::Ref& face : kern::Faces(*body)) {
    if (wanted != -1 && GetTopologyId(face) != wanted) continue;
    kern::BodyPtr sheet;
    if (!kern::PieceBody(face, sheet).ok()) continue;
    if (kern::Sides(face) != 2)
      for (const kern::Ref& piece : kern::Faces(*sheet)) kern::SetSides(piece, 2);
    ReplaceAcisEntity(target, sheet.release(), 0);
    return 1;
  }
  return 0;
}

short MakeEntityFromBody(kern::Body* body, SolidClass** solid, ASurfClass** surface, ACurveClass** curve) {
  if (!body || body->Kind() != kern::BodyKind::Body) return 0;
  if (kern::Faces(*body).empty()) {
    if (kern::Edges(*body).empty() || !curve) return 0;
    *curve = Bind<ACurveClass>(body, 0);
    return 1;
  }
  if (kern::IsClosed(*body)) {
    if (!solid) return 0;
    *solid = Bind<SolidClass>(body, kImportedSolidSubType);
    return 1;
  }
  if (!surface) return 0;
  *surface = Bind<ASurfClass>(body, kImportedSurfaceSubType);
  return 1;
}
