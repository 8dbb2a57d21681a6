/*
 * Gives curve entities kernel edges and evaluates points, derivatives and lengths on them.
 * GetOrMakeAcisEntity returns an edge already held, or has one made and bound to the entity; the
 * entity evaluators reach it through GetCurveEdge, so an evaluation may create and store an edge.
 * The MakeFree functions skip the binding and leave the result to the caller. Both ways through
 * the hook share gMaking, which stops recursion.
 */
#include "acis/CurveEdges.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/CurveEdgeHook.h"
#include "acis/KernelPoints.h"
#include "acis/KernelWorkFlags.h"
#include "acis/TopologyIds.h"
#include "base/Log.h"
#include "cad_entities/core/CurveClass.h"
#include "kernel/CurveEval.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"

namespace {


// Entities whose edge is being made: a maker that asks for the edge of the
// curve it is making gets none instead of recursing.
std::vector<const EntData*> gMaking;


void Clear(Pt3D* out) {
  if (out) *out = Pt3D{0, 0, 0};
}

bool IsEdge(const kern::Ref& edge) { return edge.kind == kern::RefKind::Edge && edge.owner; }

kern::Body* CachedEdge(EntData* entity) {
  auto* curve = dynamic_cast<CurveClass*>(entity);
  return curve ? curve->kernelEntity : nullptr;
}

// Binds the made edge where the entity keeps its kernel geometry: its own
// body, or the edge a curve kind worked from its points keeps as a cache.
kern::Body* Bind(EntData* entity, kern::BodyPtr made) {
  // An entity with a body of its own takes over the edge; otherwise the curve's cache does. Either
  // way the returned pointer is borrowed, and an edge that finds no place is freed with made.
  if (EntityHasAcisBody(entity)) {
    SetAcisEntity(entity, made.get());
    return made.release();
  }
  auto* curve = dynamic_cast<CurveClass*>(entity);
  if (!curve) return nullptr;
  // A curve that made its own edge meanwhile keeps it: the edge it holds
  // is never replaced under those that use it.
  if (!curve->kernelEntity) curve->kernelEntity = made.release();
  return curve->kernelEntity;
}

kern::Body* MakeAndBind(EntData* entity) {
  kern::BodyPtr made;
  return MakeFreeCurveEdge(entity, made) ? Bind(entity, std::move(made)) : nullptr;
}

}  // namespace

namespace {

short MakeFree(EntData* entity, bool asWire, kern::BodyPtr& out) {
  // If making A asks for B and B asks for A again, the second request for A finds it in the list
  // and gets 0. Nested calls pop their own entries, so pop_back removes this one.
  if (!entity || std::find(gMaking.begin(), gMaking.end(), entity) != gMaking.end()) return 0;
  gMaking.push_back(entity);
  kern::BodyPtr edge, wire;
  MakeCurveEdgeThroughHook(entity, asWire ? 1 : 0, edge, wire);
  gMaking.pop_back();
  kern::BodyPtr& made = asWire ? wire : edge;
  // Success is judged by the wanted body being there, not by the hook's answer; the other body, if
  // made, is freed.
  if (!made) return 0;
  out = std::move(made);
  return 1;
}

}  // namespace

short MakeFreeCurveEdge(EntData* entity, kern::BodyPtr& out) { return MakeFree(entity, false, out); }

short MakeFreeCurveWire(EntData* entity, kern::BodyPtr& out) { return MakeFree(entity, true, out); }

kern::Body* GetOrMakeAcisEntity(EntData* entity) {
  if (!entity) return nullptr;
  // An edge already held is returned as it is, before anything is made, so repeated calls do not
  // build another.
  if (kern::Body* body = GetAcisEntity(entity)) return body;
  if (kern::Body* cached = CachedEdge(entity)) return cached;
  // Kinds that know their own shape make the edge themselves.
  if (auto* curve = dynamic_cast<CurveClass*>(entity); curve && curve->MakeKernelEdge() && curve->kernelEntity)
    return curve->kernelEntity;
  kern::Body* made = MakeAndBind(entity);
  if (!made) Log::Trace("GetOrMakeAcisEntity: no kernel edge can be made for this entity");
  return made;
}

kern::Ref GetCurveEdge(EntData* curve) {
  kern::Body* body = GetOrMakeAcisEntity(curve);
  // A null Ref stands for a curve without an edge, which the evaluators turn into 0 through
  // IsEdge.
  return body ? kern::FirstEdge(*body) : kern::Ref{};
}

short EvaluateEdgeAt(const kern::Ref& edge, double t, Pt3D* point, Pt3D* derivative) {
  kern::Pt p, d1, d2;
  if (!IsEdge(edge) || !kern::EdgeWorkingDerivatives(edge, t, p, d1, d2).ok()) {
    Clear(point);
    Clear(derivative);
    return 0;
  }
  if (point) *point = ToPt3D(p);
  if (derivative) *derivative = ToPt3D(d1);
  return 1;
}

short EvaluateCurveEntityAt(EntData* curve, double t, Pt3D* point, Pt3D* derivative) {
  const QuietKernelWork quiet(false);
  return EvaluateEdgeAt(GetCurveEdge(curve), t, point, derivative);
}

short EvaluateCurveEntity(EntData* curve, double t, Pt3D* point, Pt3D* curvature) {
  const kern::Ref edge = GetCurveEdge(curve);
  if (!IsEdge(edge)) return 0;
  kern::Pt p, d, k;
  if (!kern::EdgeDerivatives(edge, t, p, d, k).ok()) {
    Clear(point);
    Clear(curvature);
    return 0;
  }
  if (point) *point = ToPt3D(p);
  if (curvature) *curvature = ToPt3D(k);
  return 1;
}

short EvaluateCurveEntityDerivs(EntData* curve, double t, Pt3D* point, Pt3D* first, Pt3D* second) {
  const kern::Ref edge = GetCurveEdge(curve);
  kern::Pt p, d1, d2;
  if (!IsEdge(edge) || !kern::EdgeWorkingDerivatives(edge, t, p, d1, d2).ok()) {
    Clear(point);
    Clear(first);
    Clear(second);
    return 0;
  }
  if (point) *point = ToPt3D(p);
  if (first) *first = ToPt3D(d1);
  if (second) *second = ToPt3D(d2);
  return 1;
}

double AcisEdgeLength(const kern::Ref& edge) {
  double length = 0;
  return IsEdge(edge) && kern::EdgeLength(edge, length).ok() ? length : 0;
}

double EdgeLengthById(EntData* entity, int edgeId) {
  kern::Body* body = GetAcisEntity(entity);
  // Falls back to the cached edge but makes none, so a curve with no stored edge gives 0.
  if (!body) body = CachedEdge(entity);
  if (!body) return 0;
  return std::fabs(AcisEdgeLength(FindEdgeById(body, edgeId, false)));
}

short GetWireStartTangent(kern::Body* a, const kern::Ref& b, Pt3D* point, Pt3D* derivative) {
  kern::Ref edge = b;
  // The first edge of a takes precedence; b serves when a is null or has no edge.
  if (a)
    if (const kern::Ref first = kern::FirstEdge(*a); !first.IsNull()) edge = first;
  kern::Pt p, d1, d2;
  // The edge is evaluated at parameter 0. The outs are written only on success, whereas
  // EvaluateEdgeAt zeroes them on failure.
  if (!IsEdge(edge) || !kern::EdgeWorkingDerivatives(edge, 0, p, d1, d2).ok()) return 0;
  if (point) *point = ToPt3D(p);
  if (derivative) *derivative = ToPt3D(d1);
  return 1;
}
