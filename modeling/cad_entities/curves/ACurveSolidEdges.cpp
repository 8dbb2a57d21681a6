// Kernel curves of subtype 1: the curve of one edge of a solid or kernel
// surface, linked from it and found again by its persistent id (or, when a
// rebuild gave the edges new ids, by its shape).
#include <algorithm>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/EdgeShapes.h"
#include "acis/TopologyIds.h"
#include "base/Log.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/EdgeCurveFromEntity.h"
#include "kernel/Attributes.h"
#include "kernel/EdgePieces.h"
#include "kernel/Topology.h"

namespace {

EntData* LinkedBody(const ACurveClass& curve) {
  EntData* source = nullptr;
  return LINK_GetPLink(curve.Links, LINK_EDGE_SURF, 1, &source) ? source : nullptr;
}

std::string ACurveSolidEdgesDescribe(const ACurveClass& curve) {
  return "kernel curve " + std::to_string(curve.Header.EntityId) + " of edge " + std::to_string(curve.PId);
}

// The curve becomes a control-point curve over the edge it holds; it stays
// as it was when it holds none.
bool TurnFree(ACurveClass& curve) {
  curve.Header.SetSubType(ACurveSubType::kControlPoints);
  curve.nurbData.reset();
  if (curve.LoadControlPoints()) return true;
  curve.Header.SetSubType(ACurveSubType::kSolidEdge);
  return false;
}

}  // namespace

short ACurveClass::RestoreEdgeId() {
  EntData* source = Header.SubType == ACurveSubType::kSolidEdge ? LinkedBody(*this) : nullptr;
  if (!source) return 0;
  std::vector<int> ids;
  GetEntityTopologyIds(source, kIdEdges, ids);
  if (PId != 0 && std::find(ids.begin(), ids.end(), PId) != ids.end()) return 1;
  short type = 0;
  Pt3D start, end, startTangent, endTangent;
  double length = 0;
  if (!GetEdgeShape(this, -1, &type, &start, &end, &startTangent, &endTangent, &length, nullptr)) return 0;
  const std::int32_t found = FindEdgeIdByShape(source, type, start, end, startTangent, endTangent, length);
  if (found <= 0) return 0;
  PId = found;
  edgeId = found;
  return 1;
}

bool ACurveClass::RemakeSolidEdge() {
  EntData* source = LinkedBody(*this);
  if (!source) {
    // Cut off from its body: a curve not kept linked turns free, and so
    // does one whose remaking failed before; both keep the edge they hold.
    if ((S4 != 1 || (DisplayMethod & 1)) && TurnFree(*this)) return RemakeEdge();
    if (!(DisplayMethod & 1)) Log::Warning(ACurveSolidEdgesDescribe(*this) + ": the body it was taken from is gone");
    return false;
  }
  RestoreEdgeId();
  const kern::Ref edge = FindEdgeById(GetAcisEntity(source), PId, false);
  kern::BodyPtr copy;
  if (edge.IsNull() || !kern::EdgeCopy(edge, copy).ok() || !copy || kern::Edges(*copy).empty() ||
      !kern::SetId(kern::Edges(*copy).front(), PId).ok()) {
    if (!(DisplayMethod & 1)) Log::Warning(ACurveSolidEdgesDescribe(*this) + ": the body has no such edge");
    return false;
  }
  edgeId = PId;
  ReplaceAcisEntity(this, copy.release(), 0);
  return true;
}

void ACurveClass::Relink(bool recordUndo, bool reduce) {
  EntData::Relink(recordUndo, reduce);
  if (Header.SubType != ACurveSubType::kSolidEdge || S4 == 1) return;
  if (recordUndo) UndoAction(2, 0);
  TurnFree(*this);
}

void ACurveClass::BuildDisplayPoints(short mode, short a, short b) {
  if (Header.SubType == ACurveSubType::kSolidEdge && !kernelEntity && LinkedBody(*this)) RemakeSolidEdge();
  CurveClass::BuildDisplayPoints(mode, a, b);
}
