#include "cad_entities/curves/NetSurfaces.h"

#include <cmath>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/EntityWires.h"
#include "acis/TopologyIds.h"
#include "base/IString.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Attributes.h"
#include "kernel/CoincidentEdge.h"
#include "kernel/Kernel.h"
#include "kernel/NetSurface.h"
#include "kernel/Pieces.h"
#include "kernel/Topology.h"

namespace {

EntData* NetSurfacesAt(zolList* list, int i) { return static_cast<EntData*>(list->Get(i)); }

// Kernel surfaces and solids name an edge of their body.
bool NamesEdge(EntData* entry) {
  const int kind = entry->Header.Kind;
  return kind == EntKind::kKernelSurface || kind == EntKind::kSolid;
}

bool NamesEdges(zolList* list) {
  for (int i = 0; i < list->Count(); ++i)
    if (NamesEdge(NetSurfacesAt(list, i))) return true;
  return false;
}

// Every entry of the family as a curve of the net: kernel surfaces and
// solids by the edge they name (the first entry's id from `firstId`, the
// others' from `otherId`), curves by their wires. False when an entry gives
// none.
bool FamilyEdges(zolList* list, double firstId, double otherId, std::vector<kern::BodyPtr>& keep,
                 std::vector<kern::NetCurve>& out) {
  for (int i = 0; i < list->Count(); ++i) {
    kern::BodyPtr held;
    if (!NamesEdge(NetSurfacesAt(list, i))) {
      held = MakeEntityWireBody(NetSurfacesAt(list, i));
      if (!held) return false;
      out.push_back({held.get(), {}});
    } else {
      const int id = static_cast<int>(std::trunc(i == 0 ? firstId : otherId));
      const kern::Ref edge = NetSectionEdge(list, i, id, 0, held);
      if (edge.IsNull()) return false;
      out.push_back({nullptr, edge});
    }
    keep.push_back(std::move(held));
  }
  return true;
}

// The wires of the family's curves; curves without one are left out.
void FamilyWires(zolList* list, std::vector<kern::BodyPtr>& keep, std::vector<kern::NetCurve>& out) {
  for (int i = 0; i < list->Count(); ++i) {
    kern::BodyPtr wire = MakeEntityWireBody(NetSurfacesAt(list, i));
    if (!wire) continue;
    out.push_back({wire.get(), {}});
    keep.push_back(std::move(wire));
  }
}

void Report(const kern::Outcome& outcome, ASurfClass* surface, bool report) {
  if (!report) return;
  if (outcome.error != kern::err::BadArgument) {
    AcisReportOutcome(outcome, surface, nullptr);
    return;
  }
  // The net's curves do not meet as a net: said in the program's words,
  // with the kernel's note of which curves.
  LocalString text(kNetApartText);
  std::string message = text.c_str() ? text.c_str() : "";
  if (!outcome.text.empty()) message += " (" + outcome.text + ")";
  AcisReportOutcome(outcome, surface, message.c_str());
}

}  // namespace

kern::Ref NetSectionEdge(zolList* curves, int index, int edgeId, int faceId, kern::BodyPtr& keep) {
  EntData* entry = curves ? NetSurfacesAt(curves, index) : nullptr;
  if (!entry) return {};
  if (NamesEdge(entry)) {
    kern::Body* body = GetAcisEntity(entry);
    if (edgeId < 1 || !body) return {};
    if (entry->Header.Kind == EntKind::kSolid) {
      const kern::Ref edge = FindEdgeById(body, edgeId, false);
      const kern::Ref face = FindFaceById(body, faceId, false);
      if (edge.IsNull() || face.IsNull()) return edge;
      if (!kern::PieceBody(face, keep).ok()) return {};
      return kern::FindCoincidentEdge(edge, *keep);
    }
    if (!kern::Copy(*body, keep).ok()) return {};
    return FindEdgeById(keep.get(), edgeId, false);
  }
  keep = MakeEntityWireBody(entry);
  if (!keep) return {};
  return kern::FirstEdge(*keep);
}

short NetSurfaceFromCurves(zolList* u, zolList* v, ASurfClass* surface, bool report) {
  if (!u || !v || !surface || u->Count() == 0 || v->Count() == 0) return 0;
  const auto& r = surface->RealParams;
  std::vector<kern::BodyPtr> keep;
  std::vector<kern::NetCurve> uCurves, vCurves;
  if (NamesEdges(u) || NamesEdges(v)) {
    if (!FamilyEdges(u, r[0], r[1], keep, uCurves) || !FamilyEdges(v, r[2], r[3], keep, vCurves)) {
      Report(kern::Fail(kern::err::Failed), surface, report);
      return 0;
    }
  } else {
    FamilyWires(u, keep, uCurves);
    FamilyWires(v, keep, vCurves);
  }
  kern::BodyPtr sheet;
  const kern::Outcome outcome = kern::NetSurface(uCurves, vCurves, kern::ResFit(), sheet);
  if (!outcome.ok()) {
    Report(outcome, surface, report);
    return 0;
  }
  return BindTwoSidedSheet(surface, std::move(sheet)) ? 1 : 0;
}
