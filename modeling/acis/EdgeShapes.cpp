#include "acis/EdgeShapes.h"

#include <cmath>
#include <vector>

#include "acis/CurveEdges.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntKernelBody.h"
#include "kernel/Picks.h"
#include "kernel/Topology.h"

namespace {

struct EdgeShape {
  int curveType = 0;
  Pt3D start, end, startDerivative, endDerivative;
  double length = 0;
};

bool ShapeOf(const kern::Ref& edge, EdgeShape& out) {
  out.curveType = kern::EdgeCurveKind(edge);
  if (out.curveType == 0) return false;
  if (!EvaluateEdgeAt(edge, 0.0, &out.start, &out.startDerivative) ||
      !EvaluateEdgeAt(edge, 1.0, &out.end, &out.endDerivative))
    return false;
  out.length = AcisEdgeLength(edge);
  return true;
}

bool Close(const Pt3D& a, const Pt3D& b) { return Pt3DDistance(a, b) < kEdgeShapeTolerance; }

}  // namespace

bool GetEdgeShape(EntData* entity, std::int32_t edgeId, short* curveType, Pt3D* start, Pt3D* end,
                  Pt3D* startDerivative, Pt3D* endDerivative, double* length, int* edgeCount) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return false;
  const std::vector<kern::Ref> edges = kern::Edges(*body);
  if (edgeCount) *edgeCount = static_cast<int>(edges.size());
  kern::Ref edge;
  if (edgeId == -1) {
    if (!edges.empty()) edge = edges.front();
  } else {
    edge = FindEdgeById(body, edgeId, false);
  }
  EdgeShape shape;
  if (edge.IsNull() || !ShapeOf(edge, shape)) return false;
  if (curveType) *curveType = static_cast<short>(shape.curveType);
  if (start) *start = shape.start;
  if (end) *end = shape.end;
  if (startDerivative) *startDerivative = shape.startDerivative;
  if (endDerivative) *endDerivative = shape.endDerivative;
  if (length) *length = shape.length;
  return true;
}

std::int32_t FindEdgeIdByShape(EntData* entity, short curveType, const Pt3D& start, const Pt3D& end,
                               const Pt3D& startDerivative, const Pt3D& endDerivative, double length) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  for (const kern::Ref& edge : kern::Edges(*body)) {
    EdgeShape shape;
    if (kern::EdgeCurveKind(edge) != curveType || !ShapeOf(edge, shape)) continue;
    if (std::fabs(shape.length - length) < kEdgeShapeTolerance && Close(shape.start, start) &&
        Close(shape.end, end) && Close(shape.startDerivative, startDerivative) &&
        Close(shape.endDerivative, endDerivative))
      return GetTopologyId(edge);
  }
  return 0;
}
