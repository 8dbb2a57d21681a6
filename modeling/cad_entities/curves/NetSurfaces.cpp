#include "cad_entities/curves/NetSurfaces.h"

#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/EntityWires.h"
#include "acis/TopologyIds.h"
#include "base/IString.h"
#include "cad_entities/curves/SurfaceSkins.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Topology.h"

namespace {

EntData* At(zolList* list, int i) { return static_cast<EntData*>(list->Get(i)); }

bool NamesEdges(zolList* list) {
  for (int i = 0; i < list->Count(); ++i) {
    const int kind = At(list, i)->Header.Kind;
    if (kind == EntKind::kKernelSurface || kind == EntKind::kSolid) return true;
  }
  return false;
}

// Every entry of the family gives its edge (the first entry's id from
// `firstId`, the others' from `otherId`).
bool FamilyEdges(zolList* list, double firstId, double otherId, std::vector<kern::BodyPtr>& keep) {
  for (int i = 0; i < list->Count(); ++i) {
    kern::BodyPtr held;
    const int id = static_cast<int>(std::trunc(i == 0 ? firstId : otherId));
    if (NetSectionEdge(list, i, id, held).IsNull()) return false;
    keep.push_back(std::move(held));
  }
  return true;
}

int WireCount(zolList* list) {
  int count = 0;
  for (int i = 0; i < list->Count(); ++i)
    if (MakeEntityWireBody(At(list, i))) ++count;
  return count;
}

}  // namespace

kern::Ref NetSectionEdge(zolList* curves, int index, int edgeId, kern::BodyPtr& keep) {
  EntData* entry = curves ? At(curves, index) : nullptr;
  if (!entry) return {};
  const int kind = entry->Header.Kind;
  if (kind == EntKind::kKernelSurface || kind == EntKind::kSolid) {
    kern::Body* body = GetAcisEntity(entry);
    if (edgeId < 1 || !body) return {};
    if (kind == EntKind::kSolid) return FindEdgeById(body, edgeId, false);
    if (!kern::Copy(*body, keep).ok()) return {};
    return FindEdgeById(keep.get(), edgeId, false);
  }
  keep = MakeEntityWireBody(entry);
  if (!keep) return {};
  return kern::FirstEdge(*keep);
}

short NetSurfaceFromCurves(zolList* u, zolList* v, ASurfClass* surface, bool report) {
  if (!u || !v || !surface || u->Count() == 0 || v->Count() == 0) return 0;
  const auto& r = surface->RealParam;
  if (NamesEdges(u) || NamesEdges(v)) {
    std::vector<kern::BodyPtr> keep;
    if (!FamilyEdges(u, r[0], r[1], keep) || !FamilyEdges(v, r[2], r[3], keep)) {
      if (report) AcisReportOutcome(kern::Fail(kern::err::BadArgument), surface, nullptr);
      return 0;
    }
  } else if (WireCount(u) == 0 || WireCount(v) == 0) {
    if (report) AcisReportOutcome(kern::Fail(kern::err::BadArgument), surface, nullptr);
    return 0;
  }
  if (report) {
    LocalString text(kSkinUnavailableText);
    AcisReportOutcome(kern::Fail(kern::err::Failed), surface, text.c_str());
  }
  return 0;
}
