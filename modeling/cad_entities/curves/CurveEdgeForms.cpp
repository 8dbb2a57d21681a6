/*
 * Turns curve entities, point lists and circle shapes into kernel edges. The constructor picks one
 * route by the entity's kind and fills edges_ with refs; where a body was made for them, owned_
 * holds it, because the refs point into that body. A null entity, or a route that makes nothing,
 * leaves both lists empty, so callers test Empty instead of an error code.
 */
#include "cad_entities/curves/CurveEdgeForms.h"

#include <cmath>

#include "acis/CurveEdges.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CurveEdgeBuilders.h"
#include "cad_entities/curves/CurveSnapOps.h"
#include "math/Pt3DGeometry.h"
#include "kernel/Isolines.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Topology.h"

namespace {

constexpr double kCurveEdgeFormsPi = 3.14159265358979323846;
constexpr double kCurveEdgeFormsSame = 1e-9;

kern::Pt CurveEdgeFormsToKern(const Pt3D& p) { return kern::Pt{p.x, p.y, p.z}; }

std::vector<Pt3D> PointsOf(const Pt3D* pts, int count) {
  std::vector<Pt3D> out;
  for (int i = 0; pts && i < count; ++i) out.push_back(pts[i]);
  return out;
}

}  // namespace

kern::BodyPtr PolylineEdge(const std::vector<Pt3D>& points) {
  kern::NurbsCurve form;
  form.degree = 1;
  for (const Pt3D& p : points) {
    if (!form.poles.empty()) {
      const kern::Pt& last = form.poles.back();
      // A point is compared with the last pole kept, not with the last point read, so a run of
      // repeats gives one pole. The closing point of a closed polyline stays, because it is not
      // compared with the first pole once others lie between.
      if (std::fabs(last.x - p.x) < kCurveEdgeFormsSame && std::fabs(last.y - p.y) < kCurveEdgeFormsSame && std::fabs(last.z - p.z) < kCurveEdgeFormsSame)
        continue;
    }
    form.poles.push_back(CurveEdgeFormsToKern(p));
  }
  if (form.poles.size() < 2) return nullptr;
  // One knot per pole, at 0, 1, 2 and so on, gives each segment a parameter span of one whatever
  // its length.
  for (std::size_t i = 0; i < form.poles.size(); ++i) form.knots.push_back(static_cast<double>(i));
  kern::BodyPtr edge;
  if (!kern::EdgeFromNurbs(form, edge).ok()) return nullptr;
  return edge;
}

kern::BodyPtr CircleShapeEdge(const CircleShape& shape) {
  if (!(shape.Radius > 0) || !(shape.Sweep > 0)) return nullptr;
  // The kernel's own circle, starting on the start direction made square to
  // the normal.
  const Pt3D n = shape.Normal.Normalized();
  Pt3D x = shape.XAxis - Pt3DDot(shape.XAxis, n) * n;
  // Catches a zero normal and a start direction along the normal, which leave no direction to
  // start the circle on.
  if (n.Length() < 1e-12 || x.Length() < 1e-12) return nullptr;
  x = shape.Radius * x.Normalized();
  // A sweep from 359.999964 degrees up goes to the kernel as 0 to 0 for the whole circle, while 90
  // degrees goes as 0 to pi/2.
  const bool full = shape.Sweep >= 360.0 - 3.6e-5;
  const double end = full ? 0.0 : shape.Sweep * kCurveEdgeFormsPi / 180.0;
  kern::BodyPtr edge;
  if (!kern::EllipseEdge(CurveEdgeFormsToKern(shape.Center), CurveEdgeFormsToKern(n), CurveEdgeFormsToKern(x), 1.0, 0.0, end, edge).ok()) return nullptr;
  return edge;
}

CurveEdgeForms::CurveEdgeForms(const EntData* curve) {
  if (!curve) return;
  auto* entity = const_cast<EntData*>(curve);
  const int kind = curve->Header.Kind;
  if (kind == EntKind::kLine && curve->HasPoints() && curve->GetNumDefPoints() > 2) {
    if (curve->Header.SubType == 2) {
      // Separate segments: one edge each.
      kern::BodyPtr edge, segments;
      if (!MakeAcisLineEdge(entity, 1, edge, segments) || !segments) return;
      for (const kern::Ref& e : kern::Edges(*segments)) edges_.push_back(e);
      owned_.push_back(std::move(segments));
    } else {
      // One edge along the whole polyline, so that the questions asked of
      // one curve reach all of it.
      Keep(PolylineEdge(PointsOf(curve->Pts, curve->GetNumDefPoints())));
    }
  } else if (kind == EntKind::kPolygon) {
    // Polygons answer with their outline's display points.
    std::vector<Pt3D> outline;
    for (int i = 0; curve->DispPts && i < curve->NumDispPts; ++i)
      outline.push_back(Pt3D{curve->DispPts[i].x, curve->DispPts[i].y, curve->DispPts[i].z});
    Keep(PolylineEdge(outline));
  } else if (const kern::Ref bound = curve->HasCurveBlock() == 1 ? GetCurveEdge(entity) : kern::Ref{};
             bound.kind == kern::RefKind::Edge) {
    edges_.push_back(bound);
  } else if (const CurveEdgeBuilder build = CurveEdgeBuilderFor(curve)) {
    kern::BodyPtr edge, unused;
    if (build(entity, 0, edge, unused)) Keep(std::move(edge));
  }
}

void CurveEdgeForms::Keep(kern::BodyPtr body) {
  if (!body) return;
  const std::vector<kern::Ref> edges = kern::Edges(*body);
  if (edges.empty()) return;
  // The first edge alone is listed, and its body is kept beside it so that the ref stays valid; a
  // body without edges is dropped.
  edges_.push_back(edges.front());
  owned_.push_back(std::move(body));
}

std::vector<const kern::Body*> CurveEdgeForms::Bodies() const {
  std::vector<const kern::Body*> out;
  for (const kern::Ref& e : edges_) out.push_back(e.owner);
  return out;
}
