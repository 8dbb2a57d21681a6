#include "acis/RestoredEntities.h"

#include <cmath>
#include <memory>
#include <string>

#include "acis/AcisBinding.h"
#include "acis/AcisColor.h"
#include "acis/KernelFileInfo.h"
#include "acis/KernelNotices.h"
#include "acis/TopologyIds.h"
#include "acis/UnrestoredBodies.h"
#include "base/Log.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/ASurfTypes.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "kernel/Attributes.h"
#include "kernel/Kernel.h"
#include "kernel/Pieces.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"

namespace {

EdgeCurveMaker gEdgeCurveMaker = nullptr;

constexpr int kRestoreBeep = 7;
constexpr std::uint32_t kBodiesLostText = 10;
constexpr std::uint8_t kRestoredSolidSubType = 16;

bool HasBodyOrPlaceholder(EntData* entity) {
  return EntityHasAcisBody(entity) && (GetAcisEntity(entity) || HasAcisBodyPlaceholder(entity));
}

template <class Fn>
void ForEachAfter(EntData* start, Fn&& fn) {
  if (!gEntList) return;
  for (EntListElement* e = gEntList->NextAfter(start); e; e = e->Next()) fn(e->GetEnt());
}

void BindRestored(EntData* entity, kern::BodyPtr body) {
  kern::Body* bound = body.release();
  if (kern::Body* old = GetAcisEntity(entity); old && old != bound) DeleteAcisEntity(old);
  SetAcisEntity(entity, bound);
  SetAcisBodyPlaceholder(entity, false);
  if (entity->HasCurveBlock() != 1) {
    RepairEntityIds(bound);
    AssignEntityIds(bound, 0);
    RaiseIdCounterForEntity(entity);
  }
  entity->RebindMark = 1;
}

bool Waiting(EntData* entity) { return HasBodyOrPlaceholder(entity) && !entity->RebindMark; }

// Each piece into an entity: 1 when every one became an entity, 0 when any
// did not (the entities made stay either way).
template <typename Convert>
short ConvertEach(const std::vector<kern::Ref>& pieces, Convert convert) {
  std::size_t failed = 0;
  for (const kern::Ref& piece : pieces)
    if (convert(piece) != 1) ++failed;
  if (failed > 0)
    Log::Warning(std::to_string(failed) + " of " + std::to_string(pieces.size()) +
                 " pieces of a restored kernel body could not be added to the model.");
  return failed == 0 && !pieces.empty() ? 1 : 0;
}

// A point entity at the kernel vertex's position, appended to the list.
short AppendPointAt(const kern::Ref& vertex) {
  kern::Pt at;
  if (!gEntList || vertex.IsNull() || !kern::VertexPosition(vertex, at).ok()) return 0;
  EntData* point = NewEntityOfKind(EntKind::kPoint);
  if (!point) return 0;
  const Pt3D position{at.x, at.y, at.z};
  point->AssignPoints(&position, 1);
  point->Regenerate();
  gEntList->Append(point);
  return 1;
}

}  // namespace

short KernelEntityToEntities(kern::BodyPtr body) {
  if (!body) return 0;
  switch (body->Kind()) {
    case kern::BodyKind::Edge: {
      const std::vector<kern::Ref> edges = kern::Edges(*body);
      return edges.empty() ? 0 : AppendEdgeAsCurve(edges.front());
    }
    case kern::BodyKind::Point: return AppendPointAsEntity(body.get());
    case kern::BodyKind::Body: break;
  }
  if (kern::IsClosed(*body) && !kern::Lumps(*body).empty()) return BodyToSolidEntity(std::move(body));
  const std::vector<kern::Ref> faces = kern::Faces(*body);
  if (!faces.empty()) {
    // The surfaces of an open body of several faces stay together in a group.
    std::unique_ptr<GroupClass> group;
    if (faces.size() > 1) {
      group = std::make_unique<GroupClass>();
      group->Header.SetSubType(GroupClass::kPlain);
    }
    const short result =
        ConvertEach(faces, [&group](const kern::Ref& face) { return FaceToSurfaceEntity(face, group.get()); });
    if (group && !group->LiveMembers().empty() && gEntList) {
      group->Regenerate();
      gEntList->Append(group.release());
    }
    return result;
  }
  const std::vector<kern::Ref> edges = kern::Edges(*body);
  if (!edges.empty()) return ConvertEach(edges, AppendEdgeAsCurve);
  return ConvertEach(kern::Vertices(*body), AppendVertexAsPoint);
}

short BodyToSolidEntity(kern::BodyPtr body) {
  if (!body || !gEntList) return 0;
  EntData* solid = NewEntityOfKind(EntKind::kSolid);
  if (!solid) return 0;
  CopyBodyColorToEntity(body.get(), {}, solid);
  ReplaceAcisEntity(solid, body.release(), 1);
  solid->Header.SetSubType(kRestoredSolidSubType);
  // The body's box gives the extents; the display is made when the solid is
  // first drawn or picked, as a display that went stale is.
  solid->EntData::ComputeExtents(17);
  gEntList->Append(solid);
  solid->SyncAttachedLists(0);
  return 1;
}

short FaceToSurfaceEntity(const kern::Ref& face, EntData* group) {
  if (!gEntList) return 0;
  kern::BodyPtr sheet;
  if (!kern::PieceBody(face, sheet).ok()) return 0;
  for (const kern::Ref& piece : kern::Faces(*sheet)) kern::SetSides(piece, 2);
  EntData* surface = NewEntityOfKind(EntKind::kKernelSurface);
  if (!surface) return 0;
  CopyBodyColorToEntity(nullptr, face, surface);
  ReplaceAcisEntity(surface, sheet.release(), 1);
  surface->Header.SetSubType(ASURF_BODY);
  // As Regenerate, but the display is made when the surface is first drawn
  // or picked: the body's box gives the extents.
  surface->ComputeExtents(17);
  LINK_MarkOutOfDate(0, surface);
  surface->Header.OutOfDate = 0;
  gEntList->Append(surface);
  if (auto* owner = dynamic_cast<GroupClass*>(group)) owner->AddMember(surface);
  return 1;
}

void SetEdgeCurveMaker(EdgeCurveMaker maker) { gEdgeCurveMaker = maker; }

short AppendEdgeAsCurve(const kern::Ref& edge) {
  if (!gEntList) return 0;
  EntData* curve = gEdgeCurveMaker ? gEdgeCurveMaker(edge) : nullptr;
  if (!curve) {
    kern::BodyPtr piece;
    if (!kern::PieceBody(edge, piece).ok()) return 0;
    curve = NewEntityOfKind(EntKind::kKernelCurve);
    if (!curve) return 0;
    ReplaceAcisEntity(curve, piece.release(), 0);
  }
  CopyBodyColorToEntity(nullptr, edge, curve);
  gEntList->Append(curve);
  return 1;
}

short AppendPointAsEntity(kern::Body* point) {
  if (!point) return 0;
  const std::vector<kern::Ref> vertices = kern::Vertices(*point);
  return vertices.empty() ? 0 : AppendPointAt(vertices.front());
}

short AppendVertexAsPoint(const kern::Ref& vertex) { return AppendPointAt(vertex); }

bool RestoredBodyMatches(EntData* entity, const kern::Body* body) {
  if (!entity || !body) return false;
  const int tag = kern::BodyTag(*body);
  return tag == -1 || tag == entity->Header.EntityId || (entity->FileEntityId != 0 && tag == entity->FileEntityId);
}

short RebindRestoredBodies(EntData* start, std::vector<kern::BodyPtr>& restored) {
  // Bodies that name their entity go to it, whatever their order.
  for (kern::BodyPtr& body : restored) {
    if (!body || kern::BodyTag(*body) == -1) continue;
    ForEachAfter(start, [&](EntData* entity) {
      if (body && Waiting(entity) && RestoredBodyMatches(entity, body.get())) BindRestored(entity, std::move(body));
    });
  }
  // Bodies without a tag (older data) go to the entities still waiting, in order.
  size_t next = 0;
  ForEachAfter(start, [&](EntData* entity) {
    if (!Waiting(entity)) return;
    while (next < restored.size() && (!restored[next] || kern::BodyTag(*restored[next]) != -1)) ++next;
    if (next < restored.size()) BindRestored(entity, std::move(restored[next++]));
  });
  int unmatched = 0;
  for (kern::BodyPtr& body : restored) {
    if (!body) continue;
    ++unmatched;
    Log::Warning("A restored kernel body (tag " + std::to_string(kern::BodyTag(*body)) +
                 ") fits no entity of the model and is left out.");
    body.reset();
  }
  if (unmatched) Beep(kRestoreBeep);
  return 1;
}

int CountKernelBackedEntities(EntData* start) {
  int count = 0;
  ForEachAfter(start, [&](EntData* entity) { count += HasBodyOrPlaceholder(entity) ? 1 : 0; });
  return count;
}

void ClearRebindMarks(EntData* start) {
  ForEachAfter(start, [](EntData* entity) { entity->RebindMark = 0; });
}

void ReleaseUnmatchedBodies(EntData* start) {
  ForEachAfter(start, [](EntData* entity) {
    if (!EntityHasAcisBody(entity)) return;
    if (!entity->RebindMark && HasBodyOrPlaceholder(entity)) {
      if (kern::Body* body = GetAcisEntity(entity)) DeleteAcisEntity(body);
      SetAcisEntity(entity, nullptr);
      SetAcisBodyPlaceholder(entity, false);
      entity->Header.SetDeleted(2);
      Log::Warning("The kernel body of entity " + std::to_string(entity->Header.EntityId) + " was not restored.");
      NoteUnrestoredBody(entity);
      KernelStatusNotice(kBodiesLostText);
      Beep(kRestoreBeep);
    } else if (entity->Header.Deleted) {
      ReleaseAcisEntity(entity);
    }
  });
}

void UnbindKernelEntities(EntData* start) {
  KernelStatusNotice(kBodiesLostText);
  ForEachAfter(start, [](EntData* entity) {
    if (!EntityHasAcisBody(entity)) return;
    if (HasBodyOrPlaceholder(entity)) NoteUnrestoredBody(entity);
    if (kern::Body* body = GetAcisEntity(entity)) DeleteAcisEntity(body);
    SetAcisEntity(entity, nullptr);
    SetAcisBodyPlaceholder(entity, false);
  });
}

void ScaleRestoredEntities(std::vector<kern::BodyPtr>& restored) {
  const double units = GetKernelUnits();
  if (std::fabs(units - kern::InchUnits) <= 0.0001) return;
  const double factor = units == -1 ? 1.0 / kern::InchUnits : units / kern::InchUnits;
  if (factor <= 0) return;
  kern::Xform scale;
  for (int i = 0; i < 3; ++i) scale.m[i][i] = factor;
  for (kern::BodyPtr& body : restored)
    if (body) kern::Transform(*body, scale);
}
